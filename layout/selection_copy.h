// Copying the selection of a formatted document to the clipboard: all formats at once, the
// formats the AutoCopy options choose, or one format. Each operation first follows the chosen
// sub-document (a table cell), which copies without colour and background; otherwise nothing
// happens without a selection. The payloads:
//   "Zentrova Format"  a 4-byte little-endian length N, then N bytes of the selection saved in
//                      the native format as a root document
//   CF_TEXT            the selection's plain text in 8-bit form and one zero byte
//   CF_UNICODETEXT     the selection's plain text in UTF-16LE and one zero character
//   "Rich Text Format" the selection as a complete RTF document (no terminating zero)
//   picture            the single selected picture in its clipboard form (CF_DIB or
//                      CF_ENHMETAFILE); a picture the clipboard refuses is left out
// Opening the clipboard for everything (Copy, CopyDef) retries; a writer that raises still
// leaves the clipboard closed.
#pragma once

#include <optional>
#include <string>

#include "layout/formatted_data.h"

namespace zt {

class TZTBackground;

// The AutoCopy options: what CopyDef puts on the clipboard.
inline constexpr TZTOptions ztoAutoCopyText = 1u << 9;
inline constexpr TZTOptions ztoAutoCopyUnicodeText = 1u << 10;
inline constexpr TZTOptions ztoAutoCopyZTF = 1u << 11;
inline constexpr TZTOptions ztoAutoCopyImage = 1u << 12;
inline constexpr TZTOptions ztoAutoCopyRTF = 1u << 13;

// The selection as plain text (UTF-16LE bytes when unicode); empty without a selection or when
// the plain-text writer fails.
TZTRawByteString GetSelTextR(TCustomZTFormattedData& data, bool unicode);

// Clears the clipboard and puts every format: native, 8-bit text, picture, UTF-16 text, RTF;
// fires the copy event first.
void Copy(TCustomZTFormattedData& data, platform::TColor color, TZTBackground* background);
// The formats the document's AutoCopy options choose, after the copy event. False (nothing
// done) when no option and no copy handler asks for anything.
bool CopyDef(TCustomZTFormattedData& data, platform::TColor color, TZTBackground* background);
// One format each, replacing the clipboard's content (no copy event).
void CopyTextA(TCustomZTFormattedData& data);
void CopyTextW(TCustomZTFormattedData& data);
inline void CopyText(TCustomZTFormattedData& data) { CopyTextW(data); }
void CopyImage(TCustomZTFormattedData& data);
void CopyRTF(TCustomZTFormattedData& data, platform::TColor color, TZTBackground* background);
void CopyZTF(TCustomZTFormattedData& data, platform::TColor color, TZTBackground* background);

// The writers: each puts its format onto the clipboard that `owner` holds open.
void PutZTFToClipboard(TCustomZTFormattedData& data, const void* owner, platform::TColor color,
                       TZTBackground* background);
void PutTextAToClipboard(TCustomZTFormattedData& data, const void* owner);
void PutTextWToClipboard(TCustomZTFormattedData& data, const void* owner);
void PutImageToClipboard(TCustomZTFormattedData& data, const void* owner);
void PutRTFToClipboard(TCustomZTFormattedData& data, const void* owner, platform::TColor color,
                       TZTBackground* background);

// The "Zentrova Format" block of the selection: length field and native-format bytes.
std::string ZTFClipboardPayload(TCustomZTFormattedData& data, platform::TColor color, TZTBackground* background);
// The "Rich Text Format" block of the selection; nothing without an RTF writer or when it fails.
std::optional<std::string> RTFClipboardPayload(TCustomZTFormattedData& data, platform::TColor color,
                                               TZTBackground* background);

}  // namespace zt
