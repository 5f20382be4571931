// The standard payloads of file drops and link drops, read and written with every offset and
// length checked against the block that holds it:
//   CF_HDROP               a DROPFILES block: a 20-byte header (offset of the name list at
//                          byte 0, the wide-character flag at byte 16), then the names as
//                          zero-terminated strings (UTF-16LE when wide, else the system ANSI
//                          code page) ending at an empty string
//   "FileGroupDescriptorW" a count of descriptors, then 592-byte descriptors whose file name
//                          (up to 260 UTF-16 characters, zero-terminated) starts at byte 72 of
//                          each, so the first one's at byte 76 of the block
//   text/uri-list          the desktop's file list: one URI a line, lines ended by CR LF,
//                          "#" lines are comments
//   text/x-moz-url         a dragged link: UTF-16LE "URL\ntitle" (the title optional);
//   _NETSCAPE_URL          the same in UTF-8
// A block that does not hold what it claims gives nothing (and the reason in `error`, naming
// the record, the offset and what is wrong); nothing is read past a block's end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The longest name a file list or descriptor may hold, in characters.
inline constexpr std::size_t kMaxDroppedNameLength = 4096;
inline constexpr std::size_t kFileDescriptorNameOffset = 76;
inline constexpr std::size_t kFileDescriptorNameChars = 260;

// The UTF-8 file names of a DROPFILES block; nothing when its offset lies outside the block,
// a name runs past the block's end or is longer than kMaxDroppedNameLength.
std::optional<std::vector<std::string>> ReadDropFiles(std::string_view block, std::string* error = nullptr);
// A wide DROPFILES block listing the UTF-8 names.
std::string MakeDropFiles(const std::vector<std::string>& names);

// The first file name of a file group descriptor; nothing when the block holds no descriptor,
// or the name is not ended within its 260 characters and the block.
std::optional<std::u16string> ReadFileDescriptorName(std::string_view block, std::string* error = nullptr);
// A descriptor block with one file of that name (cut to 259 characters).
std::string MakeFileDescriptor(std::u16string_view name);

// Local file names of a URI list (file: URIs, percent escapes decoded; other URIs and names
// with a zero byte left out).
std::vector<std::string> FileNamesOfUriList(std::string_view list);
// The URI list of local file names (absolute names; characters outside the unreserved set
// and "/" percent-encoded).
std::string UriListOfFileNames(const std::vector<std::string>& names);

// A dragged link: its URL and title (empty when none).
struct TDesktopLink {
  std::string url;     // UTF-8
  std::u16string title;
};
// The link of a text/x-moz-url (wide) or _NETSCAPE_URL block: the first line is the URL, the
// second the title; reading stops at the first zero character, an odd last byte is dropped.
// Nothing for an empty URL, or a URL or title longer than kMaxDroppedNameLength.
std::optional<TDesktopLink> ReadDesktopLink(std::string_view block, bool wide);

}  // namespace platform
