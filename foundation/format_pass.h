// The formatting pass: lays out every shown item of a document (or the items added since the
// last pass) into drawing items for the current width and sets the document size.
#pragma once

#include "foundation/line_layout.h"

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

// Runs one pass. On an exception the document is left unformatted (no drawing items,
// LastItemFormatted -1) and the exception goes on.
void FormatDocument(TCustomZTFormattedData& data, const TZTFormatArgs& args, const TZTFormatServices& services);

// Drawing item at the vertical bound (see the option values in the source); -1 when none.
Integer GetDrawItemNo(const TCustomZTFormattedData& data, Integer boundLine, Integer option);

}  // namespace zt
