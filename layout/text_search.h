// Text search in a formatted document: where a search starts and how a match is selected (the
// hooks an editor refines), and SearchTextR, which finds the next occurrence of a string
// downwards or upwards, in 8-bit or UTF-16 form, and selects it.
#pragma once

#include "layout/formatted_data.h"

namespace zt {

// s: raw bytes, UTF-16LE when unicode. True when a match was found and selected; the selection
// is left alone otherwise. multiItem: a match may run over several items of one line (tab items
// count as a tab character). Hidden items are never matched.
bool SearchTextR(TCustomZTFormattedData& data, bool down, bool matchCase, bool wholeWord, bool fromStart,
                 bool unicode, bool multiItem, bool smartStart, const TZTRawByteString& s);

}  // namespace zt
