// The Word 97 list table and list override table of an RTF file: one \list per list style
// (nine levels unless it has one), one base override per list and one more for every list
// marker that restarts its numbering, in the order the writer meets those markers (headers and
// footers first, then the body).
#pragma once

#include <string>

#include "model/document_interchange.h"
#include "model/zt_model_hooks.h"
#include "platform/rtl/streams.h"

namespace zt {

class TCustomZTData;
class TCustomZTRTFTables;
class TZTIntegerList;

// Writes both tables (a line end alone when the style sheet has no list styles). The list and
// template ids come from the process's random source (platform/rtl/random.h), distinct within
// the call. ListOverrideOffsetsList holds one override count per list style on entry; on exit
// each list's first override number (1 for the first list, then raised by each list's count).
void SaveRTFListTable97(TCustomZTData& Data, platform::TStream& Stream, TCustomZTRTFTables* RTFTables,
                        TZTIntegerList* ListOverrideOffsetsList, const TZTRTFHeaderFooters& HeadersFooters);

// The application's extra RTF code for an output area (asked of the document), as 8-bit text.
std::string ExtraRTFCode(TCustomZTData& Data, TZTRTFSaveArea Area, platform::TObject* Obj, Integer Index1,
                         Integer Index2, bool InStyleSheet);

}  // namespace zt
