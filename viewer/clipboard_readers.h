// Reading what a paste or a drop brings: the readers of the drop target, over any data object
// (a drag's, or the clipboard through TZTClipboardDataObject). Each reader answers nothing when
// the data object lacks the format or its bytes are not what the format promises; none raises
// for bad data. Lengths, offsets and sizes in the bytes are checked against the block:
//   "Zentrova Format"  a 4-byte signed length N, then N bytes of native format; the block may be
//                      longer (only N bytes are read), a block under 4 bytes is the empty
//                      payload, a negative N or one past the block's end is refused
//   "Rich Text Format" the whole block, refused unless it opens an RTF document ("{\rtf" after
//                      any white space), so that other bytes never pass for RTF
//   text               8-bit up to the first zero byte; UTF-16LE up to the first zero
//                      character (an odd last byte is dropped)
//   pictures           CF_DIB (and CF_BITMAP, which carries the same packed DIB here) through
//                      the bounded DIB decoder; CF_ENHMETAFILE and CF_METAFILEPICT through the
//                      bounded metafile reader
//   files, links       DROPFILES and file group descriptors as platform/clipboard reads them
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/rtl/streams.h"
#include "platform/rtl/string_list.h"
#include "platform/ui/drag_drop.h"

namespace platform {
class TBitmap;
class TMetafile;
}  // namespace platform

namespace zt {

// The "FileGroupDescriptorW" format, registered when first asked for.
platform::TClipboardFormat ClipboardFormatFileGroupDescriptorW();

// The clipboard seen as a data object: every question goes to the clipboard as it is now.
class TZTClipboardDataObject : public platform::TDataObject {
 public:
  std::vector<platform::TClipboardFormat> Formats() const override;
  bool HasFormat(platform::TClipboardFormat format) const override;
  std::optional<std::string> GetData(platform::TClipboardFormat format) const override;
};

// The native-format bytes of a "Zentrova Format" block; nothing for a refused length field (the
// reason in `error`).
std::optional<std::string> ZTFPayloadOf(std::string_view block, std::string* error = nullptr);

bool HasFormat(const platform::TDataObject& data, platform::TClipboardFormat format);
// A new stream at position 0 with the format's payload; null when the format is missing or
// its block refused.
std::unique_ptr<platform::TMemoryStream> GetAsStream(const platform::TDataObject& data,
                                                     platform::TClipboardFormat format);
bool GetAsTextA(const platform::TDataObject& data, platform::TClipboardFormat format, std::string& text);
// Raw UTF-16LE bytes.
bool GetAsTextW(const platform::TDataObject& data, platform::TClipboardFormat format, std::string& text);
// CF_DIB first when tryDibFirst, then CF_BITMAP; null when neither gives a non-empty picture.
std::unique_ptr<platform::TBitmap> GetAsBitmap(const platform::TDataObject& data, bool tryDibFirst);
// CF_ENHMETAFILE, then CF_METAFILEPICT (the latter only when `pictFormat`).
std::unique_ptr<platform::TMetafile> GetAsMetafile(const platform::TDataObject& data, bool pictFormat = false);
// The file names of CF_HDROP; null when missing or refused.
std::unique_ptr<platform::TStringList> GetAsFiles(const platform::TDataObject& data);
// The first file name of "FileGroupDescriptorW".
std::optional<std::u16string> GetFileGroupDescriptorName(const platform::TDataObject& data);

}  // namespace zt
