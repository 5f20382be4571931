// Unit factors, text justification, path names, rotated bitmaps, font character sets and the
// constant tables.
#include <gtest/gtest.h>

#include <set>

#include "export/core/support/doc_utils.h"
#include "export/core/support/export_constants.h"
#include "export/core/support/font_services.h"
#include "export/core/support/rotated_bitmaps.h"
#include "export/core/support/screen_values.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

// Calls the support functions of the export code directly and looks into its constant tables,
// without building a document or an engine. Expected text widths and bitmap sizes are worked out
// from extents measured in the same font, so they don't depend on exact metrics, though the named
// font families have to be installed. The rotation functions change the X and Y passed to them, so
// tests give each call its own or freshly set coordinates. Large tables are checked by rules that
// must hold for all their codes, with a few single entries to pin down the indexing.
TEST(DocUtils, ConversionFactors) {
  EXPECT_DOUBLE_EQ(GetConversionFactor(muInches), 96);
  // Factors are pixels per unit at 96 pixels to the inch: 96 / 25.4 is about 3.7795 for a
  // millimetre, and a twip is a twentieth of a point.
  EXPECT_NEAR(GetConversionFactor(muMM), 3.7795, 1e-4);
  EXPECT_DOUBLE_EQ(GetConversionFactor(muPoints), 96.0 / 72);
  EXPECT_DOUBLE_EQ(GetConversionFactor(muTwips), 96.0 / 72 / 20);
  EXPECT_EQ(GetConversionFactor(muPixels), 1);
}

TEST(DocUtils, JustifiedLinesGetTheirBlanksBetweenWordsOrCharacters) {
  platform::TFont font;
  font.SetName("Liberation Mono");  // every character as wide as a blank
  const double blank = GetTextExtent(u" ", font).cx;
  ASSERT_GT(blank, 0);
  // The line width to fill: the text's own width plus the given number of blanks, which may be
  // negative to make the line too narrow.
  const auto room = [&](const std::u16string& text, int blanks) { return GetTextExtent(text, font).cx + blanks * blank; };
  // Three blanks join the one already there, making four in the only gap.
  EXPECT_EQ(JustifyText(u"a b", font, room(u"a b", 3)), u"a    b");
  // With no blank to widen, the room goes between the characters: four blanks over two gaps, two
  // in each.
  EXPECT_EQ(JustifyText(u"abc", font, room(u"abc", 4)), u"a  b  c");
  // Three blanks over two gaps don't divide evenly: one goes to the first gap and two to the
  // second.
  EXPECT_EQ(JustifyText(u"a b c", font, room(u"a b c", 3)), u"a  b   c");  // later gaps get more
  EXPECT_EQ(JustifyText(u"  a b", font, room(u"  a b", 1)), u"  a  b");   // leading blanks stay with the first word
  // Text wider than the line comes back unchanged; nothing is squeezed or cut.
  EXPECT_EQ(JustifyText(u"a b", font, room(u"a b", -2)), u"a b");
  EXPECT_EQ(JustifyText(u"", font, 500), u"");
}

TEST(DocUtils, TextAndPathHelpers) {
  EXPECT_EQ(ReverseText(u"abc"), u"cba");
  EXPECT_EQ(StripPath("C:\\dir\\file.txt"), "file.txt");
  EXPECT_EQ(StripPath("/tmp/out/report_BG.jpg"), "report_BG.jpg");
  EXPECT_EQ(StripPath("file.txt"), "file.txt");
  EXPECT_EQ(TrimTrailingCRLF("line\r\n"), "line");
  // Only one CR LF pair is taken off, and a lone LF is not a pair, so it stays.
  EXPECT_EQ(TrimTrailingCRLF("line\r\n\r\n"), "line\r\n");
  EXPECT_EQ(TrimTrailingCRLF("line\n"), "line\n");
  EXPECT_EQ(TrimTrailingCRLF(u"line\r\n\r\n"), u"line\r\n");
  EXPECT_EQ(TrimTrailingCRLF(u"\n"), u"\n");
  EXPECT_EQ(ReverseHexPairs("A1B2C3"), "C3B2A1");
  // Pairs are taken from the end, 2C and then 1B, and the odd digit left at the front is dropped.
  EXPECT_EQ(ReverseHexPairs("A1B2C"), "2C1B");
  EXPECT_EQ(ReverseHexPairs(""), "");
  // Positions count from 1 and name the place just after the path: "C:\a.b" has six characters and
  // ends at 7. Text without a path gives 0, and so does a path whose last part has no extension.
  const std::pair<std::u16string, Integer> ends[] = {
      {u"see C:\\dir\\file.txt now", 20},
      {u"C:\\dir\\file", 0},
      {u"no path here", 0},
      {u"C:\\a.b", 7},
      {u"\"C:\\x\\y.doc\" and", 12},
      {u"", 1},
  };
  for (const auto& [text, end] : ends) EXPECT_EQ(FindPathEnd(text), end) << Narrow(text);
  EXPECT_EQ(EFileCreateError().Message(),
            "File could not be created!\r\n\r\nPossible cause: It could be in use by some other application");
  EXPECT_EQ(EInvalidPageNumber().Message(), "Invalid Page Number");
  EXPECT_EQ(EUnsupportedGraphics().Message(), "Unknown Graphics format");
}

TEST(DocUtils, RotatingABitmapByAQuarterTurn) {
  platform::TBitmap source(10, 4, platform::pf24bit);
  for (Integer y = 0; y < 4; ++y)
    for (Integer x = 0; x < 10; ++x) source.SetPixel(x, y, platform::RGB(static_cast<Byte>(x * 20), static_cast<Byte>(y * 50), 0));
  double X = 100, Y = 200;
  const std::unique_ptr<platform::TBitmap> rotated = RotateBitmap(source, X, Y, platform::clWhite, 90);
  ASSERT_EQ(rotated->Width(), 4);
  ASSERT_EQ(rotated->Height(), 10);
  EXPECT_EQ(rotated->PixelFormat(), platform::pf24bit);
  EXPECT_EQ(X, 100);
  // The bitmap grows upwards from its anchor: Y goes up by the new height, 200 - 10, while X
  // stays.
  EXPECT_EQ(Y, 190);
  // Counter-clockwise: the source's right end comes to the top.
  EXPECT_EQ(rotated->GetPixel(0, 1), source.GetPixel(9, 0));
  EXPECT_EQ(rotated->GetPixel(3, 1), source.GetPixel(9, 3));
  // Source rows become columns, and a source column x lands in row 10 - x: column 9 in row 1,
  // column 1 in row 9.
  EXPECT_EQ(rotated->GetPixel(2, 9), source.GetPixel(1, 2));
  double x0 = 0, y0 = 0;
  const auto same = RotateBitmap(source, x0, y0, platform::clWhite, 0);
  EXPECT_EQ(same->Width(), 10);
  EXPECT_EQ(same->GetPixel(7, 3), source.GetPixel(7, 3));
}

TEST(DocUtils, RotatedTextBitmapsTakeTheRotatedSize) {
  platform::TBitmap bitmap;
  bitmap.Canvas()->Font().SetName("Liberation Sans");
  bitmap.Canvas()->Font().SetHeight(-20);
  // Measured before the call, because DrawRotatedTextBitmap resizes the bitmap. The font must be
  // set by then too, since the text is drawn with the one on the bitmap's canvas.
  const platform::TSize extent = bitmap.Canvas()->TextExtent(u"Rotate");
  double X = 50, Y = 60;
  DrawRotatedTextBitmap(u"Rotate", 0, bitmap, X, Y);
  EXPECT_EQ(bitmap.Width(), extent.cx);
  EXPECT_EQ(bitmap.Height(), extent.cy);
  EXPECT_EQ(X, 50);
  EXPECT_EQ(Y, 60);
  EXPECT_TRUE(bitmap.Transparent());

  platform::TBitmap upwards;
  upwards.Canvas()->Font().SetName("Liberation Sans");
  upwards.Canvas()->Font().SetHeight(-20);
  X = 50;
  Y = 60;
  DrawRotatedTextBitmap(u"Rotate", 90, upwards, X, Y);
  // A quarter turn swaps the sides: the text's height becomes the bitmap's width.
  EXPECT_EQ(upwards.Width(), extent.cy);
  EXPECT_EQ(upwards.Height(), extent.cx);
  EXPECT_EQ(X, 50);
  EXPECT_EQ(Y, 60 - extent.cx);  // the text starts at the bottom and runs up

  // Angles outside 0 .. 359 (a metafile's clockwise text has a negative escapement) turn as
  // their equivalent within one turn.
  const struct {
    Integer angle, same;
  } turns[] = {{450, 90}, {-270, 90}, {-90, 270}, {-200, 160}, {720, 0}};
  for (const auto& t : turns) {
    platform::TBitmap a, b;
    for (platform::TBitmap* bitmap : {&a, &b}) {
      bitmap->Canvas()->Font().SetName("Liberation Sans");
      bitmap->Canvas()->Font().SetHeight(-20);
    }
    // Each bitmap has its own coordinates, as the first call would otherwise shift the start of
    // the second.
    double ax = 50, ay = 60, bx = 50, by = 60;
    DrawRotatedTextBitmap(u"Rotate", t.angle, a, ax, ay);
    DrawRotatedTextBitmap(u"Rotate", t.same, b, bx, by);
    EXPECT_EQ(a.Width(), b.Width()) << t.angle;
    EXPECT_EQ(a.Height(), b.Height()) << t.angle;
    EXPECT_GT(a.Width(), 0) << t.angle;
    EXPECT_EQ(ax, bx) << t.angle;
    EXPECT_EQ(ay, by) << t.angle;
  }
}

TEST(FontServices, CharacterSetsOfAnInstalledFamily) {
  std::vector<Byte> charsets;
  GetFontCharsets(u"Liberation Sans", charsets);
  EXPECT_NE(std::find(charsets.begin(), charsets.end(), 0), charsets.end());
  EXPECT_NE(std::find(charsets.begin(), charsets.end(), 204), charsets.end());
  const std::size_t count = charsets.size();
  // The vector is passed in again still filled. The function adds to what is there, so it has to
  // skip the sets already listed.
  GetFontCharsets(u"Liberation Sans", charsets);  // nothing twice
  EXPECT_EQ(charsets.size(), count);
  // A set drops duplicates, so equal sizes prove that the first call listed none twice either.
  EXPECT_EQ(std::set<Byte>(charsets.begin(), charsets.end()).size(), count);

  std::vector<Byte> none;
  GetFontCharsets(std::u16string(5000, u'x'), none);  // a long name is cut, not copied whole
  GetFontCharsets(u"No Such Family", none);
  EXPECT_TRUE(none.empty());
  platform::TFont font;
  EXPECT_GT(GetTextExtent(u"Text", font).cx, 0);
  const auto& fonts = SystemFontList();
  EXPECT_FALSE(fonts.empty());
}

// Every code of one colour, terminating and make-up, must be a prefix of no other.
bool PrefixFree(std::vector<std::string_view> codes) {
  // Sorting puts all codes that start with a given code right behind it, so comparing neighbours
  // is enough. Two equal codes fail as well, since a string starts with itself.
  std::sort(codes.begin(), codes.end());
  for (std::size_t i = 1; i < codes.size(); ++i)
    if (codes[i].starts_with(codes[i - 1])) return false;
  return true;
}

TEST(Constants, FaxCodeTables) {
  for (const bool white : {true, false}) {
    const auto& term = white ? CCITTWhiteTermCodes : CCITTBlackTermCodes;
    const auto& makeUp = white ? CCITTWhiteMakeUpCodes : CCITTBlackMakeUpCodes;
    const auto& makeUp1728 = white ? CCITTWhiteMakeUpCodes1728 : CCITTBlackMakeUpCodes1728;
    std::vector<std::string_view> all(term.begin(), term.end());
    all.insert(all.end(), makeUp.begin(), makeUp.end());
    // The end-of-line code goes into the same check because a decoder meets it in the same bit
    // stream and must tell it from any run.
    all.push_back("000000000001");  // end of line
    EXPECT_TRUE(PrefixFree(all)) << white;
    for (std::size_t i = 0; i < 27; ++i) EXPECT_EQ(makeUp[i], makeUp1728[i]);
    // The codes for longer runs are shared by both colours and follow the 27 colour-specific ones,
    // at indexes 27 to 39.
    for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(makeUp[27 + i], CCITTExtMakeUpCodes[i]);
    for (std::string_view code : all) EXPECT_EQ(code.find_first_not_of("01"), std::string_view::npos);
  }
  // A terminating code's index is its run length, 0 to 63. Make-up codes step by 64 from 64, so
  // index 0 is a run of 64 and index 26 is 27 * 64 = 1728.
  EXPECT_EQ(CCITTWhiteTermCodes[0], "00110101");
  EXPECT_EQ(CCITTWhiteTermCodes[63], "00110100");
  EXPECT_EQ(CCITTBlackTermCodes[0], "0000110111");
  EXPECT_EQ(CCITTBlackTermCodes[2], "11");
  EXPECT_EQ(CCITTWhiteMakeUpCodes[0], "11011");
  EXPECT_EQ(CCITTWhiteMakeUpCodes[26], "010011011");
  EXPECT_EQ(CCITTBlackMakeUpCodes[26], "0000001100101");
  // The shared codes go on from 1792, so index 12 is 1792 + 12 * 64 = 2560, the longest run with a
  // code of its own.
  EXPECT_EQ(CCITTExtMakeUpCodes[12], "000000011111");
}

TEST(Constants, HexDigitsCharsetNamesAndMarkers) {
  // The table is indexed by the character's distance from '0', so it also spans the characters
  // between the digits and the two ranges of letters. Those must hold -1, as '@' just before 'A'
  // and '`' just before 'a' check.
  EXPECT_EQ(HexDigitValues['0' - '0'], 0);
  EXPECT_EQ(HexDigitValues['9' - '0'], 9);
  EXPECT_EQ(HexDigitValues['A' - '0'], 10);
  EXPECT_EQ(HexDigitValues['F' - '0'], 15);
  EXPECT_EQ(HexDigitValues['G' - '0'], -1);
  EXPECT_EQ(HexDigitValues['a' - '0'], 10);
  EXPECT_EQ(HexDigitValues['f' - '0'], 15);
  EXPECT_EQ(HexDigitValues['@' - '0'], -1);
  EXPECT_EQ(HexDigitValues['`' - '0'], -1);
  EXPECT_EQ(CodePageCharsetName(1252), "ISO-8859-1");
  EXPECT_EQ(CodePageCharsetName(950), "csbig5");
  EXPECT_EQ(CodePageCharsetName(437), "");
  EXPECT_EQ(PenStyleCSSNames[platform::psDot], "dotted");
  EXPECT_EQ(PenStyleCSSNames[platform::psUserStyle], "");
  EXPECT_EQ(LinkMarkers[4], u":\\");
  EXPECT_EQ(ControlColors[0], platform::clInactiveBorder);
}

}  // namespace
}  // namespace ox_test
