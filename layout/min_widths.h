// Minimal widths: the narrowest width at which items, line sections and whole documents can be
// laid out without cutting an unbreakable unit. Device pixels when sad is given, else screen.
//
// A line section is the items from a shown line start to the next one. Hidden items count 0; a
// section of hidden items only is 0 (its indents are not counted either).
//
// Text is measured with `measurer` when one is given (a formatting pass passes its own);
// otherwise as a pass measures: on the canvas, else the format canvas, else the screen.
#pragma once

#include <unordered_map>

#include "foundation/device_units.h"
#include "layout/formatted_data.h"

namespace zt {

class TZTLineMeasurer;

// The item's minimal width (a text item: its widest unbreakable word); 0 for a floating item
// when ignoreFloating. An item continuing its paragraph right after a list marker adds the
// marker's width.
Integer CalculateMinItemWidthWrap(TCustomZTFormattedData& data, Integer itemNo, const TZTScreenAndDevice* sad,
                                  platform::TCanvas* canvas, bool ignoreFloating, TZTLineMeasurer* measurer = nullptr);
// Items startItemNo..endItemNo as one unbreakable run. A floating item adds nothing but, unless
// ignoreFloating, the result is at least its width. Hidden items lose their drawing item.
Integer CalculateMinItemsWidthNoWrap(TCustomZTFormattedData& data, Integer startItemNo, Integer endItemNo,
                                     const TZTScreenAndDevice* sad, platform::TCanvas* canvas, bool ignoreFloating,
                                     TZTLineMeasurer* measurer = nullptr);
// The indents of itemNo's paragraph; 0 when its line section is hidden from the shown line start.
Integer CalculateEmptyParaSectionWidth(TCustomZTFormattedData& data, Integer itemNo, Integer& firstParaItemNo,
                                       const TZTScreenAndDevice* sad, platform::TCanvas* canvas);
// The largest (indents + item width) over a wrapping range; firstParaItemNo follows the shown
// paragraph starts (-1: found from startItemNo).
Integer CalculateMinItemsWidthPlusWrap(TCustomZTFormattedData& data, Integer startItemNo, Integer endItemNo,
                                       Integer& firstParaItemNo, const TZTScreenAndDevice* sad,
                                       platform::TCanvas* canvas, TZTLineMeasurer* measurer = nullptr);
// The line section holding startItemNo.
Integer CalculateParaSectionMinWidth(TCustomZTFormattedData& data, Integer startItemNo, Integer& firstParaItemNo,
                                     const TZTScreenAndDevice* sad, platform::TCanvas* canvas,
                                     TZTLineMeasurer* measurer = nullptr);
Integer CalculateParaSectionMinWidthDef(TCustomZTFormattedData& data, Integer startItemNo,
                                        TZTLineMeasurer* measurer = nullptr);
// The largest section width over the range widened to whole line sections.
Integer CalculateParaSectionsMinWidth(TCustomZTFormattedData& data, Integer startItemNo, Integer endItemNo,
                                      Integer& firstParaItemNo, const TZTScreenAndDevice* sad,
                                      platform::TCanvas* canvas, TZTLineMeasurer* measurer = nullptr);
Integer CalculateParaSectionsMinWidthDef(TCustomZTFormattedData& data, Integer startItemNo, Integer endItemNo,
                                         TZTLineMeasurer* measurer = nullptr);
// The section of itemNo, screen pixels, format canvas.
Integer CalculateMinItemWidthPlusEx(TCustomZTFormattedData& data, Integer itemNo, TZTLineMeasurer* measurer = nullptr);
// A range that may begin and end inside line sections: wrapping end sections count only their
// items inside the range, non-wrapping ones count whole.
Integer CalculateMinItemsWidthPlusEx(TCustomZTFormattedData& data, Integer startItemNo, Integer endItemNo,
                                     TZTLineMeasurer* measurer = nullptr);
// The document from firstItemNo on (firstItemNo also starts the first paragraph). A sad with
// equal screen and device resolutions counts as none. The whole document's width (firstItemNo
// 0) is measured once while a pass of its tree keeps a memo.
Integer CalculateMinDocWidthPlus(TCustomZTFormattedData& data, Integer firstItemNo, const TZTScreenAndDevice* sad,
                                 platform::TCanvas* canvas, TZTLineMeasurer* measurer = nullptr);
// Minimal widths of whole documents kept while formatting passes of a document tree run. A
// table asks each cell for its width when the holding document measures the table, again when
// the table is laid out, and the cell's own pass asks once more; with tables in cells that work
// multiplies level by level. Items do not change while a pass runs, so a document's width,
// measured once, holds until the outermost pass of the tree ends and the memo goes with it.
struct TZTMinWidthMemo {
  struct TKey {
    const TCustomZTFormattedData* Data;
    Integer PpixScreen, PpixDevice;  // 0, 0: screen pixels
    bool operator==(const TKey&) const = default;
  };
  struct THash {
    std::size_t operator()(const TKey& k) const;
  };
  std::unordered_map<TKey, Integer, THash> Widths;
  int Passes = 0;  // passes of the tree running now
};

// Keeps the memo of data's absolute root for its lifetime (the first scope makes it, the last
// one drops it). Nothing is kept for a tree whose absolute root is not a formatted document.
class TZTMinWidthPassScope {
 public:
  explicit TZTMinWidthPassScope(TCustomZTFormattedData& data);
  ~TZTMinWidthPassScope();
  TZTMinWidthPassScope(const TZTMinWidthPassScope&) = delete;
  TZTMinWidthPassScope& operator=(const TZTMinWidthPassScope&) = delete;

 private:
  TCustomZTFormattedData* root_ = nullptr;
};

// Width an item about to be inserted at insertItemNo asks for: its own, plus the line section's
// when that paragraph does not wrap.
Integer CalculateMinWidthAfterInsert(TCustomZTFormattedData& data, const TCustomZTItemInfo& item, Integer insertItemNo,
                                     TZTLineMeasurer* measurer = nullptr);

// Minimal width of a line starting at firstItemNo (fitting lines beside floating boxes).
Integer CalculateMinLineWidth(TCustomZTFormattedData& data, Integer firstItemNo, const TZTScreenAndDevice* sad,
                              platform::TCanvas* canvas);
Integer CalculateMinLineWidth(TCustomZTFormattedData& data, Integer firstItemNo, const TZTScreenAndDevice* sad,
                              platform::TCanvas* canvas, TZTLineMeasurer* measurer);

}  // namespace zt
