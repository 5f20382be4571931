// Display text of items and HTML output of raw UTF-16 text.
#include "foundation/text/display_text.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>

#include "foundation/text/item_text.h"
#include "foundation/text/special_chars.h"
#include "foundation/zt_settings.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/unicode_props.h"

namespace zt {

namespace {

constexpr char16_t kNonBreakingHyphen = 0x2011;
constexpr char16_t kNotSign = 0x00AC;  // shows a soft hyphen
constexpr char16_t kNbsp = 0x00A0;

void SetCodeUnit(std::string& raw, std::size_t i, char16_t ch) {
  // Raw text holds each code unit low byte first. The index counts code units, so the caller must
  // keep it below half the byte length.
  raw[2 * i] = static_cast<char>(ch & 0xFF);
  raw[2 * i + 1] = static_cast<char>(ch >> 8);
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Upper-cases each character on its own (simple case mapping, so every character keeps its
// size in code units).
std::u16string UpperCaseEachChar(std::u16string_view s) {
  std::u16string out(s);
  std::u16string upper = platform::UpperCaseW(out);
  // A result of another length is dropped, so callers can write the capitals back index by index.
  if (upper.size() == out.size()) out = std::move(upper);
  return out;
}

// Capitals of the bytes of a single-byte code page, built once a code page.
const std::array<char, 256>& SingleByteUpperTable(platform::Cardinal codePage) {
  // The lock covers both the lookup and the filling, so no thread sees a half-built table. The
  // returned reference outlives the lock because map entries do not move when others are added,
  // and a finished table is not changed again.
  static std::mutex mutex;
  static std::map<platform::Cardinal, std::array<char, 256>> tables;
  std::lock_guard<std::mutex> lock(mutex);
  auto [it, added] = tables.try_emplace(codePage);
  std::array<char, 256>& table = it->second;
  if (added) {
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      table[b] = AsciiUpper(c);
      if (b < 0x80) continue;
      std::u16string wide;
      // A byte that does not convert to exactly one code unit keeps the value already stored for
      // it, which is the byte itself.
      if (!platform::MultiByteToWide(codePage, std::string_view(&c, 1), wide) || wide.size() != 1) continue;
      std::string back;
      bool usedDefault = false;
      // A capital the code page lacks would come back as a substitute character; the flag catches
      // that and the byte stays in lower case.
      if (platform::WideToMultiByte(codePage, UpperCaseEachChar(wide), back, &usedDefault) && !usedDefault &&
          back.size() == 1)
        table[b] = back[0];
    }
  }
  return table;
}

// Capitals of 8-bit text in a multi-byte code page, character by character, so that the bytes
// of a double-byte character are never touched on their own. Text the code page does not
// convert back to the same bytes stays as it is.
std::string MultiByteUpperCase(platform::Cardinal codePage, std::string_view text) {
  std::u16string wide;
  std::string roundTrip;
  // The round trip proves that the bytes can be rebuilt from the wide text, which the loop below
  // does one character at a time.
  if (!platform::MultiByteToWide(codePage, text, wide) || !platform::WideToMultiByte(codePage, wide, roundTrip) ||
      roundTrip != text)
    return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < wide.size();) {
    // Both halves of a surrogate pair are converted together, since neither half is a character by
    // itself.
    const std::size_t n = platform::IsHighSurrogate(wide[i]) && i + 1 < wide.size() && platform::IsLowSurrogate(wide[i + 1]) ? 2 : 1;
    const std::u16string_view original(wide.data() + i, n);
    std::string bytes;
    if (!platform::WideToMultiByte(codePage, original, bytes)) return std::string(text);
    const std::u16string upper = UpperCaseEachChar(original);
    std::string upperBytes;
    bool usedDefault = false;
    // The capital is taken only when it needs as many bytes as the original, because offsets into
    // the text must remain valid.
    if (upper != original && platform::WideToMultiByte(codePage, upper, upperBytes, &usedDefault) && !usedDefault &&
        upperBytes.size() == bytes.size())
      bytes = upperBytes;
    out += bytes;
    i += n;
  }
  // A last check of the total length: if the pieces do not add up to the input, the text is
  // returned unchanged.
  return out.size() == text.size() ? out : std::string(text);
}

std::string AnsiUpperCase(std::string_view text) {
  const platform::Cardinal codePage = platform::GetACP();
  if (platform::CodePageMaxCharSize(codePage) > 1) return MultiByteUpperCase(codePage, text);
  const std::array<char, 256>& table = SingleByteUpperTable(codePage);
  std::string out(text);
  for (char& c : out) c = table[static_cast<std::uint8_t>(c)];
  return out;
}

std::string RawUnicodeUpperCase(std::string_view raw) {
  const std::size_t count = raw.size() / 2;
  std::u16string s(count, u'\0');
  for (std::size_t i = 0; i < count; ++i) s[i] = CodeUnitAt(raw, i);
  s = UpperCaseEachChar(s);
  std::string out(raw);
  // The output begins as a copy of the input and only whole code units are overwritten, so an odd
  // last byte survives.
  for (std::size_t i = 0; i < count; ++i) SetCodeUnit(out, i, s[i]);
  return out;
}

// Appends a character below 128. afterSpace: the previous output was a plain space.
void AppendAsciiHTML(std::string& s, char c, bool last, bool isHTMLCode, bool lastSpaceAsNbsp, bool& afterSpace) {
  // Ready-made HTML is copied as it is, and the space state is left alone because nothing here
  // depends on it.
  if (isHTMLCode) {
    s += c;
    return;
  }
  switch (c) {
    case '&': s += "&amp;"; break;
    case '<': s += "&lt;"; break;
    case '>': s += "&gt;"; break;
    case ' ':
      // Three spaces come out as a space, "&nbsp;" and a space: each "&nbsp;" clears the flag, so
      // the next one is plain again. HTML would otherwise collapse the run into one space.
      if (afterSpace || (last && lastSpaceAsNbsp)) {
        s += "&nbsp;";
        afterSpace = false;
      } else {
        s += ' ';
        afterSpace = true;
      }
      return;
    default: s += c;
  }
  afterSpace = false;
}

}  // namespace

void GetDisplayTextEx(std::string_view text, bool allCaps, bool styleUnicode, bool endsDrawnPart, std::string& result,
                      int& offset1, int& offset2, bool removeZeroWidth, bool showSpecial) {
  if (!allCaps)
    result.assign(text);
  else if (!styleUnicode)
    result = AnsiUpperCase(text);
  else
    result = ZTIsNT ? RawUnicodeUpperCase(text) : std::string(text);
  // For 8-bit text the function ends here, so the offsets come back unchanged even when
  // removeZeroWidth is set.
  if (!styleUnicode) return;

  const std::size_t count = result.size() / 2;
  // Soft hyphens are replaced before the removal pass, so a hidden one, now a zero-width space, is
  // deleted there and counted in the offsets.
  const bool showSoftHyphens = showSpecial && ZTVisibleSpecialCharacters.Contains(ztvcSoftHyphen);
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t ch = CodeUnitAt(result, i);
    if (ch == kNonBreakingHyphen) {
      SetCodeUnit(result, i, u'-');
    } else if (ch == kSoftHyphen) {
      if (showSoftHyphens)
        SetCodeUnit(result, i, kNotSign);
      else if (!(endsDrawnPart && i + 1 == count))
        SetCodeUnit(result, i, kZeroWidthSpace);
    }
  }

  if (!removeZeroWidth) return;
  // Deletes in one pass; an offset moves back for each deleted index i with i < offset - 1.
  const long long limit1 = static_cast<long long>(offset1) - 1;
  // The limits are widened first, so subtracting 1 cannot overflow. They come from the offsets as
  // passed in: with offset 4 and a zero-width character at index 2, 2 is below 3 and the offset
  // becomes 3.
  const long long limit2 = static_cast<long long>(offset2) - 1;
  int removedBefore1 = 0;
  int removedBefore2 = 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t ch = CodeUnitAt(result, i);
    if (ch == kZeroWidthSpace || ch == kWordJoiner) {
      if (static_cast<long long>(i) < limit1) ++removedBefore1;
      if (static_cast<long long>(i) < limit2) ++removedBefore2;
      continue;
    }
    // The write position never passes the read position, so compacting in place cannot overwrite a
    // unit that is still to be read.
    if (kept != i) SetCodeUnit(result, kept, ch);
    ++kept;
  }
  if (kept != count) {
    // An odd trailing byte follows the last kept code unit.
    if (result.size() % 2 != 0) result[2 * kept] = result.back();
    // With 7 bytes and one of the 3 units deleted, the odd byte moves from index 6 to index 4 and
    // the size becomes 5.
    result.resize(2 * kept + result.size() % 2);
  }
  offset1 -= removedBefore1;
  offset2 -= removedBefore2;
}

std::string GetDisplayText(std::string_view text, bool allCaps, bool styleUnicode, bool endsDrawnPart,
                           bool removeZeroWidth, bool showSpecial) {
  std::string result;
  int offset1 = 0;
  int offset2 = 0;
  // Offsets of 0 have nothing before them, so they stay 0 and can be ignored.
  GetDisplayTextEx(text, allCaps, styleUnicode, endsDrawnPart, result, offset1, offset2, removeZeroWidth,
                   showSpecial);
  return result;
}

std::string RawUnicodeToHTMLEntities(std::string_view raw, bool isHTMLCode, bool lastSpaceAsNbsp) {
  const std::size_t count = raw.size() / 2;
  std::string s;
  s.reserve(count);
  bool afterSpace = false;
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t ch = CodeUnitAt(raw, i);
    if (ch < 0x80) {
      AppendAsciiHTML(s, static_cast<char>(ch), i + 1 == count, isHTMLCode, lastSpaceAsNbsp, afterSpace);
      continue;
    }
    afterSpace = false;
    if (ch == kNbsp) {
      s += "&nbsp;";
      continue;
    }
    std::uint32_t code = ch;
    // The pair is read ahead and its second half skipped, so D83D DE00 gives the single reference
    // "&#128512;".
    if (platform::IsHighSurrogate(ch) && i + 1 < count && platform::IsLowSurrogate(CodeUnitAt(raw, i + 1))) {
      code = 0x10000 + ((static_cast<std::uint32_t>(ch) - 0xD800) << 10) + (CodeUnitAt(raw, i + 1) - 0xDC00);
      ++i;
    }
    s += "&#";
    s += std::to_string(code);
    s += ';';
  }
  return s;
}

std::string RawUnicodeToHTMLUTF8(std::string_view raw, bool isHTMLCode, bool lastSpaceAsNbsp) {
  const std::size_t count = raw.size() / 2;
  std::u16string text(count, u'\0');
  for (std::size_t i = 0; i < count; ++i) text[i] = CodeUnitAt(raw, i);
  // Converted in one piece, without looking at spaces or special characters.
  if (isHTMLCode) return platform::UTF16ToUTF8(text);

  std::string s;
  s.reserve(count);
  std::size_t runStart = 0;  // the run of characters not yet written
  // Writes the pending run up to, but not including, the given index and starts the next run after
  // it; the caller writes the entity for the character left out. For "a<b" this writes "a", then
  // the caller "&lt;", and the last flush writes "b".
  auto flush = [&](std::size_t end) {
    if (end > runStart) s += platform::UTF16ToUTF8(std::u16string_view(text).substr(runStart, end - runStart));
    runStart = end + 1;
  };
  bool afterSpace = false;
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t ch = text[i];
    const bool last = i + 1 == count;
    if (ch == u' ') {
      if (afterSpace || (last && lastSpaceAsNbsp)) {
        flush(i);
        s += "&nbsp;";
        afterSpace = false;
      } else {
        // A plain space stays in the pending run, so only the flag changes.
        afterSpace = true;
      }
      continue;
    }
    afterSpace = false;
    const char* escape = nullptr;
    switch (ch) {
      case u'&': escape = "&amp;"; break;
      case u'<': escape = "&lt;"; break;
      case u'>': escape = "&gt;"; break;
      case kNbsp: escape = "&nbsp;"; break;
      // Continues the loop, not just the switch, so an ordinary character joins the run. Neither
      // half of a surrogate pair ends a run, and so the two are converted together.
      default: continue;
    }
    flush(i);
    s += escape;
  }
  // Writes what follows the last entity, or the whole text if there was none.
  flush(count);
  return s;
}

namespace {
bool IsControlOutsideXML(char16_t c) { return c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; }
}  // namespace

std::u16string WithOnlyXMLCharacters(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsControlOutsideXML(c) || c == 0xFFFE || c == 0xFFFF) continue;
    if (platform::IsHighSurrogate(c) && i + 1 < text.size() && platform::IsLowSurrogate(text[i + 1])) {
      out += c;
      // Takes the second half along and moves past it, so that it is not judged on its own as a
      // lone surrogate.
      out += text[++i];
    } else {
      out += platform::IsHighSurrogate(c) || platform::IsLowSurrogate(c) ? u'\xFFFD' : c;
    }
  }
  return out;
}

std::string RawWithOnlyXMLCharacters(const std::string& text, bool rawUnicode) {
  // Raw UTF-16 has to be decoded first: a single byte below 0x20 may be half of an ordinary
  // character there.
  if (rawUnicode) return UnicodeToRaw(WithOnlyXMLCharacters(RawToUnicode(text)));
  std::string out;
  for (char c : text)
    if (!IsControlOutsideXML(static_cast<unsigned char>(c))) out += c;
  return out;
}

}  // namespace zt
