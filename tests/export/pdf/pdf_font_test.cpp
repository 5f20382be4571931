// PDF fonts and the string analysis on the installed Liberation and DejaVu faces: which runs
// are shaped, what each glyph stands for in text extraction, the ToUnicode map, the subset tags,
// font names in the file, and fallback to a font that has the glyphs.
#include <gtest/gtest.h>

#include <map>

#include "export/pdf/map_font.h"
#include "export/pdf/pdf_actual_text.h"
#include "export/pdf/pdf_font.h"
#include "export/pdf/string_analyzer.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_object.h"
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
      texts.push_back(GlyphTexts(text, clusters, n, info.GlyphType.Contains(gdRTL)));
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

// Itemizers that fail: one that always asks for more room, as the bidi step's failure once did,
// and one that reports a failure.
int itemizerCalls = 0;
platform::HRESULT AlwaysWantingMoreRoom(const char16_t*, int, int, const platform::SCRIPT_CONTROL*,
                                        const platform::SCRIPT_STATE*, platform::SCRIPT_ITEM*, int*) {
  ++itemizerCalls;
  return platform::E_OUTOFMEMORY;
}
platform::HRESULT AlwaysFailing(const char16_t*, int, int, const platform::SCRIPT_CONTROL*,
                                const platform::SCRIPT_STATE*, platform::SCRIPT_ITEM*, int*) {
  ++itemizerCalls;
  return platform::E_FAIL;
}

// A line that cannot be itemized is asked about a bounded number of times (the room grows to
// one item per character and no further) and is then analysed as one item of its direction, so
// its text is still written.
TEST(StringAnalysis, ALineThatCannotBeItemizedIsOneItemOfItsDirection) {
  ToxMapFont mapFont;
  for (const auto itemizer : {AlwaysWantingMoreRoom, AlwaysFailing}) {
    itemizerCalls = 0;
    RunLog log;
    ToxStringAnalyzer(itemizer).StringAnalyze(u"\u05E9\u05DC\u05D5\u05DD abc", bdRightToLeft, *NewFont("DejaVu Sans"),
                                              log.Callback(), mapFont);
    EXPECT_LE(itemizerCalls, 4);  // room for 2, 4, 8 and 9 items
    EXPECT_GE(itemizerCalls, 1);
    EXPECT_EQ(log.lines, std::vector<std::string>{"0/1: \u05E9\u05DC\u05D5\u05DD abc | shaped | DejaVu Sans | 8 | CR"});
  }
}

// A letter under 70,000 marks is a run of more glyphs than 16 bits count: the letter after it
// still stands for itself, at its own glyph.
TEST(StringAnalysis, ARunOfMoreGlyphsThan16BitsCountKeepsItsClusters) {
  UnicodeString text = u"q";  // no letter of its own with the mark
  text.append(70000, u'\u0301');
  text += u"b";
  RunLog log;
  Analyze(text, bdLeftToRight, "Liberation Sans", &log);
  ASSERT_EQ(log.texts.size(), 1u);
  const std::vector<UnicodeString>& texts = log.texts[0];
  ASSERT_EQ(texts.size(), text.size());
  EXPECT_EQ(texts.front(), u"q");
  EXPECT_EQ(texts[70000], u"\u0301");
  EXPECT_EQ(texts.back(), u"b");
}

TEST(GlyphTexts, EachGlyphItsOwnCharacterAndLigaturesTheirWholeCluster) {
  struct Case {
    const char* name;
    UnicodeString text;
    ToxWordArray clusters;
    std::size_t glyphs;
    bool rtl;
    std::vector<UnicodeString> expected;
  };
  const Case cases[] = {
      {"ligature", u"ffi", {0, 0, 0}, 1, false, {u"ffi"}},
      {"a character in two glyphs", u"a\u00E9", {0, 1}, 3, false, {u"a", u"\u00E9", u""}},
      {"right to left", u"abc", {2, 1, 0}, 3, true, {u"c", u"b", u"a"}},
      {"a cluster naming no glyph of the list", u"ab", {0, 7}, 1, false, {u"a"}},
      // A letter and its mark: each glyph its own character, also when the base is used bare.
      {"mark", u"Ka\u0331 a", {0, 1, 1, 3, 4}, 5, false, {u"K", u"a", u"\u0331", u" ", u"a"}},
      // Right to left the mark stands left of its base, the base (the cluster's first glyph in
      // logical order) on the right.
      {"right-to-left mark", u"\u0628\u0650\u0633", {2, 2, 0}, 3, true, {u"\u0633", u"\u0650", u"\u0628"}},
      // A letter with two marks drawn in two glyphs (the point inside the letter's glyph) is a
      // ligature: its first glyph in logical order stands for all three.
      {"pointed letter", u"\u05E9\u05B8\u05C1", {1, 1, 1}, 2, true, {u"", u"\u05E9\u05B8\u05C1"}},
      // A character beyond the Basic Multilingual Plane is one character of two units.
      {"surrogate pair with a mark", u"\U0001D49C\u0331", {0, 0, 0}, 2, false, {u"\U0001D49C", u"\u0331"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GlyphTexts(c.text, c.clusters, c.glyphs, c.rtl), c.expected) << c.name;
}

// A letter under more marks than a ToUnicode entry holds (one cluster of 1 + 600 characters) is
// read in pieces within the limit, in text order: each glyph its own character, the letter's
// glyph the letter and the mark it is drawn composed with; glyphs beyond the characters stand
// for nothing, and a single glyph keeps its whole text (which the writer gives in a span).
TEST(GlyphTexts, AClusterLongerThanAMapEntryIsReadGlyphByGlyphInTextOrder) {
  const std::size_t marks = 600;
  UnicodeString text = u"e";
  for (std::size_t m = 0; m < marks; ++m) text += static_cast<char16_t>(0x0300 + m % 0x70);
  const UnicodeString lastMark = text.substr(marks, 1);
  const ToxWordArray oneCluster(text.size(), 0);
  const auto expectPieces = [&](std::size_t glyphs, bool rtl) {
    SCOPED_TRACE(std::to_string(glyphs) + " glyphs" + (rtl ? ", right to left" : ""));
    // Right to left the cluster map names the cluster's rightmost glyph.
    const ToxWordArray clusters(text.size(), rtl ? static_cast<std::uint32_t>(glyphs - 1) : 0);
    std::vector<UnicodeString> texts = GlyphTexts(text, clusters, glyphs, rtl);
    texts.resize(glyphs);
    UnicodeString read;
    for (std::size_t k = 0; k < glyphs; ++k) {
      const UnicodeString& t = texts[rtl ? glyphs - 1 - k : k];
      EXPECT_LE(t.size(), kMaxGlyphTextUnits) << k;
      read += t;
    }
    EXPECT_EQ(read, text);
    return texts;
  };
  const std::vector<UnicodeString> composed = expectPieces(marks, false);
  EXPECT_EQ(composed[0], u"e\u0300");
  EXPECT_EQ(composed[1], u"\u0301");
  EXPECT_EQ(composed[marks - 1], lastMark);
  EXPECT_EQ(expectPieces(marks, true)[marks - 1], u"e\u0300");
  const std::vector<UnicodeString> apart = expectPieces(marks + 1, false);
  EXPECT_EQ(apart[0], u"e");
  EXPECT_EQ(apart[marks], lastMark);
  const std::vector<UnicodeString> moreGlyphs = expectPieces(marks + 5, false);
  EXPECT_EQ(moreGlyphs[marks], lastMark);
  EXPECT_EQ(moreGlyphs[marks + 1], u"");
  // Three glyphs for 601 characters: two of the limit and the rest on the last.
  const std::vector<UnicodeString> few = GlyphTexts(text, oneCluster, 3, false);
  EXPECT_EQ(few[0].size(), kMaxGlyphTextUnits);
  EXPECT_EQ(few[1].size(), kMaxGlyphTextUnits);
  EXPECT_EQ(few[0] + few[1] + few[2], text);
  EXPECT_EQ(GlyphTexts(text, oneCluster, 1, false), std::vector<UnicodeString>{text});
  // Clusters within the limit are read as before.
  const std::size_t within = kMaxGlyphTextUnits;
  EXPECT_EQ(GlyphTexts(text.substr(0, within), ToxWordArray(within, 0), within - 1, false)[0], text.substr(0, within));
}

TEST(MapFont, KnownReplacementsAndUnknownNames) {
  ToxMapFont map;
  EXPECT_EQ(map.GetTrueTypeFont(u"x", *NewFont("Courier", 10)).Name(), "Courier New");
  const std::string mapped = map.GetTrueTypeFont(u"plain text", *NewFont("No Such Font Anywhere", 10)).Name();
  EXPECT_FALSE(mapped.empty());
  EXPECT_NE(mapped, "No Such Font Anywhere");
  // A face that is not installed, on a line of Latin and Cyrillic, becomes the face the page
  // draws it with (not a face of the East Asian code pages that Cyrillic shares).
  for (const char* missing : {"Book Antiqua", "Garamond"}) {
    auto font = NewFont(missing, 10);
    const std::string drawn = platform::UTF16ToUTF8(platform::FindFontObject(font->Handle())->Typeface());
    EXPECT_EQ(map.GetTrueTypeFont(u"Book Antiqua: Hello \u041F\u0440\u0438\u0432\u0435\u0442 world", *font).Name(),
              drawn)
        << missing;
  }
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

// A glyph copies as the text of its first use; a later use that stands for other text (the
// missing glyph for another character, a base letter given its mark) gets a span of its own, made
// of whole clusters and shared by neighbouring ones.
TEST(ActualText, SpansCoverTheClustersThatCopyOtherwise) {
  ToxPDFFont font(*NewFont("Liberation Sans", 12), 9, true, true, true);
  font.AddUsedGlyphs(Glyphs({{0, 600}, {68, 556}, {3, 278}}), {u"\u0E01", u"a", u" "});
  const auto dump = [&](const ToxGlyphInfoList& glyphs, const std::vector<UnicodeString>& texts,
                        const ToxWordArray& clusters) {
    font.AddUsedGlyphs(glyphs, texts);
    std::string text;
    for (const ToxShowSegment& s :
         ShowSegments(glyphs, texts, GlyphClusters(clusters, clusters.size(), glyphs.size(), false), font))
      text += "[" + std::to_string(s.FirstGlyph) + "," + std::to_string(s.EndGlyph) + ")" +
              (s.NeedsActualText ? " " + platform::UTF16ToUTF8(s.Text) : "") + ";";
    return text;
  };
  EXPECT_EQ(dump(Glyphs({{0, 600}, {3, 278}, {0, 600}, {0, 600}, {3, 278}, {68, 556}}),
                 {u"\u0E01", u" ", u"\u0E02", u"\u0915", u" ", u"a"}, {0, 1, 2, 3, 4, 5}),
            "[0,2);[2,4) \u0E02\u0915;[4,6);");
  // "a" and a mark the font draws as a glyph of its own, then the letter again as first used.
  EXPECT_EQ(dump(Glyphs({{68, 556}, {700, 0}, {3, 278}, {68, 556}}), {u"a", u"\u0331", u" ", u"a"}, {0, 0, 2, 3}),
            "[0,4);");
  // The same glyphs as one ligature-like cluster: the mark's glyph now stands for nothing.
  EXPECT_EQ(dump(Glyphs({{68, 556}, {700, 0}}), {u"a\u0331", u""}, {0, 0}), "[0,2) a\u0331;");
  EXPECT_EQ(ActualTextSpanStart(u"\u0E02\U0001D11E"), "/Span<</ActualText<FEFF0E02D834DD1E>>>BDC ");
}

// A glyph standing for more text than a ToUnicode entry holds: its entry keeps what fits, not
// parting a surrogate pair, and its uses are written in a span of their whole text.
TEST(ActualText, AGlyphOfTextLongerThanAMapEntryIsReadThroughASpan) {
  ToxPDFFont font(*NewFont("Liberation Sans", 12), 9, true, true, true);
  UnicodeString longText = u"e";
  std::string entry = "<0044><0065";
  for (std::size_t m = 0; m + 2 < kMaxGlyphTextUnits; ++m) longText += u"\u0300", entry += "0300";
  longText += u"\U0001D11E\u0301";  // the pair would take the last unit of the entry and one more
  const ToxGlyphInfoList glyphs = Glyphs({{68, 556}, {3, 278}});
  const std::vector<UnicodeString> texts = {longText, u" "};
  font.AddUsedGlyphs(glyphs, texts);
  const std::string cmap = font.GetCMap();
  EXPECT_NE(cmap.find(entry + ">\r\n"), std::string::npos) << cmap;
  std::string segments;
  for (const ToxShowSegment& s : ShowSegments(glyphs, texts, GlyphClusters({0, 1}, 2, 2, false), font))
    segments += "[" + std::to_string(s.FirstGlyph) + "," + std::to_string(s.EndGlyph) + ")" +
                (s.NeedsActualText ? " " + std::to_string(s.Text.size()) : "") + ";";
  EXPECT_EQ(segments, "[0,1) " + std::to_string(longText.size()) + ";[1,2);");
}

// A letter under 40,000 marks: where its glyphs stand does not tell their order, so the cluster is
// read through spans of its text in order, cut between its pieces where a span would pass the
// longest string readers take.
TEST(ActualText, TheMarksOfOneLetterAreReadInSpansOfTheirOrder) {
  ToxPDFFont font(*NewFont("Liberation Sans", 12), 9, true, true, true);
  const std::size_t marks = 40000;
  UnicodeString text = u"e";
  std::vector<std::pair<std::uint16_t, Integer>> ids = {{68, 556}};  // the letter composed with the first mark
  for (std::size_t m = 0; m < marks; ++m) {
    text += static_cast<char16_t>(0x0300 + m % 0x70);
    if (m > 0) ids.emplace_back(static_cast<std::uint16_t>(700 + m % 0x70), 0);
  }
  const ToxGlyphInfoList glyphs = Glyphs(ids);
  const ToxWordArray clusters(text.size(), 0);
  const std::vector<UnicodeString> texts = GlyphTexts(text, clusters, glyphs.size(), false);
  font.AddUsedGlyphs(glyphs, texts);
  const std::vector<ToxShowSegment> segments =
      ShowSegments(glyphs, texts, TextClusters(text, clusters, glyphs.size(), false), font);
  ASSERT_EQ(segments.size(), 3u);
  UnicodeString read;
  std::size_t next = 0;
  for (const ToxShowSegment& s : segments) {
    EXPECT_TRUE(s.NeedsActualText);
    EXPECT_LE(s.Text.size(), kMaxActualTextUnits);
    EXPECT_EQ(s.FirstGlyph, next);
    next = s.EndGlyph;
    read += s.Text;
  }
  EXPECT_EQ(next, glyphs.size());
  EXPECT_TRUE(read == text);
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
