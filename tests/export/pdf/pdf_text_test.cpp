// The text-run writer: link annotations (once per line, never a launch action, targets in hex),
// document text that tries to inject PDF syntax, metafile advances that do not cover a run,
// right-to-left items, decorations, which font programs are embedded, and bold and italic drawn
// for faces that have neither.
#include <gtest/gtest.h>

#include <regex>
#include <tuple>

#include "export/core/support/flate_filter.h"
#include "tests/export/pdf/hex_bytes.h"
#include "tests/export/pdf/pdf_test_engine.h"

namespace ox_pdf_test {
namespace {

class PdfTextTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.SetBackgroundColor(platform::clNone); }

  // Objects of the file whose body holds `what`.
  static std::vector<int> ObjectsWith(const PdfFile& file, const std::string& what) {
    std::vector<int> found;
    for (int n = 1; n < file.XRefCount(); ++n)
      if (file.Body(n).find(what) != std::string::npos) found.push_back(n);
    return found;
  }

  static std::shared_ptr<ToxTextItem> Text(const UnicodeString& text, double x = 40, double y = 40) {
    auto item = MakeText(text, x, y);
    item->Brush.SetStyle(platform::bsClear);
    return item;
  }

  FixedClock clock;
  TestPDFEngine engine;
};

TEST_F(PdfTextTest, LinksBecomeUriAnnotationsAndPathsNoLinkAtAll) {
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    e.Add(Text(u"see www.example.com/a?b=1 or me@host.org, not C:\\Windows\\calc.exe"));
  }));
  const std::vector<int> links = ObjectsWith(file, "/Subtype/Link");
  ASSERT_EQ(links.size(), 2u);
  EXPECT_NE(file.Body(links[0]).find("/S/URI /URI<" + Hex("http://www.example.com/a?b=1") + ">"), std::string::npos)
      << file.Body(links[0]);
  EXPECT_NE(file.Body(links[1]).find("/S/URI /URI<" + Hex("mailto:me@host.org") + ">"), std::string::npos)
      << file.Body(links[1]);
  for (const int n : links) EXPECT_NE(file.Body(n).find("/C [0 0 1]/Rect ["), std::string::npos) << file.Body(n);
  EXPECT_TRUE(ObjectsWith(file, "/Launch").empty());
  EXPECT_TRUE(ObjectsWith(file, "calc").empty());
  const std::string page = file.Body(file.Pages().at(0));
  EXPECT_NE(page.find("/Annots [" + std::to_string(links[0]) + " 0 R " + std::to_string(links[1]) + " 0 R]"),
            std::string::npos)
      << page;
}

// A line of several runs gets each of its links once, placed from the line's start.
TEST_F(PdfTextTest, LinksOfALineOfSeveralRunsAreWrittenOnce) {
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    auto item = Text(u"www.a.com \u05E9\u05DC\u05D5\u05DD \u03B1\u03B2 www.b.com");
    item->Font.SetName("DejaVu Sans");
    e.Add(item);
  }));
  const std::vector<int> links = ObjectsWith(file, "/Subtype/Link");
  ASSERT_EQ(links.size(), 2u);
  EXPECT_NE(file.Body(links[0]).find(Hex("www.a.com")), std::string::npos);
  EXPECT_NE(file.Body(links[1]).find(Hex("www.b.com")), std::string::npos);
  // The first link starts at the item's left edge, 40 pixels = 30 points.
  EXPECT_NE(file.Body(links[0]).find("/Rect [30.0000 "), std::string::npos) << file.Body(links[0]);
  // Four runs: Latin, Hebrew, Greek, Latin; the Hebrew and Greek ones in composite fonts.
  const std::string content = file.PageContent(0);
  std::size_t runs = 0;
  for (std::size_t at = content.find("BT\r\n"); at != std::string::npos; at = content.find("BT\r\n", at + 1)) ++runs;
  EXPECT_GE(runs, 4u) << content;
}

TEST_F(PdfTextTest, DocumentTextCannotEndTheLiteralString) {
  const PdfFile file(engine.Write([](TestPDFEngine& e) { e.Add(Text(u"x) Tj /F9 99 Tf (\\")); }));
  const std::string content = file.PageContent(0);
  EXPECT_NE(content.find("(x\\) Tj /F9 99 Tf \\(\\\\) Tj\r\nET Q "), std::string::npos) << content;
}

// The inside of a TJ array's literal strings, joined, escapes kept as written.
std::string TJLiterals(const std::string& array) {
  std::string bytes;
  bool inside = false;
  for (std::size_t i = 0; i < array.size(); ++i) {
    const char c = array[i];
    if (!inside) {
      inside = c == '(';
    } else if (c == '\\' && i + 1 < array.size()) {
      bytes += c;
      bytes += array[++i];
    } else if (c == ')') {
      inside = false;
    } else {
      bytes += c;
    }
  }
  return bytes;
}

// Characters spaced by a metafile are the same bytes in their TJ array as the run is in a plain
// string: WinAnsi, the characters that end the literal or start an escape escaped.
TEST_F(PdfTextTest, MetafileSpacedCharactersAreWrittenAsInAPlainString) {
  const UnicodeString text = u"a(b)c\\d\u00E9~";
  const PdfFile file(engine.Write([&](TestPDFEngine& e) {
    e.Add(Text(text, 40, 40));
    auto spaced = Text(text, 40, 80);
    spaced->IsFromMetafile = true;
    spaced->CharSpaceArray.assign(text.size(), 30);
    e.Add(spaced);
  }));
  const std::string content = file.PageContent(0);
  std::smatch tj;
  ASSERT_TRUE(std::regex_search(content, tj, std::regex(R"(\[(.*)\] TJ)"))) << content;
  const std::string plain = "a\\(b\\)c\\\\d\xE9~";
  EXPECT_NE(content.find("(" + plain + ") Tj"), std::string::npos) << content;
  EXPECT_EQ(TJLiterals(tj[1]), plain) << tj[1];
}

// Advances from a metafile space the run's characters with TJ; advances that do not reach to the
// run's end leave the run with its own advances.
TEST_F(PdfTextTest, MetafileAdvancesThatDoNotCoverTheRunAreNotUsed) {
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    auto covered = Text(u"ab", 40, 40);
    covered->IsFromMetafile = true;
    covered->CharSpaceArray = {20, 20};
    e.Add(covered);
    auto shortArray = Text(u"abcdef", 40, 80);
    shortArray->IsFromMetafile = true;
    shortArray->CharSpaceArray = {20, 20};
    e.Add(shortArray);
    auto shaped = Text(u"\u03B1\u03B2\u03B3", 40, 120);
    shaped->IsFromMetafile = true;
    shaped->CharSpaceArray = {20, 20, 20};
    e.Add(shaped);
    auto shapedShort = Text(u"\u03B1\u03B2\u03B3\u03B4", 40, 160);
    shapedShort->IsFromMetafile = true;
    shapedShort->CharSpaceArray = {20};
    e.Add(shapedShort);
  }));
  const std::string content = file.PageContent(0);
  // 20 pixels of advance where "a" (556 thousandths) is 8.896 pixels wide at 12 points: "b" stands
  // 11.104 pixels further right, less the half pixel of the metafile's rounding: -10.604 pixels,
  // -883.7 thousandths of the size, -662.75 in points.
  EXPECT_NE(content.find("[(a)-662.7500(b)] TJ"), std::string::npos) << content;
  EXPECT_NE(content.find("(abcdef) Tj"), std::string::npos) << content;
  // The half pixel is taken once: the third glyph stands where the metafile put it, less it.
  EXPECT_NE(content.find("[<0363>-640.7500<0364>-675.0000<0365>] TJ"), std::string::npos) << content;
  const std::size_t last = content.rfind("BT\r\n");
  EXPECT_NE(content.find("> Tj\r\nET Q ", last), std::string::npos) << content.substr(last);
}

// A page drawn into a metafile gives every advance in whole pixels: a character may sit up to
// half a pixel from its natural place. The run keeps its natural spacing within that half pixel,
// so that the pixel grid shows neither as uneven letters nor as gaps that text extraction reads
// as spaces; beyond it the metafile's placing is kept, and the run ends where the metafile ends it.
TEST_F(PdfTextTest, MetafileAdvancesKeepTheNaturalSpacingWithinHalfAPixel) {
  // Liberation Serif at 9 points (12 pixels): m 9.336, e 5.328, a 5.328, s 4.668, u 6, r 3.996,
  // d 6 pixels; "measured" has its natural positions at 9.336, 14.664, 19.992, 24.66, 30.66,
  // 34.656 and 39.984.
  // Characters without a displacement between them share one string of the TJ array.
  struct Case {
    const char* name;
    std::vector<double> advances;
    std::vector<std::string> strings;   // the array's strings
    std::vector<double> displacements;  // thousandths of the font size, between the strings
  };
  const Case cases[] = {
      {"the natural positions to whole pixels", {9, 6, 5, 5, 6, 4, 5, 6}, {"measured"}, {}},
      // The "s" a pixel longer than its rounding, as positioned printing once spread a run's
      // difference over it: the "u" 1.34 pixels past its natural place in the metafile, 0.84
      // pixels (70 thousandths, not 111) in the file; the second "e" follows it by 0.004 pixels.
      {"one advance a pixel long", {9, 6, 5, 6, 6, 4, 5, 6}, {"meas", "ur", "ed"}, {-70, -0.3333}},
      // "to it" (t 3.336, o 6, space 3, i 3.336 pixels) with three pixels of room at its space:
      // the space takes them less the half pixel, the "i" its rounding beyond that.
      {"room at a space", {3, 6, 6, 4, 3}, {"to ", "i", "t"}, {-180.3333, -55.3333}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UnicodeString text = c.advances.size() == 8 ? u"measured" : u"to it";
    const PdfFile file(engine.Write([&](TestPDFEngine& e) {
      auto item = Text(text, 40, 40);
      item->Font.SetName("Times New Roman");
      item->Font.SetSize(9);
      item->IsFromMetafile = true;
      item->CharSpaceArray = c.advances;
      e.Add(item);
    }));
    const std::string content = file.PageContent(0);
    std::smatch tj;
    ASSERT_TRUE(std::regex_search(content, tj, std::regex(R"(\[(.*)\] TJ)"))) << content;
    const std::string array = tj[1];
    std::vector<std::string> strings;
    const std::regex literal(R"(\(([^()]*)\))");
    for (auto it = std::sregex_iterator(array.begin(), array.end(), literal); it != std::sregex_iterator(); ++it)
      strings.push_back((*it)[1]);
    EXPECT_EQ(strings, c.strings) << array;
    std::vector<double> written;
    const std::regex number(R"(\)(-?[0-9.]+)\()");
    for (auto it = std::sregex_iterator(array.begin(), array.end(), number); it != std::sregex_iterator(); ++it)
      written.push_back(std::stod((*it)[1]));
    ASSERT_EQ(written.size(), c.displacements.size()) << array;
    for (std::size_t i = 0; i < written.size(); ++i) EXPECT_NEAR(written[i], c.displacements[i], 0.01) << array;
  }
}

TEST_F(PdfTextTest, RightToLeftItemEndsAtItsX) {
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    auto item = Text(u"\u05E9\u05DC\u05D5\u05DD", 400, 40);
    item->Font.SetName("DejaVu Sans");
    item->BiDiMode = bdRightToLeft;
    e.Add(item);
  }));
  const std::string content = file.PageContent(0);
  const std::size_t td = content.find(" Td ");
  ASSERT_NE(td, std::string::npos) << content;
  const std::size_t lineStart = content.rfind("\r\n", td) + 2;
  const double x = std::stod(content.substr(lineStart));
  EXPECT_LT(x, 300.0);  // 400 pixels = 300 points is the right edge
  EXPECT_GT(x, 270.0);
}

// A character that only a fallback font has (U+1D49C, in DejaVu Math TeX Gyre alone) is drawn in
// that font alone: the words around it keep the text's font, and every run of the line stands
// on the text's baseline, not lower by the fallback font's taller ascent.
TEST_F(PdfTextTest, AFallbackFontDrawsOnlyTheCharacterItNeedsOnTheLinesBaseline) {
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    auto item = Text(u"Clef \U0001D49C here");
    item->Font.SetName("Arial");
    e.Add(item);
    auto plain = Text(u"Clef here", 40, 80);
    plain->Font.SetName("Arial");
    e.Add(plain);
  }));
  const std::string content = file.PageContent(0);
  const std::regex run(R"(/F(\d+) \d+ Tf\r\n([0-9.]+) ([0-9.]+) Td )");
  std::vector<std::string> fonts;
  std::vector<double> baselines;
  for (auto it = std::sregex_iterator(content.begin(), content.end(), run); it != std::sregex_iterator(); ++it) {
    fonts.push_back((*it)[1]);
    baselines.push_back(std::stod((*it)[3]));
  }
  ASSERT_EQ(fonts.size(), 4u) << content;
  const auto baseFont = [&](const std::string& index) {
    for (int n = 1; n < file.XRefCount(); ++n)
      if (file.Body(n).find("/Name/F" + index + "/") != std::string::npos ||
          file.Body(n).find("/Name /F" + index + "/") != std::string::npos) {
        const std::string body = file.Body(n);
        const std::size_t at = body.find("/BaseFont");
        std::string name = body.substr(at + 10, body.find_first_of("/\r\n", at + 10) - at - 10);
        return name.size() > 7 && name[6] == '+' ? name.substr(7) : name;
      }
    return std::string();
  };
  EXPECT_EQ(baseFont(fonts[0]), "Arial");
  EXPECT_EQ(baseFont(fonts[1]), "DejaVuMathTeXGyre");
  EXPECT_EQ(fonts[2], fonts[0]);
  EXPECT_EQ(baselines[1], baselines[0]);
  EXPECT_EQ(baselines[2], baselines[0]);
  // 40 pixels (30 points) further down, the plain line's baseline.
  EXPECT_NEAR(baselines[0] - baselines[3], 30.0, 0.01);
}

TEST_F(PdfTextTest, UnderlineAndStrikeOutAreDrawnInTheFontColour) {
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    auto item = Text(u"decorated");
    item->Font.SetStyle({platform::fsUnderline, platform::fsStrikeOut});
    item->Font.SetColor(platform::clRed);
    e.Add(item);
  }));
  const std::string content = file.PageContent(0);
  std::size_t lines = 0;
  for (std::size_t at = content.find("1.0000 0.0000 0.0000 RG "); at != std::string::npos;
       at = content.find("1.0000 0.0000 0.0000 RG ", at + 1)) {
    ++lines;
    EXPECT_NE(content.find(" l S\r\nQ", at), std::string::npos);
  }
  EXPECT_EQ(lines, 2u) << content;
}

// Composite fonts name glyph ids that only their own program gives meaning, so they are embedded
// (as subsets) even when simple fonts are not.
TEST_F(PdfTextTest, CompositeFontsAreAlwaysEmbedded) {
  engine.Preferences().EmbedTrueTypeFonts = etfNone;
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    e.Add(Text(u"Latin", 40, 40));
    e.Add(Text(u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC", 40, 80));
  }));
  const std::vector<int> descriptors = ObjectsWith(file, "/Type /FontDescriptor");
  ASSERT_EQ(descriptors.size(), 1u);
  EXPECT_EQ(file.Body(descriptors[0]).find("/FontFile2"), std::string::npos);
  const std::vector<int> cid = ObjectsWith(file, "/Type/FontDescriptor");
  ASSERT_EQ(cid.size(), 1u);
  EXPECT_NE(file.Body(cid[0]).find("/FontFile2 "), std::string::npos);
  EXPECT_TRUE(std::regex_search(file.Body(cid[0]), std::regex("/FontName/[A-Z]{6}\\+Arial/Flags "))) << file.Body(cid[0]);
}

// A face with CFF outlines (the URW faces of fonts-urw-base35) is written in its own program,
// under a composite CIDFontType0 font whatever the settings: its bare CFF program as a subset, or
// the OpenType file whole; and its Latin text is shaped, so that its glyph ids are those the
// face's own map gives.
TEST_F(PdfTextTest, CffFacesAreEmbeddedAsFontFile3) {
  for (const auto& [embedding, subtype, start] : std::vector<std::tuple<ToxTTFontEmbedding, std::string, std::string>>{
           {etfNone, "/Subtype/CIDFontType0C", std::string("\x01\x00", 2)},
           {etfSubset, "/Subtype/CIDFontType0C", std::string("\x01\x00", 2)},
           {etfFull, "/Subtype/OpenType", "OTTO"}}) {
    SCOPED_TRACE(subtype);
    engine.Preferences().EmbedTrueTypeFonts = embedding;
    const PdfFile file(engine.Write([](TestPDFEngine& e) {
      auto item = Text(u"Century Schoolbook");
      item->Font.SetName("C059");
      e.Add(item);
    }));
    const std::vector<int> type0 = ObjectsWith(file, "/Subtype/Type0");
    ASSERT_EQ(type0.size(), 1u);
    EXPECT_TRUE(ObjectsWith(file, "/Subtype /TrueType").empty());
    const std::string descendant = file.Body(file.RefAfter(type0[0], "/DescendantFonts ["));
    EXPECT_NE(descendant.find("/Subtype/CIDFontType0/BaseFont/"), std::string::npos) << descendant;
    EXPECT_NE(descendant.find("C059/"), std::string::npos) << descendant;
    EXPECT_EQ(descendant.find("/CIDToGIDMap"), std::string::npos) << descendant;
    const int descriptor = file.RefAfter(file.RefAfter(type0[0], "/DescendantFonts ["), "/FontDescriptor ");
    EXPECT_EQ(file.Body(descriptor).find("/FontFile2"), std::string::npos);
    const int program = file.RefAfter(descriptor, "/FontFile3 ");
    ASSERT_GT(program, 0) << file.Body(descriptor);
    EXPECT_NE(file.Object(program).find(subtype + "/Length "), std::string::npos) << file.Object(program);
    EXPECT_EQ(ToxFlateFilter().Decode(file.StreamData(program)).substr(0, start.size()), start);
    const std::string unicode = ToxFlateFilter().Decode(file.StreamData(file.RefAfter(type0[0], "/ToUnicode ")));
    EXPECT_NE(unicode.find("><0043>"), std::string::npos) << "C reads as C: " << unicode;
  }
}

// The URW symbol faces draw Greek letters and dingbats at the Latin letters typed, as the page
// shows them, and read as those.
TEST_F(PdfTextTest, UrwSymbolFacesReadAsTheCharactersTheyDraw) {
  engine.Preferences().EmbedTrueTypeFonts = etfSubset;
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    auto greek = Text(u"ab", 40, 40);
    greek->Font.SetName("Standard Symbols PS");
    e.Add(greek);
    auto dingbats = Text(u"(", 40, 80);
    dingbats->Font.SetName("D050000L");
    e.Add(dingbats);
  }));
  std::string unicodeMaps;
  for (const int font : ObjectsWith(file, "/ToUnicode "))
    unicodeMaps += ToxFlateFilter().Decode(file.StreamData(file.RefAfter(font, "/ToUnicode ")));
  for (const char* meaning : {"><03B1>", "><03B2>", "><2708>"}) EXPECT_NE(unicodeMaps.find(meaning), std::string::npos) << meaning;
  EXPECT_EQ(unicodeMaps.find("><0061>"), std::string::npos) << unicodeMaps;
}

// The exclusion list keeps simple fonts out of the file; a composite font of the same name is
// still embedded, since nothing else could show its glyph ids.
TEST_F(PdfTextTest, ExcludedFontsAreNotEmbeddedAsSimpleFonts) {
  engine.Preferences().EmbedTrueTypeFonts = etfSubset;
  engine.FontEmbedExcludeList().push_back("Arial");
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    e.Add(Text(u"Latin", 40, 40));
    e.Add(Text(u"\u03B1\u03B2", 40, 80));
  }));
  const std::vector<int> descriptors = ObjectsWith(file, "/Type /FontDescriptor");
  ASSERT_EQ(descriptors.size(), 1u);
  EXPECT_EQ(file.Body(descriptors[0]).find("/FontFile2"), std::string::npos);
  EXPECT_NE(file.Body(descriptors[0]).find("/FontName /Arial "), std::string::npos) << "no subset tag";
  const std::vector<int> cid = ObjectsWith(file, "/Type/FontDescriptor");
  ASSERT_EQ(cid.size(), 1u);
  EXPECT_NE(file.Body(cid[0]).find("/FontFile2 "), std::string::npos);
}

// Where no Symbol face is installed, a Symbol-font character is written as what it means: the
// word processors' bullet U+F0B7 reaches the text as U+2022, not as whatever glyph another face
// has at that private-use code point.
TEST_F(PdfTextTest, SymbolFontCharactersBecomeTheirUnicodeMeaningWithoutASymbolFace) {
  engine.Preferences().EmbedTrueTypeFonts = etfSubset;
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    auto item = Text(u"\uF0B7\uF061\u00B7");
    item->Font.SetName("Symbol");
    e.Add(item);
  }));
  std::string unicodeMaps;
  for (const int font : ObjectsWith(file, "/ToUnicode "))
    unicodeMaps += ToxFlateFilter().Decode(file.StreamData(file.RefAfter(font, "/ToUnicode ")));
  EXPECT_NE(unicodeMaps.find("<2022>"), std::string::npos) << unicodeMaps;
  EXPECT_NE(unicodeMaps.find("<03B1>"), std::string::npos) << unicodeMaps;
  EXPECT_EQ(unicodeMaps.find("F0B7"), std::string::npos) << unicodeMaps;
}

// A font named in another case than the installed font's is written under the installed name.
TEST_F(PdfTextTest, FontNamesTakeTheInstalledSpelling) {
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    auto item = Text(u"abc");
    item->Font.SetName("dejavu SERIF");
    e.Add(item);
  }));
  EXPECT_EQ(ObjectsWith(file, "/BaseFont /DejaVuSerif ").size(), 1u);
}

// Turned text is placed by a text matrix and gets no link boxes (they could not be turned with
// it); only a line's first run sets the character spacing, and a line of one character has none.
TEST_F(PdfTextTest, TurnedTextAndTheCharacterSpacingOfALine) {
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    auto turned = Text(u"see www.example.com", 40, 400);
    turned->RotationAngle = 90;
    e.Add(turned);
    auto runs = Text(u"Latin \u05E9\u05DC\u05D5\u05DD \u03B1\u03B2", 40, 40);
    runs->Font.SetName("DejaVu Sans");
    e.Add(runs);
    e.Add(Text(u"x", 40, 80));
  }));
  const std::string content = file.PageContent(0);
  EXPECT_TRUE(std::regex_search(content, std::regex(R"(\r\n0\.0000 1\.0000 -1\.0000 0\.0000 [0-9.]+ [0-9.]+ Tm \r\n 0 Tw\r\n)")))
      << content;
  EXPECT_TRUE(ObjectsWith(file, "/Subtype/Link").empty());
  std::size_t spacings = 0;
  for (std::size_t at = content.find(" Tc\r\n"); at != std::string::npos; at = content.find(" Tc\r\n", at + 1)) ++spacings;
  EXPECT_EQ(spacings, 3u) << content;  // one a line
  EXPECT_NE(content.find("0.0000 Tc\r\n(x) Tj"), std::string::npos) << content;
}

// Bold or italic text in a face its family has no bold or italic of (WenQuanYi Zen Hei, DejaVu
// Math TeX Gyre: one regular face each) is drawn as the page draws it, its glyphs filled and
// stroked a 24th of the em wide in its own colour, in a text matrix slanted by 12 degrees (also
// where the text is turned); a family with its own bold italic (Liberation Serif), and a font the
// file does not embed, whose reader draws its own face of the name, are drawn plainly.
TEST_F(PdfTextTest, BoldAndItalicOfFacesWithoutThemAreDrawnEmboldenedAndSlanted) {
  const struct {
    const char* name;
    const char* font;
    UnicodeString text;
    platform::TFontStyles style;
    ToxTTFontEmbedding embedding;
    Integer angle;
    const char* drawing;  // the run's text state and matrix, up to the text's position
  } cases[] = {
      {"bold italic CJK", "WenQuanYi Zen Hei", u"\u65E5\u672C", {platform::fsBold, platform::fsItalic}, etfNone, 0,
       "BT\r\n2 Tr\r\n1.0000 0.0000 0.0000 rg\r\n1.0000 0.0000 0.0000 RG 1.0000 w 1 j\r\n/F0 24 Tf\r\n1.0000 0.0000 "
       "0.2100 1.0000 "},
      {"bold CJK", "WenQuanYi Zen Hei", u"\u65E5\u672C", {platform::fsBold}, etfNone, 0,
       "BT\r\n2 Tr\r\n1.0000 0.0000 0.0000 rg\r\n1.0000 0.0000 0.0000 RG 1.0000 w 1 j\r\n/F0 24 Tf\r\n30.0000 "},
      {"turned italic CJK", "WenQuanYi Zen Hei", u"\u65E5\u672C", {platform::fsItalic}, etfNone, 90,
       "BT\r\n0 Tr\r\n1.0000 0.0000 0.0000 rg\r\n/F0 24 Tf\r\n0.0000 1.0000 -1.0000 0.2100 "},
      {"embedded bold Latin", "DejaVu Math TeX Gyre", u"Bold", {platform::fsBold}, etfSubset, 0,
       "BT\r\n2 Tr\r\n1.0000 0.0000 0.0000 rg\r\n1.0000 0.0000 0.0000 RG 1.0000 w 1 j\r\n/F0 24 Tf\r\n30.0000 "},
      {"bold Latin not embedded", "DejaVu Math TeX Gyre", u"Bold", {platform::fsBold}, etfNone, 0,
       "BT\r\n0 Tr\r\n1.0000 0.0000 0.0000 rg\r\n/F0 24 Tf\r\n30.0000 "},
      {"a real bold italic", "Liberation Serif", u"Bold", {platform::fsBold, platform::fsItalic}, etfSubset, 0,
       "BT\r\n0 Tr\r\n1.0000 0.0000 0.0000 rg\r\n/F0 24 Tf\r\n30.0000 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPDFEngine writer;
    writer.SetBackgroundColor(platform::clNone);
    writer.Preferences().EmbedTrueTypeFonts = c.embedding;
    const PdfFile file(writer.Write([&c](TestPDFEngine& e) {
      auto item = Text(c.text, 40, 400);
      item->Font.SetName(c.font);
      item->Font.SetSize(24);
      item->Font.SetStyle(c.style);
      item->Font.SetColor(platform::clRed);
      item->RotationAngle = c.angle;
      e.Add(item);
    }));
    const std::string content = file.PageContent(0);
    EXPECT_NE(content.find(c.drawing), std::string::npos) << content;
  }
}

}  // namespace
}  // namespace ox_pdf_test
