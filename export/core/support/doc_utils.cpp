/*
 * Independent helpers for document output: unit factors, text reversal and justification, trimming
 * of paths and line ends, and placing a background picture. They keep no state between calls.
 */
#include "export/core/support/doc_utils.h"

#include <cmath>
#include <utility>
#include <vector>

#include "export/core/support/font_services.h"
#include "export/core/support/screen_values.h"

namespace ox {

EFileCreateError::EFileCreateError()
    : platform::Exception("File could not be created!\r\n\r\nPossible cause: It could be in use by some other application") {}

// Screen pixels per unit, reached through points: 72 to the inch and 20 twips to the point. With
// 4/3 pixels per point, an inch gives 96.
double GetConversionFactor(ToxUnitType Unit) {
  switch (Unit) {
    case muPixels: return 1;
    case muInches: return 72 * ScreenPixelsPerPoint;
    case muMM: return 2.83464 * ScreenPixelsPerPoint;
    case muPoints: return ScreenPixelsPerPoint;
    case muTwips: return 0.05 * ScreenPixelsPerPoint;
  }
  return 1;
}

UnicodeString ReverseText(const UnicodeString& Text) { return UnicodeString(Text.rbegin(), Text.rend()); }

// Widens text by adding whole blanks in the gaps, so the result can fall short of Width by less
// than one blank. Text already too wide gets none.
UnicodeString JustifyText(const UnicodeString& Text, platform::TFont& Font, double Width) {
  if (Text.empty()) return Text;
  // The first word takes the leading blanks; every word ends with the blank that ends it.
  std::vector<UnicodeString> words;
  std::size_t start = Text.find_first_not_of(u' ');
  // Text made only of blanks becomes a single word, which is later split into characters.
  if (start == UnicodeString::npos) start = Text.size();
  UnicodeString word = Text.substr(0, start);
  for (std::size_t i = start; i < Text.size(); ++i) {
    word += Text[i];
    if (Text[i] == u' ') words.push_back(std::exchange(word, UnicodeString()));
  }
  if (!word.empty()) words.push_back(word);

  const double blank = GetTextExtent(u" ", Font).cx;
  // The test on blank avoids dividing by zero when the font reports no width for it.
  long long extra = blank > 0 ? static_cast<long long>(std::trunc((Width - GetTextExtent(Text, Font).cx) / blank)) : 0;
  // Pieces to join: the words, or the characters of a single word.
  std::vector<UnicodeString> pieces = words;
  // A single word has no gaps between words, so its characters are spread instead: "abc" with 4
  // extra blanks gets 2 after a and 2 after b.
  if (words.size() < 2) {
    pieces.clear();
    for (char16_t c : Text) pieces.emplace_back(1, c);
  }
  UnicodeString result;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    result += pieces[i];
    const std::size_t gapsLeft = pieces.size() - 1 - i;
    if (gapsLeft == 0 || extra <= 0) continue;
    // Sharing out what remains at each gap uses up every blank, the later gaps taking the
    // remainder: 5 blanks over 2 gaps go as 2, then 3.
    const long long n = extra / static_cast<long long>(gapsLeft);
    result.append(static_cast<std::size_t>(n), u' ');
    extra -= n;
  }
  return result;
}

std::string StripPath(const std::string& Path) {
  const std::size_t at = Path.find_last_of("/\\");
  return at == std::string::npos ? Path : Path.substr(at + 1);
}

std::string TrimTrailingCRLF(std::string_view Data) {
  if (Data.size() >= 2 && Data.substr(Data.size() - 2) == "\r\n") Data.remove_suffix(2);
  return std::string(Data);
}

// The result views the caller's text, which must outlive it.
std::u16string_view TrimTrailingCRLF(std::u16string_view Text) {
  if (Text.size() >= 2 && Text.substr(Text.size() - 2) == u"\r\n") Text.remove_suffix(2);
  return Text;
}

// Reverses byte order but keeps the digits within each pair: "A1B2C3" becomes "C3B2A1".
std::string ReverseHexPairs(std::string_view Hex) {
  std::string out;
  for (std::size_t end = Hex.size(); end >= 2; end -= 2) out.append(Hex.substr(end - 2, 2));
  return out;
}

// Gives the 1-based position just after the path, or 0 without a backslash followed by a dot. In
// "C:\a.txt b" the blank ends it, giving 9; with no ending character the result is the length plus
// 1.
Integer FindPathEnd(const UnicodeString& Text) {
  if (Text.empty()) return 1;
  const std::size_t slash = Text.rfind(u'\\');
  if (slash == UnicodeString::npos) return 0;
  const std::size_t dot = Text.find(u'.', slash);
  if (dot == UnicodeString::npos) return 0;
  const std::size_t end = Text.find_first_of(u" \"*?|", dot);
  return end == UnicodeString::npos ? static_cast<Integer>(Text.size()) + 1 : static_cast<Integer>(end) + 1;
}

// Horizontal and vertical placement are chosen separately. A picture 100 wide on a width of 300
// starts at 100 when centred and 200 when right-aligned; one larger than the area gets a negative
// origin.
ToxPoint BackgroundImageOrigin(ToxBackgroundDisplayType Type, double Width, double Height, double PictureWidth,
                               double PictureHeight) {
  ToxPoint origin;
  switch (Type) {
    case dtTopCenter:
    case dtCenter:
    case dtBottomCenter: origin.X = (Width - PictureWidth) / 2; break;
    case dtTopRight:
    case dtCenterRight:
    case dtBottomRight: origin.X = Width - PictureWidth; break;
    default: break;
  }
  switch (Type) {
    case dtCenterLeft:
    case dtCenter:
    case dtCenterRight: origin.Y = (Height - PictureHeight) / 2; break;
    case dtBottomLeft:
    case dtBottomCenter:
    case dtBottomRight: origin.Y = Height - PictureHeight; break;
    default: break;
  }
  return origin;
}

}  // namespace ox
