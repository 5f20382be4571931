// The flag forms of the code-page conversions: composition of combining sequences, glyphs for
// control codes, and what happens to marks a code page lacks.
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include "platform/rtl/codepage.h"

namespace platform {

namespace {

// The glyphs the OEM tables give 0x01-0x1F; 0x7F is the house.
constexpr char16_t kControlGlyphs[32] = {
    0,       u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
};
constexpr char16_t kDeleteGlyph = u'\u2302';

bool HasGlyphTable(Cardinal codePage) {
  switch (ResolveCodePage(codePage)) {
    case 437:
    case 850:
    case 852:
    case 866:
      return true;
    default:
      return false;
  }
}

bool IsNonSpacing(char16_t c) { return u_charType(c) == U_NON_SPACING_MARK; }

const icu::Normalizer2* NFC() {
  UErrorCode err = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(err);
  return U_SUCCESS(err) ? nfc : nullptr;
}

// Composes `base` with the marks of `marks` that have a precomposed pair with it, in order; a
// mark that does not compose blocks later marks of the same or lower combining class.
// Surrogates are left alone (no BMP base composes with them).
std::u16string ComposeSequence(char16_t base, std::u16string_view marks) {
  std::u16string out(1, base);
  std::u16string left;
  const icu::Normalizer2* nfc = NFC();
  UChar32 composed = base;
  int blockedClass = -1;
  for (char16_t mark : marks) {
    int cls = u_getCombiningClass(mark);
    UChar32 pair = (nfc != nullptr && cls > blockedClass && composed <= 0xFFFF) ? nfc->composePair(composed, mark) : -1;
    if (pair >= 0 && pair <= 0xFFFF) {
      composed = pair;
    } else {
      left.push_back(mark);
      blockedClass = cls > blockedClass ? cls : blockedClass;
      if (cls == 0) blockedClass = 256;
    }
  }
  out[0] = static_cast<char16_t>(composed);
  return out + left;
}

// Calls f(base, marks) for each character of `text` with the non-spacing marks after it
// (a mark with no character before it is its own base).
template <class F>
void ForEachSequence(std::u16string_view text, F&& f) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i + 1;
    while (j < text.size() && IsNonSpacing(text[j])) ++j;
    f(text[i], text.substr(i + 1, j - i - 1));
    i = j;
  }
}

}  // namespace

bool MultiByteToWideEx(Cardinal codePage, Cardinal flags, std::string_view bytes, UnicodeString& out) {
  if (!MultiByteToWide(codePage, bytes, out)) return false;
  if ((flags & MB_USEGLYPHCHARS) != 0 && HasGlyphTable(codePage)) {
    for (char16_t& c : out) {
      if (c > 0 && c < 0x20) {
        c = kControlGlyphs[c];
      } else if (c == 0x7F) {
        c = kDeleteGlyph;
      }
    }
  }
  if ((flags & MB_PRECOMPOSED) != 0) {
    bool anyMark = false;
    for (char16_t c : out) anyMark = anyMark || IsNonSpacing(c);
    if (anyMark) {
      UnicodeString composed;
      ForEachSequence(out, [&](char16_t base, std::u16string_view marks) {
        composed += marks.empty() ? std::u16string(1, base) : ComposeSequence(base, marks);
      });
      out = std::move(composed);
    }
  }
  return true;
}

bool WideToMultiByteEx(Cardinal codePage, Cardinal flags, std::u16string_view text, std::string& out,
                       bool* usedDefault) {
  if ((flags & WC_COMPOSITECHECK) == 0) return WideToMultiByte(codePage, text, out, usedDefault);
  out.clear();
  if (usedDefault != nullptr) *usedDefault = false;
  if (!IsValidCodePage(codePage)) return false;
  bool anyDefault = false;
  std::string piece;
  // Plain characters are converted in runs; only sequences with marks go one by one.
  std::u16string run;
  auto flushRun = [&] {
    if (run.empty()) return;
    bool replaced = false;
    WideToMultiByte(codePage, run, piece, &replaced);
    out += piece;
    anyDefault = anyDefault || replaced;
    run.clear();
  };
  ForEachSequence(text, [&](char16_t base, std::u16string_view marks) {
    if (marks.empty()) {
      run.push_back(base);
      return;
    }
    flushRun();
    bool replaced = false;
    WideToMultiByte(codePage, ComposeSequence(base, marks), piece, &replaced);
    if (!replaced) {
      out += piece;
      return;
    }
    if ((flags & WC_DISCARDNS) != 0) {
      WideToMultiByte(codePage, std::u16string_view(&base, 1), piece, &replaced);
    } else if ((flags & WC_SEPCHARS) != 0) {
      std::u16string separate(1, base);
      separate += marks;
      WideToMultiByte(codePage, separate, piece, &replaced);
    } else {
      piece = "?";
      replaced = true;
    }
    out += piece;
    anyDefault = anyDefault || replaced;
  });
  flushRun();
  if (usedDefault != nullptr) *usedDefault = anyDefault;
  return true;
}

}  // namespace platform
