// The formatting pass: lays out every shown item of a document (or the items added since the
// last pass) into drawing items for the current width and sets the document size.
#pragma once

#include "layout/canvas_transforms.h"
#include "layout/lines/line_layout.h"

namespace zt {

struct TZTFormatArgs {
  bool OnlyResized = false, ForceFormat = true, NoScroll = false;
  Integer Depth = 0;
  platform::TCanvas* Canvas = nullptr;
  bool OnlyTail = false, NoCaching = false, Reformatting = false;
  bool AbsRotation = false;
};

// Measuring and line completion for a pass; the completer defaults to left alignment.
struct TZTFormatServices {
  TZTLineMeasurer* Measurer = nullptr;
  TZTLineCompleter* Completer = nullptr;
};

// Runs one pass. On an exception the layout is dropped (no drawing items, the height of an
// empty layout), the outer pass still closes as after success (formatting requests accepted
// again, LastItemFormatted the last item, DoAfterFormat and DoAfterFullFormat called) and the
// exception goes on.
void FormatDocument(TCustomZTFormattedData& data, const TZTFormatArgs& args, const TZTFormatServices& services);

// Shared by the full and the partial pass.
// The completer of a pass: the one given, else the standard one.
TZTLineCompleter& PassCompleter(const TZTFormatServices& services);
// Lays out items first..last: hidden items get no drawing items, shown ones go through the layout.
void LayOutItems(TCustomZTFormattedData& data, TZTLineLayout& layout, TZTLineLayoutState& st, Integer first,
                 Integer last);
// Drops all drawing items (closing an open window) and marks the document unformatted.
void LeaveUnformatted(TCustomZTFormattedData& data);
// Applies the document's rotation (of the absolute root with absRotation) to the canvas.
void PreparePassTransform(TCustomZTFormattedData& data, platform::TCanvas* canvas, TZTTransformGuard& guard,
                          bool absRotation);

// Text of a Unicode item (or piece of one) as measured and drawn: capitals, soft and
// non-breaking hyphens; one unit per character of text.
std::u16string LayoutDisplayText(TCustomZTFormattedData& data, const TCustomZTItemInfo& item, const std::u16string& text,
                                 bool endsDrawnPart);

// The resolutions of a pass on canvas, with the document's margins in device pixels (tab stops
// and line boxes are measured from the left one).
void GetPassScreenAndDevice(TCustomZTFormattedData& data, platform::TCanvas* canvas, TZTScreenAndDevice& sad);

// Drawing item at the vertical bound (see the option values in the source); -1 when none.
Integer GetDrawItemNo(const TCustomZTFormattedData& data, Integer boundLine, Integer option);

}  // namespace zt
