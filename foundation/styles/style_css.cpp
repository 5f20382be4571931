/*
 * Turns style data into pieces of CSS text and writes text to a stream as raw bytes. The write
 * functions add at most a CR LF and convert nothing, so text must be in its final encoding and
 * escaped before it reaches them. CSSComment does the escaping for names in comments, while
 * CSSFontFamily returns a complete font-family value. No state is kept between calls.
 */
#include "foundation/styles/style_css.h"

#include <array>
#include <utility>

#include "foundation/text/html_text.h"
#include "platform/gdi/font_generic.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace zt {

void WriteStr(platform::TStream& Stream, std::string_view s) {
  // An empty view may hold a null data pointer, so it never reaches WriteBuffer.
  if (!s.empty()) Stream.WriteBuffer(s.data(), static_cast<platform::Int64>(s.size()));
}

void WriteLine(platform::TStream& Stream, std::string_view s) {
  WriteStr(Stream, s);
  WriteStr(Stream, "\r\n");
}

void WriteLineIf(platform::TStream& Stream, std::string_view s, bool NewLine) {
  WriteStr(Stream, s);
  if (NewLine) WriteStr(Stream, "\r\n");
}

std::string CSSText(std::string_view utf8, bool UTF8, platform::Cardinal codePage) {
  if (UTF8) return std::string(utf8);
  // The target code page is reached through UTF-16, the form WideToAnsi takes.
  return platform::WideToAnsi(platform::UTF8ToUTF16(utf8), codePage);
}

std::string CSSComment(std::string_view name) {
  std::string body;
  // The name is handled byte by byte. In the control character test the cast to unsigned matters:
  // where char is signed, UTF-8 bytes from 0x80 up would be negative and turn into spaces.
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '*' && i + 1 < name.size() && name[i + 1] == '/') body += "* ";
    else if (c == '<') body += "\\3C";
    else if (c == '>') body += "\\3E";
    else if (c == '&') body += "\\26";
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) body += ' ';
    else body += c;
  }
  return " /* " + body + " */";
}

const char* CSSDirectionValue(TZTBiDiMode mode) {
  switch (mode) {
    case ztbdLeftToRight: return "ltr";
    case ztbdRightToLeft: return "rtl";
    default: return "inherit";
  }
}

std::string CSSFontFamily(std::string_view fontName, platform::Byte familyClass) {
  static const std::array<std::pair<const char*, const char*>, 17> kFamilies = {{
      {"Arial", "'Arial', 'Helvetica', sans-serif"},
      {"Trebuchet MS", "'Trebuchet MS', 'Helvetica', sans-serif"},
      {"Times New Roman", "'Times New Roman', 'Times', serif"},
      {"Verdana", "'Verdana', 'Geneva', sans-serif"},
      {"Tahoma", "'Tahoma', 'Geneva', sans-serif"},
      {"MS Sans Serif", "'MS Sans Serif', 'Geneva', sans-serif"},
      {"Arial Black", "'Arial Black', 'Gadget', sans-serif"},
      {"MS Serif", "'MS Serif', 'New York', serif"},
      {"Book Antiqua", "'Book Antiqua', 'Palatino', serif"},
      {"Palatino Linotype", "'Palatino Linotype', 'Palatino', serif"},
      {"Georgia", "'Georgia', serif"},
      {"Lucida Console", "'Lucida Console', 'Monaco', monospace"},
      {"Courier New", "'Courier New', 'Courier', monospace"},
      {"Comic Sans MS", "'Comic Sans MS', cursive"},
      {"Impact", "'Impact', 'Charcoal', fantasy"},
      {"Arial Unicode MS", "'Arial Unicode MS', 'Arial', 'Helvetica', sans-serif"},
      // Symbol text is written as Unicode, so a Unicode face stands for it.
      {"Symbol", "'Arial Unicode MS', 'Lucida Sans Unicode', 'Arial', 'Helvetica', sans-serif"},
  }};
  // Whole names are compared without regard to case: "arial" finds the Arial list, but "Arial
  // Black" does not.
  for (const auto& [name, family] : kFamilies) {
    if (platform::SameText(fontName, name)) return family;
  }
  // Another face: the generic family of the face it draws with, for readers that lack it.
  return CSSFontFamilyName(fontName) + ", " + platform::GenericFontFamily(platform::UTF8ToUTF16(fontName), familyClass);
}

}  // namespace zt
