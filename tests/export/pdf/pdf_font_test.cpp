// PDF fonts and the string analysis on the installed Liberation and DejaVu faces: which runs
// are shaped, what each glyph stands for in text extraction, the ToUnicode map, the subset tags,
// font names in the file, and fallback to a font that has the glyphs.
#include <gtest/gtest.h>

#include <map>

#include "export/pdf/map_font.h"
#include "export/pdf/pdf_font.h"
#include "export/pdf/string_analyzer.h"
#include "platform/gdi/font_catalog.h"
#include "platform/rtl/codepage.h"

namespace ox_pdf_test {
namespace {

using namespace ox;

std::unique_ptr<platform::TFont> NewFont(const std::string& name, Integer size = 1000) {
  auto font = std::make_unique<platform::TFont>();
  font->SetName(name);
  font->SetSize(size);
  return font;
}

// One line per run: "visual index: text | shaped | font | glyph count | glyph types".
struct RunLog {
  std::vector<std::string> lines;
  std::vector<std::vector<UnicodeString>> texts;  // per run, what each glyph stands for

  ToxScriptRunCallback Callback() {
    return [this](const UnicodeString& text, Integer index, Integer count, std::unique_ptr<ToxGlyphInfoList>& glyphs,
                  const ToxRunInfo& info, const ToxWordArray& clusters) {
      std::string types;
      if (info.GlyphType.Contains(gdComplex)) types += "C";
      if (info.GlyphType.Contains(gdLigature)) types += "L";
      if (info.GlyphType.Contains(gdRTL)) types += "R";
      const std::size_t n = glyphs ? glyphs->size() : 0;
      lines.push_back(std::to_string(index) + "/" + std::to_string(count) + ": " + platform::UTF16ToUTF8(text) + " | " +
                      (info.ScriptProcessingRequired ? "shaped" : "simple") + " | " + info.MappedFontName + " | " +
                      std::to_string(n) + " | " + types);
      texts.push_back(GlyphTexts(text, clusters, n));
    };
  }
};

std::vector<std::string> Analyze(const UnicodeString& text, TBiDiMode mode, const std::string& font,
                                 RunLog* log = nullptr) {
  static ToxMapFont mapFont;
  RunLog local;
  RunLog& used = log ? *log : local;
  ToxStringAnalyzer().StringAnalyze(text, mode, *NewFont(font), used.Callback(), mapFont);
  return used.lines;
}

TEST(StringAnalysis, LatinLineInALatinFontIsOneSimpleRun) {
  EXPECT_EQ(Analyze(u"Caf\u00E9 au lait", bdLeftToRight, "Liberation Sans"),
            std::vector<std::string>{"0/1: Caf\u00E9 au lait | simple | Liberation Sans | 0 | "});
}

TEST(StringAnalysis, RightToLeftItemShapesEvenLatinText) {
  EXPECT_EQ(Analyze(u"abc", bdRightToLeft, "Liberation Sans"),
            std::vector<std::string>{"0/1: abc | shaped | Liberation Sans | 3 | "});
}

// Runs come in visual order: the Hebrew word of a left-to-right line stands between the Latin
// runs; its glyphs are right to left and each stands for its own character.
TEST(StringAnalysis, MixedLineGivesRunsInVisualOrder) {
  RunLog log;
  EXPECT_EQ(Analyze(u"ab \u05E9\u05DC\u05D5\u05DD cd", bdLeftToRight, "DejaVu Sans", &log),
            (std::vector<std::string>{"0/4: ab  | simple | DejaVu Sans | 0 | ",
                                      "1/4: \u05E9\u05DC\u05D5\u05DD | shaped | DejaVu Sans | 4 | CR",
                                      "2/4:   | simple | DejaVu Sans | 0 | ", "3/4: cd | simple | DejaVu Sans | 0 | "}));
  ASSERT_EQ(log.texts.size(), 4u);
  EXPECT_EQ(log.texts[1], (std::vector<UnicodeString>{u"\u05DD", u"\u05D5", u"\u05DC", u"\u05E9"}));
}

// The lam-alef ligature of Arabic stands for both its characters in extraction.
TEST(StringAnalysis, LigatureGlyphStandsForItsWholeCluster) {
  RunLog log;
  EXPECT_EQ(Analyze(u"\u0633\u0644\u0627\u0645", bdRightToLeft, "DejaVu Sans", &log),
            std::vector<std::string>{"0/1: \u0633\u0644\u0627\u0645 | shaped | DejaVu Sans | 3 | CR"});
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_EQ(log.texts[0], (std::vector<UnicodeString>{u"\u0645", u"\u0644\u0627", u"\u0633"}));
}

// A Chinese character that the Latin font lacks is shaped in an installed font that has it.
TEST(StringAnalysis, MissingGlyphsFallBackToAFontThatHasThem) {
  if (platform::FamilyForCodePages(1u << 18).empty()) GTEST_SKIP() << "no Chinese font installed";
  const std::vector<std::string> runs = Analyze(u"\u4E2D\u6587", bdLeftToRight, "Liberation Sans");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].find("0/1: \u4E2D\u6587 | shaped | "), 0u) << runs[0];
  EXPECT_EQ(runs[0].find("Liberation Sans"), std::string::npos) << runs[0];
  EXPECT_NE(runs[0].find(" | 2 | "), std::string::npos) << runs[0];
}

TEST(GlyphTexts, ClustersGoToTheirFirstGlyph) {
  // "ffi" as one ligature glyph; a character decomposed into two glyphs; right to left.
  EXPECT_EQ(GlyphTexts(u"ffi", {0, 0, 0}, 1), std::vector<UnicodeString>{u"ffi"});
  EXPECT_EQ(GlyphTexts(u"a\u00E9", {0, 1}, 3), (std::vector<UnicodeString>{u"a", u"\u00E9", u""}));
  EXPECT_EQ(GlyphTexts(u"abc", {2, 1, 0}, 3), (std::vector<UnicodeString>{u"c", u"b", u"a"}));
  // A cluster map that names glyphs the list does not have gives those characters no glyph.
  EXPECT_EQ(GlyphTexts(u"ab", {0, 7}, 1), std::vector<UnicodeString>{u"a"});
}

TEST(MapFont, KnownReplacementsAndUnknownNames) {
  ToxMapFont map;
  EXPECT_EQ(map.GetTrueTypeFont(u"x", *NewFont("Courier", 10)).Name(), "Courier New");
  const std::string mapped = map.GetTrueTypeFont(u"plain text", *NewFont("No Such Font Anywhere", 10)).Name();
  EXPECT_FALSE(mapped.empty());
  EXPECT_NE(mapped, "No Such Font Anywhere");
  // A size given as a cell height (negative) becomes the em size without internal leading.
  auto cell = NewFont("Liberation Sans");
  cell->SetHeight(20);
  EXPECT_EQ(map.GetFontSize(*cell), 14);  // (20 - 2) * 72 / 96 = 13.5, to even
}

ToxGlyphInfoList Glyphs(const std::vector<std::pair<std::uint16_t, Integer>>& glyphs) {
  ToxGlyphInfoList list;
  for (const auto& [id, advance] : glyphs) list.emplace_back(id, advance, ToxABC{}, 0, "Liberation Sans");
  return list;
}

TEST(PDFFont, CompositeFontRegistersEachGlyphOnceWithTheTextOfItsFirstUse) {
  ToxPDFFont font(*NewFont("Liberation Sans", 12), 9, true, true, true);
  EXPECT_EQ(font.GetCMap(), "");
  font.AddUsedGlyphs(Glyphs({{3, 1333}, {17, 667}}), {u" ", u"ffi"});
  font.AddUsedGlyphs(Glyphs({{17, 667}, {300, 800}, {4, 0}}), {u"x", u"\u05D0", u""});
  // The font's own advances (hmtx of Liberation Sans), not the placed ones the glyphs came with.
  EXPECT_EQ(font.GetWidthsArray(), "3[278]17[278]300[722]4[278]");
  EXPECT_EQ(font.UsedGlyphs(), (std::vector<std::uint16_t>{3, 4, 17, 300}));
  const std::string cmap = font.GetCMap();
  EXPECT_NE(cmap.find("1 begincodespacerange\r\n<0000><FFFF>\r\nendcodespacerange\r\n3 beginbfchar\r\n"
                      "<0003><0020>\r\n<0011><006600660069>\r\n<012C><05D0>\r\nendbfchar\r\n"),
            std::string::npos)
      << cmap;
  EXPECT_NE(cmap.find("endcmap\r\nCMapName currentdict /CMap defineresource pop\r\nend end"), std::string::npos);
}

TEST(PDFFont, SubsetTagsAreSixCapitalsAndDifferPerSubset) {
  ToxPDFFont a(*NewFont("Liberation Sans", 12), 9, true, true, true);
  ToxPDFFont b(*NewFont("Liberation Sans", 12), 10, true, true, true);
  a.AddUsedGlyphs(Glyphs({{36, 600}}), {u"A"});
  b.AddUsedGlyphs(Glyphs({{37, 600}}), {u"B"});
  const std::string tag = a.SubsetTag(0);
  ASSERT_EQ(tag.size(), 6u);
  for (const char c : tag) EXPECT_TRUE(c >= 'A' && c <= 'Z') << tag;
  EXPECT_NE(tag, b.SubsetTag(0));
  EXPECT_NE(tag, a.SubsetTag(1));
  EXPECT_EQ(tag, a.SubsetTag(0));
}

TEST(PDFFont, MeasuresAndNamesTheFont) {
  auto bold = NewFont("Liberation Serif", 12);
  bold->SetStyle({platform::fsBold, platform::fsItalic});
  const ToxPDFFont font(*bold, 9, false, false, true);
  EXPECT_EQ(font.BaseFont(), "LiberationSerif,BoldItalic");
  EXPECT_EQ(font.FontInfo().FfiType, ftTrueType);
  EXPECT_EQ(font.FontInfo().FfiFlags, 2 + 32 + 64);  // serif, non-symbolic, italic
  EXPECT_EQ(font.FontInfo().Width(u' '), 250);
  EXPECT_EQ(font.FontInfo().Width(u'W'), 889);
  EXPECT_TRUE(font.IsEqual(*bold));
  EXPECT_FALSE(font.IsEqual(*bold, feCID, true));
  const ToxPDFFont symbol(*NewFont("Symbol", 12), 9, false, false, true);
  EXPECT_EQ(symbol.BaseFont(), "Symbol");
}

TEST(PDFFont, SimpleSubsetKeepsTheGlyphsOfItsCharactersButNotTheSpace) {
  ToxPDFFont font(*NewFont("Liberation Sans", 12), 9, false, true, true);
  font.AddUsedCharacters(u"AB A \u00E9");
  // Liberation Sans: A 36, B 37, e-acute 171.
  EXPECT_EQ(font.UsedGlyphs(), (std::vector<std::uint16_t>{36, 37, 171}));
  bool isSubset = false;
  const std::string program = font.GetFontFile2Subset(&isSubset);
  EXPECT_TRUE(isSubset);
  EXPECT_LT(program.size(), font.GetFontFile2().size());
}

TEST(PDFFont, EscapeNameLeavesNoDelimiterInAName) {
  const std::map<std::string, std::string> cases = {
      {"Arial", "Arial"},
      {"A(b)c", "A#28b#29c"},
      {"x/y%z", "x#2Fy#25z"},
      {"a#b", "a#23b"},
      {"sp ace", "sp#20ace"},
      {"<[{}]>", "#3C#5B#7B#7D#5D#3E"},
      {"\xC3\xA9", "#C3#A9"},
  };
  for (const auto& [name, escaped] : cases) EXPECT_EQ(EscapeName(name), escaped) << name;
}

}  // namespace
}  // namespace ox_pdf_test
