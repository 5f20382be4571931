// Option flags of the viewer and the enumerations shared by the scroller, the viewer and its users.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/graphics/zt_background.h"   // TBackgroundStyle, TZTPaletteAction
#include "foundation/styles/style_types.h"     // TZTBiDiMode
#include "layout/formatted_data.h"  // TZTOptions, the layout's own option bits, TCPEventKind
#include "layout/selection_copy.h"  // the AutoCopy options
#include "model/doc_parameters.h"  // TZTZoomMode
#include "viewer/control_data.h"    // TZTTabNavigationType

namespace zt {

// TZTOptions bits (bit i = flag i). ztoClientTextWidth (3), ztoShowCheckpoints (4),
// ztoShowPageBreaks (5), ztoShowSpecialCharacters (6), ztoTagsArePChars (8) and
// ztoFastFormatting (19) live with the layout in formatted_data.h, and so do the mouse options
// ztoAllowSelection (0), ztoSingleClick (1), ztoDblClickSelectsWord (15), ztoRClickDeselects (16)
// and ztoShowItemHints (18); the AutoCopy options (9 to 13) live with the copying
// (selection_copy.h).
inline constexpr TZTOptions ztoFormatInvalidate = 1u << 14;
inline constexpr TZTOptions ztoDisallowDrag = 1u << 17;

inline constexpr int ZTOptionCount = 20;
inline constexpr TZTOptions ZTAllOptions = (1u << ZTOptionCount) - 1;

// Default of the viewer's Options property.
inline constexpr TZTOptions ZTDefaultOptions =
    ztoAllowSelection | ztoScrollToEnd | ztoShowPageBreaks | ztoAutoCopyUnicodeText | ztoAutoCopyZTF |
    ztoAutoCopyImage | ztoAutoCopyRTF | ztoFormatInvalidate | ztoDblClickSelectsWord | ztoRClickDeselects |
    ztoFastFormatting;
static_assert(ZTDefaultOptions == 0x9FC25);


// TZTTabNavigationType lives with the control data (control_data.h).

// Text search options of the viewer.
enum TZTSearchOption {
  ztsroMatchCase, ztsroDown, ztsroWholeWord, ztsroFromStart, ztsroMultiItem, ztsroSmartStart
};
struct TZTSearchOptions {
  std::uint8_t bits = 0;

  constexpr TZTSearchOptions() = default;
  constexpr TZTSearchOptions(std::initializer_list<TZTSearchOption> options) {
    for (TZTSearchOption o : options) Include(o);
  }
  constexpr bool Contains(TZTSearchOption o) const { return (bits >> o) & 1u; }
  constexpr void Include(TZTSearchOption o) { bits |= static_cast<std::uint8_t>(1u << o); }
  constexpr void Exclude(TZTSearchOption o) { bits &= static_cast<std::uint8_t>(~(1u << o)); }
  friend constexpr bool operator==(TZTSearchOptions, TZTSearchOptions) = default;
};

// RTF import of highlighting.
enum TZTRTFHighlight { rtfhlIgnore, rtfhlFixedColors, rtfhlColorTable };

// Smart popup button: its look and the corner of the item where it sits.
enum TZTSmartPopupType { ztsptDropDown, ztsptShowDialog, ztsptSimple };
enum TZTSmartPopupPosition { ztsppTopLeft, ztsppTopRight, ztsppBottomRight, ztsppBottomLeft };

// Events deferred to the root viewer.
enum TZTEventType {
  ztetZTDblClick, ztetJump, ztetZTMouseUp, ztetZTMouseDown, ztetClick, ztetDblClick, ztetTripleClick,
  ztetMouseMove, ztetDragDrop, ztetEndDrag
};

// When live spelling starts.
enum TZTLiveSpellingMode { ztlspManualStart, ztlspOnChange };

// When animations play.
enum TZTAnimationMode { ztaniDisabled, ztaniManualStart, ztaniOnFormat };

// Whether text loaded from a stream is UTF-16.
enum TZTYesNoAuto { ztynaNo, ztynaYes, ztynaAuto };

}  // namespace zt
