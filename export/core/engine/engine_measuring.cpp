// Text measuring on the screen and word wrapping, in screen pixels.
#include <cmath>

#include "export/core/engine/document_engine.h"
#include "export/core/support/doc_utils.h"
#include "export/core/support/font_services.h"
#include "platform/gdi/font_catalog.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/script/symbol_layouts.h"

namespace ox {
namespace {

// The lines of the two list kinds the wrapping fills, seen alike.
struct WideLines {
  // Held by reference, so an adapter passed by value still fills the caller's list.
  TWideStrings& lines;
  Integer Count() const { return lines.Count(); }
  UnicodeString Get(Integer i) const { return lines.Get(i); }
  void Put(Integer i, const UnicodeString& s) { lines.Put(i, s); }
  void Add(const UnicodeString& s) { lines.Add(s); }
  void Delete(Integer i) { lines.Delete(i); }
  void Clear() { lines.Clear(); }
};

// Converts on every access between the list's ANSI text and the UTF-16 used for wrapping. A
// character outside the ANSI code page does not survive being stored, so a line read back can
// differ from the text that was put in.
struct ByteLines {
  platform::TStringList& lines;
  Integer Count() const { return lines.Count(); }
  UnicodeString Get(Integer i) const { return platform::AnsiToWide(lines.Get(i)); }
  void Put(Integer i, const UnicodeString& s) { lines.Put(i, platform::WideToAnsi(s)); }
  void Add(const UnicodeString& s) { lines.Add(platform::WideToAnsi(s)); }
  void Delete(Integer i) { lines.Delete(i); }
  void Clear() { lines.Clear(); }
};

// A zero character separates words like a space; a tab does not, and stays part of its word.
bool IsDelimiter(char16_t c) { return c == u' ' || c == 0 || c == u'\r' || c == u'\n'; }

// Adds text to the lines already in the list, filling the last one first, so several calls can
// build one paragraph. Only singleLine clears the list. When wrapping, the result is the given
// width rounded, not the width of the widest line.
template <class Lines>
Integer Wrap(const UnicodeString& text, Lines lines, double width, double firstLineWidth, bool singleLine,
             platform::TFont& font, double penWidth) {
  const auto measure = [&font](std::u16string_view s) { return static_cast<double>(GetTextExtent(s, font).cx); };
  if (singleLine) {
    lines.Clear();
    lines.Add(text);
    // Room for one space and for the pen on both sides: 50 pixels with the space and a pen of 2
    // give 54.
    return static_cast<Integer>(platform::Round(measure(text + u" ") + 2 * penWidth));
  }
  const Integer result = static_cast<Integer>(platform::Round(width));
  // No width to wrap in: the list stays as it was.
  if (width <= 0) return result;
  // With at most one line present, the text still belongs to the first line. For a firstLineWidth
  // of 150 and one existing line of 60 pixels, 90 are left.
  double left = lines.Count() <= 1 ? firstLineWidth : width;
  if (lines.Count() > 0) left -= measure(lines.Get(lines.Count() - 1));
  const auto startLine = [&](const UnicodeString& s) {
    // An empty last line (after a line break) takes the text instead of staying empty.
    if (lines.Count() > 0 && lines.Get(lines.Count() - 1).empty())
      lines.Put(lines.Count() - 1, s);
    else
      lines.Add(s);
  };
  const std::size_t n = text.size();
  std::size_t start = 0;
  while (start < n) {
    std::size_t end = start;
    while (end < n && !IsDelimiter(text[end])) ++end;
    // A word keeps its ending space; a line break ends it without being part of it.
    const bool spaceEnd = end < n && text[end] == u' ';
    bool breakEnd = end < n && (text[end] == u'\r' || text[end] == u'\n');
    // The ending space counts in the measured width, so a word that would fit without it can still
    // move to the next line.
    const UnicodeString word = text.substr(start, (spaceEnd ? end + 1 : end) - start);
    // The delimiters right after the word are skipped; a line break among them still breaks.
    std::size_t next = end + 1;
    for (; next < n && IsDelimiter(text[next]); ++next)
      if (text[next] == u'\r' || text[next] == u'\n') breakEnd = true;
    const double w = word.empty() ? 0 : measure(word);
    if (w > 0) {
      if (w <= left && lines.Count() > 0) {
        lines.Put(lines.Count() - 1, lines.Get(lines.Count() - 1) + word);
        left -= w;
      } else if (w <= left) {
        lines.Add(word);
        left -= w;
      } else {
        // A word too wide for the rest of the line but not for a full one moves to a new line
        // whole; only a word wider than a full line is cut.
        UnicodeString rest = word;
        // Pieces of at most the width, each of one character at least, so no text is lost.
        while (measure(rest) > width && rest.size() > 1) {
          std::size_t fit = 1;
          while (fit < rest.size() && measure(std::u16string_view(rest).substr(0, fit + 1)) <= width) ++fit;
          startLine(rest.substr(0, fit));
          rest.erase(0, fit);
        }
        startLine(rest);
        // Negative when a single character is wider than the line, which sends the next word to a
        // new line.
        left = width - measure(rest);
      }
    }
    // A run of breaks counts as one, written as CR LF: "a\n\nb" gives the lines "a\r\n" and "b".
    // The empty line added here receives the next word.
    if (breakEnd) {
      if (lines.Count() == 0) lines.Add(u"");
      lines.Put(lines.Count() - 1, lines.Get(lines.Count() - 1) + u"\r\n");
      lines.Add(u"");
      left = width;
    }
    start = next;
  }
  // Removes the empty line left when the text ends in a break.
  if (lines.Count() > 0 && lines.Get(lines.Count() - 1).empty()) lines.Delete(lines.Count() - 1);
  return result;
}

}  // namespace

void ToxCustomDocumentEngine::TextExtent(const UnicodeString& Text, platform::TFont& Font, platform::TSize& Size) {
  if (Text.empty()) {
    // Empty text takes the height of a space, so it still has a line height, and a width of 1
    // rather than 0.
    Size = GetTextExtent(u" ", Font);
    Size.cx = 1;
    return;
  }
  Size = GetTextExtent(TrimTrailingCRLF(Text), Font);
}

void ToxCustomDocumentEngine::TextExtent(const std::string& Text, platform::TFont& Font, platform::TSize& Size) {
  TextExtent(platform::AnsiToWide(Text), Font, Size);
}

// The answer is kept for each face name, whether yes or no, so the font lookup runs once per name.
// A font installed later is not noticed for a name already asked about.
bool ToxCustomDocumentEngine::IsSymbolOnlyFont(const std::string& FaceName) {
  const auto found = symbolOnlyFonts_.find(FaceName);
  if (found != symbolOnlyFonts_.end()) return found->second;
  const bool symbol = platform::IsSymbolOnlyFamily(platform::UTF8ToUTF16(FaceName));
  symbolOnlyFonts_.emplace(FaceName, symbol);
  return symbol;
}

platform::Byte ToxCustomDocumentEngine::WrittenCharset(const platform::TFont& Font) {
  const platform::Byte charset = Font.Charset();
  if (charset != platform::SYMBOL_CHARSET) return charset;
  // Text in the Symbol font or Wingdings reaches writers as what it means (TextForReaders).
  const bool meanings = platform::CodeLayoutOfFace(platform::UTF8ToUTF16(Font.Name())) != platform::TCodeLayout::None;
  // The symbol charset remains only for a face that has no known code layout and contains nothing
  // but symbols. A face with ordinary letters that was merely marked as symbol is written with the
  // default charset.
  return meanings || !IsSymbolOnlyFont(Font.Name()) ? platform::DEFAULT_CHARSET : charset;
}

void ToxCustomDocumentEngine::MeasureWideText(const UnicodeString& Text, platform::TFont& Font, platform::TSize& Size) {
  // Unlike TextExtent, measures the text as it is, with no trimming of line breaks and no special
  // case for empty text.
  Size = GetTextExtent(Text, Font);
}

Integer ToxCustomDocumentEngine::WordWrapWide(const UnicodeString& Text, TWideStrings& Lines, double Width,
                                              double FirstLineWidth, bool SingleLine, platform::TFont& Font) {
  // The pen width matters only for a single line; wrapped text ignores it.
  return Wrap(Text, WideLines{Lines}, Width, FirstLineWidth, SingleLine, Font, pen_.Width());
}

Integer ToxCustomDocumentEngine::WordWrap(const std::string& Text, platform::TStringList& Lines, double Width,
                                          double FirstLineWidth, bool SingleLine, platform::TFont& Font) {
  return Wrap(platform::AnsiToWide(Text), ByteLines{Lines}, Width, FirstLineWidth, SingleLine, Font, pen_.Width());
}

}  // namespace ox
