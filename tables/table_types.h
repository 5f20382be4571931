// The small types of tables: option sets, border styles, cell alignment, the HTML-like length
// and the fixed messages of table errors.
#pragma once

#include <cstdint>

#include "platform/rtl/enum_set.h"
#include "platform/rtl/types.h"

namespace zt {

using platform::Integer;

// A wanted width: > 0 absolute in style units, < 0 a percentage (-50 is 50%), 0 automatic.
using TZTHTMLLength = Integer;

enum TZTTableOption : std::uint8_t {
  zttoEditing,
  zttoRowSizing,
  zttoColSizing,
  zttoRowSelect,
  zttoColSelect,
  zttoNoCellSelect,
  zttoRTFSaveCellPixelBestWidth,
  zttoRTFAllowAutofit,
  zttoHideGridLines,
  zttoOverlappingCorners,
  zttoCellBelowBorders,
  zttoIgnoreContentWidth,
  zttoIgnoreContentHeight,
};
using TZTTableOptions = platform::TEnumSet<TZTTableOption, std::uint16_t>;

enum TZTTablePrintOption : std::uint8_t { zttoHalftoneBorders, zttoRowsSplit, zttoWhiteBackground };
using TZTTablePrintOptions = platform::TEnumSet<TZTTablePrintOption, std::uint8_t>;

enum TZTTableBorderStyle : std::uint8_t { zttbRaised, zttbLowered, zttbColor, zttbRaisedColor, zttbLoweredColor };

enum TZTTableState : std::uint8_t {
  zttsInserted,
  zttsEditMode,
  zttsModified,
  // Since the table's last layout only the open cell's lines changed: the next formatting on
  // the screen for the same width keeps the other cells' lines while the columns stay, and with
  // zttsOpenCellWidthKept (the open cell's least width stayed) places the rows again only.
  zttsOpenCellChanged,
  zttsOpenCellWidthKept,
  zttsFormatInplace,
  zttsVerticalDraggedRule,
  zttsDRChangeTableWidth,
  zttsJustCreated,
  zttsInplaceIsReformatting,
  zttsSelExists,
};
using TZTTableStates = platform::TEnumSet<TZTTableState, std::uint16_t>;

// Where to go from a cell: to a neighbour, to the next or previous cell in row and column
// order, or out of the table at its top or bottom.
enum TZTCellDirection : std::uint8_t {
  ztcdLeft, ztcdUp, ztcdRight, ztcdDown, ztcdDocTop, ztcdDocBottom, ztcdNext, ztcdPrev
};

// Vertical alignment of a cell's content; ztcVDefault takes the row's.
enum TZTCellVAlign : std::uint8_t { ztcTop, ztcMiddle, ztcBottom, ztcVDefault };

inline constexpr const char* errInvalidRowOrColumnIndex = "Invalid row or column index";
inline constexpr const char* errInvalidMergeParameters = "Parameters for cell merging are not correct";

// Unit setting: tables without a wanted width are written to RTF as autofit tables (also
// without zttoRTFAllowAutofit). False at start.
inline bool TableRTFAutofit = false;
// Unit setting: moving to the next cell from the last cell appends a row. True at start.
inline bool TableTabAddsRow = true;

// Style number of the table item.
inline constexpr Integer ztsnTable = -60;

}  // namespace zt
