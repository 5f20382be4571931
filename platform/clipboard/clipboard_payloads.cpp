/*
 * Converts between raw clipboard or drag blocks and the file names or links they carry. The
 * readers compare positions with the block size before they fetch bytes through the small Block
 * helpers, and give nullopt when a block does not hold together. The writers build blocks that the
 * matching readers accept, using the same offsets. The functions share no state, so they can be
 * called in any order.
 */
#include "platform/clipboard/clipboard_payloads.h"

#include <algorithm>
#include <cstdint>

#include "platform/rtl/codepage.h"
#include "platform/rtl/little_endian.h"

namespace platform {
namespace {

constexpr std::size_t kDropFilesHeader = 20;
// The 72 bytes before the name plus 260 two-byte characters: 72 + 520 = 592.
constexpr std::size_t kFileDescriptorSize = 592;

// The caller must make sure that at + 3 lies inside the block. Going through unsigned char keeps
// bytes from 0x80 up from being sign-extended into the higher bits.
std::uint32_t BlockU32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

char16_t BlockChar(std::string_view b, std::size_t at) {
  return static_cast<char16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

void Fail(std::string* error, const std::string& what) {
  if (error) *error = what;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::vector<std::string>> ReadDropFiles(std::string_view block, std::string* error) {
  if (block.size() < kDropFilesHeader) {
    Fail(error, "DROPFILES block at offset 0: " + std::to_string(block.size()) +
                    " bytes cannot hold the 20-byte header");
    return std::nullopt;
  }
  const std::size_t offset = BlockU32(block, 0);
  const bool wide = BlockU32(block, 16) != 0;
  // An offset equal to the block size passes here, but the scan below then fails on its first
  // character.
  if (offset < kDropFilesHeader || offset > block.size()) {
    Fail(error, "DROPFILES block at offset 0: the name list offset " + std::to_string(offset) +
                    " lies outside the block (" + std::to_string(block.size()) + " bytes)");
    return std::nullopt;
  }
  std::vector<std::string> names;
  const std::size_t unit = wide ? 2 : 1;
  std::size_t at = offset;
  for (;;) {
    std::size_t end = at;
    std::u16string wname;
    std::string aname;
    for (;; end += unit) {
      // The whole character must fit before it is read. This also rejects a list without its
      // closing empty string, since the scan for the next name reaches the end of the block.
      if (end + unit > block.size()) {
        Fail(error, "DROPFILES name at offset " + std::to_string(at) + ": runs past the end of the block (" +
                        std::to_string(block.size()) + " bytes)");
        return std::nullopt;
      }
      if (wide ? BlockChar(block, end) == 0 : block[end] == '\0') break;
      // Tested after the terminator check, so a name of exactly 4096 characters is accepted and
      // the next non-zero character fails.
      if ((end - at) / unit >= kMaxDroppedNameLength) {
        Fail(error, "DROPFILES name at offset " + std::to_string(at) + ": longer than " +
                        std::to_string(kMaxDroppedNameLength) + " characters");
        return std::nullopt;
      }
      if (wide)
        wname.push_back(BlockChar(block, end));
      else
        aname.push_back(block[end]);
    }
    if (end == at) break;  // the empty string ends the list
    names.push_back(wide ? UTF16ToUTF8(wname) : UTF16ToUTF8(AnsiToWide(aname)));
    // Steps over the terminator. With a wide name "a" at offset 20, end is 22 and the next name
    // starts at 24.
    at = end + unit;
  }
  return names;
}

std::string MakeDropFiles(const std::vector<std::string>& names) {
  std::string out;
  // The header adds up to 4 + 12 + 4 = 20 bytes, the offset written here. No names at all gives 22
  // bytes, which ReadDropFiles reads back as an empty list.
  AppendLittleEndian32(out, kDropFilesHeader);
  out.append(12, '\0');  // the drop point and the non-client flag
  AppendLittleEndian32(out, 1);
  for (const std::string& name : names) {
    for (char16_t c : UTF8ToUTF16(name)) AppendLittleEndian16(out, c);
    AppendLittleEndian16(out, 0);
  }
  AppendLittleEndian16(out, 0);
  return out;
}

std::optional<std::u16string> ReadFileDescriptorName(std::string_view block, std::string* error) {
  if (block.size() < 4 || BlockU32(block, 0) == 0) {
    Fail(error, "FileGroupDescriptorW block at offset 0: no file descriptor");
    return std::nullopt;
  }
  std::u16string name;
  // The zero must be among the 260 characters, so the longest accepted name has 259. The last
  // character read sits at 76 + 518 = 594 and ends at 596, the size of a block with one
  // descriptor.
  for (std::size_t i = 0; i < kFileDescriptorNameChars; ++i) {
    const std::size_t at = kFileDescriptorNameOffset + 2 * i;
    if (at + 2 > block.size()) {
      Fail(error, "FileGroupDescriptorW name at offset " + std::to_string(kFileDescriptorNameOffset) +
                      ": runs past the end of the block (" + std::to_string(block.size()) + " bytes)");
      return std::nullopt;
    }
    const char16_t c = BlockChar(block, at);
    if (c == 0) return name;
    name.push_back(c);
  }
  Fail(error, "FileGroupDescriptorW name at offset " + std::to_string(kFileDescriptorNameOffset) +
                  ": not ended within 260 characters");
  return std::nullopt;
}

std::string MakeFileDescriptor(std::u16string_view name) {
  std::string out;
  AppendLittleEndian32(out, 1);
  out.append(kFileDescriptorNameOffset - 4, '\0');
  // Leaves room for the terminator: 259 characters end at byte 594, and the resize to 596 fills
  // the last two bytes with zeros.
  name = name.substr(0, kFileDescriptorNameChars - 1);
  for (char16_t c : name) AppendLittleEndian16(out, c);
  out.resize(4 + kFileDescriptorSize, '\0');
  return out;
}

std::vector<std::string> FileNamesOfUriList(std::string_view list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find('\n', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view line = list.substr(start, end - start);
    // When the last line has no line feed, end is the list size, so start moves past it and the
    // loop stops after this line.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (line.substr(0, 5) != "file:") continue;
    // What remains may start with a host part or be a plain path: "file:/a" skips the block below
    // and gives "/a".
    line.remove_prefix(5);
    // "file:///path" and "file://localhost/path"; other hosts are not local.
    if (line.substr(0, 2) == "//") {
      line.remove_prefix(2);
      const std::size_t slash = line.find('/');
      if (slash == std::string_view::npos) continue;
      std::string_view host = line.substr(0, slash);
      if (!host.empty() && host != "localhost") continue;
      line.remove_prefix(slash);
    }
    std::string name;
    bool bad = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      // "%41" becomes 4 * 16 + 1 = 65, "A". A percent sign without two hex digits after it is kept
      // as it stands.
      if (line[i] == '%' && i + 2 < line.size() && HexValue(line[i + 1]) >= 0 && HexValue(line[i + 2]) >= 0) {
        name.push_back(static_cast<char>(HexValue(line[i + 1]) * 16 + HexValue(line[i + 2])));
        i += 2;
      } else {
        name.push_back(line[i]);
      }
    }
    // Checked after decoding, so that a "%00" escape is caught too. The length is counted in bytes
    // here.
    if (name.find('\0') != std::string::npos || name.empty() || name.size() > kMaxDroppedNameLength) bad = true;
    if (!bad) names.push_back(std::move(name));
  }
  return names;
}

std::string UriListOfFileNames(const std::vector<std::string>& names) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (const std::string& name : names) {
    out += "file://";
    for (unsigned char c : name) {
      const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '.' || c == '_' || c == '~' || c == '/';
      if (plain) {
        out.push_back(static_cast<char>(c));
      } else {
        out.push_back('%');
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 15]);
      }
    }
    out += "\r\n";
  }
  return out;
}

std::optional<TDesktopLink> ReadDesktopLink(std::string_view block, bool wide) {
  std::u16string text;
  if (wide) {
    for (std::size_t at = 0; at + 1 < block.size(); at += 2) {
      const char16_t c = BlockChar(block, at);
      if (c == 0) break;
      text.push_back(c);
    }
  } else {
    // Without a zero byte, find gives npos and the minimum falls back to the whole block.
    text = UTF8ToUTF16(block.substr(0, std::min(block.find('\0'), block.size())));
  }
  const std::size_t nl = text.find(u'\n');
  std::u16string url = text.substr(0, nl);
  std::u16string title = nl == std::u16string::npos ? std::u16string() : text.substr(nl + 1);
  // Drops the carriage return of a CR LF line end, and any lines after the title: "u\r\nt\r\n"
  // gives "u" and "t".
  for (std::u16string* line : {&url, &title}) {
    const std::size_t end = line->find_first_of(u"\r\n");
    if (end != std::u16string::npos) line->resize(end);
  }
  if (url.empty() || url.size() > kMaxDroppedNameLength || title.size() > kMaxDroppedNameLength) return std::nullopt;
  return TDesktopLink{UTF16ToUTF8(url), title};
}

}  // namespace platform
