// Plain text into and out of a document: lines of 8-bit or UTF-16 text appended as paragraphs
// (form feeds as page breaks, tabs as tab items or spaces), text files and streams loaded, and
// a document or its selection saved as 8-bit text in a code page or as UTF-16. These are the
// container's methods of the same names (TCustomZTData::AddTextNLEx ...), reached through the
// document interchange the library installs.
#pragma once

#include <string>

#include "model/zt_data.h"

namespace zt {

// When set, saving writes a form feed instead of the line end before an item that has a page
// break before it. Process-wide; False at start, and the system never changes it.
inline bool ZTSaveTextPageBreaks = false;

bool AddTextNLEx(TCustomZTData& Data, const TZTRawByteString& s, Integer StyleNo, Integer FirstParaNo,
                 Integer OtherParaNo, bool AsSingleParagraph, bool IsANSI, platform::Cardinal CodePage,
                 const TZTTag& Tag);
void AddTextNLWRaw(TCustomZTData& Data, const TZTRawByteString& s, Integer StyleNo, Integer FirstParaNo,
                   Integer OtherParaNo, bool DefAsSingleParagraph);
// Text that starts with a UTF-8 signature or a UTF-16 byte-order mark is read in that encoding,
// whatever CodePage says.
bool LoadTextFromStream(TCustomZTData& Data, platform::TStream& Stream, Integer StyleNo, Integer ParaNo,
                        bool AsSingleParagraph, platform::Cardinal CodePage);
// False also when the file cannot be opened.
bool LoadText(TCustomZTData& Data, const std::string& FileName, Integer StyleNo, Integer ParaNo,
              bool AsSingleParagraph, platform::Cardinal CodePage);
bool LoadTextFromStreamW(TCustomZTData& Data, platform::TStream& Stream, Integer StyleNo, Integer ParaNo,
                         bool DefAsSingleParagraph);
// False also when the file cannot be opened, like LoadText.
bool LoadTextW(TCustomZTData& Data, const std::string& FileName, Integer StyleNo, Integer ParaNo,
               bool DefAsSingleParagraph);

bool SaveTextToStream(TCustomZTData& Data, const std::string& Path, platform::TStream& Stream, Integer LineWidth,
                      bool SelectionOnly, bool TextOnly, bool Unicode, bool UnicodeWriteSignature,
                      platform::Cardinal CodePage);
// The file is replaced only after a complete write; False on any failure.
bool SaveText(TCustomZTData& Data, const std::string& FileName, Integer LineWidth, bool Unicode,
              platform::Cardinal CodePage);

}  // namespace zt
