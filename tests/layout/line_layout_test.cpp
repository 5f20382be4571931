// Line layout with a fixed-advance fake font: where lines break, what happens to spaces at
// wraps, words running across items, long words, non-text items and paragraph starts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/styles/list_styles.h"
#include "model/items/list_marker_items.h"
#include "model/items/tab_items.h"
#include "platform/graphics/image_list.h"
#include "tests/layout/line_layout_test_support.h"
#include "tests/layout/thai_words.h"

namespace zt::fmt_test {
namespace {

using Lines = std::vector<std::string>;

struct TBreakCase {
  const char* name;
  bool trim;
  Integer width;
  std::vector<std::pair<std::u16string, bool>> items;  // text, starts a paragraph
  Lines expected;
};

class LineBreaking : public ::testing::TestWithParam<TBreakCase> {};

TEST_P(LineBreaking, LinesOfPieces) {
  const TBreakCase& c = GetParam();
  TLayDoc doc;
  if (c.trim) doc.flags.Include(ztflTrim);
  doc.textWidth = c.width;
  doc.options |= ztoClientTextWidth;  // the text width stays put; too-long words are cut
  for (const auto& [text, para] : c.items) para ? doc.Text(text) : doc.Cont(text);
  doc.Format();
  EXPECT_EQ(doc.Lines(), c.expected);
  EXPECT_TRUE(doc.IsFormatted());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaking,
    ::testing::Values(
        TBreakCase{"AllFits", true, 100, {{u"aaa bbb", true}}, {"aaa bbb"}},
        TBreakCase{"BreakAtSpaceTrimmed", true, 100, {{u"aaa bbb ccc", true}}, {"aaa bbb", "ccc"}},
        TBreakCase{"BreakAtSpaceKept", false, 100, {{u"aaa bbb ccc", true}}, {"aaa bbb ", "ccc"}},
        TBreakCase{"ThreeLettersTrimmed", true, 50, {{u"abc def", true}}, {"abc", "def"}},
        TBreakCase{"ThreeLettersKept", false, 50, {{u"abc def", true}}, {"abc ", "def"}},
        // The space right after the fitting part is dropped at the wrap.
        TBreakCase{"SpaceAtFitDropped", true, 30, {{u"abc def", true}}, {"abc", "def"}},
        TBreakCase{"LongWordSplit", true, 100, {{u"abcdefghijklmnopqrstuvwxy", true}},
                   {"abcdefghij", "klmnopqrst", "uvwxy"}},
        TBreakCase{"LongWordAfterShort", true, 100, {{u"ab cdefghijklmn", true}}, {"ab", "cdefghijkl", "mn"}},
        // "abcd" continues in the next item: the break happens before it, inside item 0.
        TBreakCase{"WordAcrossItems", true, 100, {{u"xxxx abcd", true}, {u"efgh", false}}, {"xxxx", "abcd|efgh"}},
        // No break opportunity: the first item stays whole, the second is split.
        TBreakCase{"WordAcrossItemsSplit", true, 100, {{u"abcdefgh", true}, {u"ijkl", false}}, {"abcdefgh|ij", "kl"}},
        // A new word in the next item moves to the next line alone; the space at the end of a
        // piece that starts its line stays.
        TBreakCase{"NextItemNewWord", true, 100, {{u"abcdefgh ", true}, {u"ijkl", false}}, {"abcdefgh ", "ijkl"}},
        TBreakCase{"NextItemDropsSpace", true, 100, {{u"ab", true}, {u"cdefgh ", false}, {u"ijkl", false}},
                   {"ab|cdefgh", "ijkl"}},
        TBreakCase{"ParagraphsAndEmpty", true, 100, {{u"aaa", true}, {u"", true}, {u"bbb", true}},
                   {"aaa", "", "bbb"}},
        TBreakCase{"TrailingSpacesOfLastLine", false, 100, {{u"aa  ", true}}, {"aa  "}},
        TBreakCase{"ManySpacesAtWrap", true, 50, {{u"abcd   efg", true}}, {"abcd", "  efg"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineLayout, PositionsAndDocumentHeight) {
  TLayDoc doc;
  doc.flags.Include(ztflTrim);
  doc.Text(u"aaa bbb ccc");
  doc.Cont(u"dd", 1);  // twice as wide, same line
  doc.Format();
  ASSERT_EQ(doc.Lines(), (Lines{"aaa bbb", "ccc|dd"}));
  const TZTDrawLines& d = doc.DrawItems;
  // Top margin 7, ascent 8, descent 2; left margin 5.
  EXPECT_EQ(d[0]->Left, 5);
  EXPECT_EQ(d[0]->Top, 7);
  EXPECT_EQ(d[0]->Width, 70);
  EXPECT_TRUE(d[0]->FromNewPara);
  EXPECT_EQ(d[1]->Top, 17);
  EXPECT_FALSE(d[1]->FromNewPara);
  EXPECT_EQ(d[2]->Left, 35);
  EXPECT_EQ(d[2]->Width, 40);
  EXPECT_EQ(d[2]->Offs, 1);
  EXPECT_EQ(doc.DocumentHeight, 8 + 27);
  EXPECT_EQ(doc.GetItem(0)->DrawItemNo, 0);
  EXPECT_EQ(doc.GetItem(1)->DrawItemNo, 2);
}

TEST(LineLayout, EmptyDocumentAndEmptyParagraph) {
  TLayDoc doc;
  doc.Format();
  EXPECT_EQ(doc.DrawItems.Count(), 0);
  EXPECT_EQ(doc.DocumentHeight, 15);
  doc.Text(u"");
  doc.Format();
  ASSERT_EQ(doc.DrawItems.Count(), 1);
  EXPECT_EQ(doc.DrawItems[0]->Width, 0);
  EXPECT_EQ(doc.DrawItems[0]->Height, 10);
  EXPECT_EQ(doc.DrawItems[0]->Offs, 1);
  EXPECT_EQ(doc.DrawItems[0]->Length, 0);
}

TEST(LineLayout, NonTextItemsInLines) {
  TLayDoc doc;
  doc.flags.Include(ztflTrim);
  doc.Text(u"aaaa");
  doc.AddItem(u"", std::make_unique<TBoxStub>(&doc, 30, 20));  // 1: picture on the line
  doc.Cont(u"bbbb");                                           // wraps: 40 + 30 + 40 > 100
  doc.AddItem(u"", std::make_unique<TRuleStub>(&doc));        // 3: full-line item
  doc.Cont(u"cc");
  doc.Cont(u"dd");
  doc.GetItem(5)->SetBR(true);
  doc.Format();
  EXPECT_EQ(doc.Lines(), (Lines{"aaaa|#1", "bbbb", "#3", "cc", "dd"}));
  const TZTDrawLines& d = doc.DrawItems;
  // The picture (20 high, on the baseline) raises the line: text moves down.
  EXPECT_EQ(d[1]->Top, 7);
  EXPECT_EQ(d[0]->Top, 7 + 20 - 8);
  EXPECT_EQ(d[1]->Left, 45);
  EXPECT_EQ(d[3]->Height, 3);
  EXPECT_EQ(d[3]->Top, d[2]->Top + 10);
  EXPECT_EQ(d[4]->Top, d[3]->Top + 3);
}

TEST(LineLayout, TabTakesWidthToNextStop) {
  TLayDoc doc;
  doc.textWidth = 400;
  doc.Text(u"ab");
  auto tab = std::make_unique<TZTTabItemInfo>(&doc);
  tab->ParaNo = -1;
  doc.AddItem(u"", std::move(tab));
  doc.Cont(u"cd");
  doc.Format();
  ASSERT_EQ(doc.Lines(), (Lines{"ab|#1|cd"}));
  const TZTDrawLines& d = doc.DrawItems;
  EXPECT_EQ(d[1]->Left, 25);
  EXPECT_GT(d[1]->Width, 0);
  EXPECT_EQ(d[2]->Left, d[1]->Left + d[1]->Width);
}

TEST(LineLayout, TextAfterMarkerStaysOnItsLine) {
  TLayDoc doc;
  auto marker = std::make_unique<TBoxStub>(&doc, 95, 10);
  marker->StyleNo = ztsnListMarker;
  doc.AddItem(u"", std::move(marker));
  doc.Cont(u"abcd");
  doc.Format();
  EXPECT_EQ(doc.Lines(), (Lines{"#0|a", "bcd"}));
}

// What follows a list marker: its tab takes the text to the level's indent, or to the next tab
// stop (the paragraph's, else a default one every 48 pixels from the margin) when the marker
// reaches the indent; after a space or nothing the text follows the marker.
TEST(LineLayout, TheTextAfterAListMarker) {
  struct Case {
    const char* name;
    TZTMarkerFollow follow;
    Integer markerWidth, indent, paraTab;
    Integer textLeft;  // the margin is 5
  } cases[] = {
      {"a tab within the indent", ztmfTab, 30, 40, 0, 5 + 40},
      {"a tab past the indent: the next default stop", ztmfTab, 30, 20, 0, 5 + 48},
      {"a tab ending at the indent", ztmfTab, 20, 20, 0, 5 + 48},
      {"a tab ending at a default stop: the stop after it", ztmfTab, 48, 20, 0, 5 + 96},
      {"a tab past the indent: the paragraph's stop", ztmfTab, 30, 20, 40, 5 + 40},
      {"nothing", ztmfNothing, 30, 40, 0, 5 + 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLayDoc doc;
    doc.textWidth = 400;
    TZTListLevel* level = doc.sheet.ListStyles()->Add()->Levels().Add();
    platform::TCustomImageList images(c.markerWidth, 10);
    level->SetListType(ztlstImageList);
    level->SetImageList(&images);
    level->SetLeftIndent(c.indent);
    level->SetFirstIndent(0);
    level->SetMarkerFollow(c.follow);
    if (c.paraTab > 0) doc.sheet.ParaStyles()->Items(0)->Tabs()->Add()->SetPosition(c.paraTab);
    doc.AddItem(u"", std::make_unique<TZTMarkerItemInfo>(&doc, 0, 0, 0, false));
    doc.Cont(u"ab");
    doc.Format();
    ASSERT_EQ(doc.Lines(), (Lines{"#0|ab"}));
    const TZTDrawLines& d = doc.DrawItems;
    EXPECT_EQ(d[0]->Left, 5);
    EXPECT_EQ(d[0]->Width, c.textLeft - 5);
    EXPECT_EQ(d[1]->Left, c.textLeft);
  }
}

TEST(LineLayout, MaxLengthLimitsLineCharacters) {
  TLayDoc doc;
  doc.textWidth = 1000;
  doc.maxLength = 10;
  doc.Text(u"abcdefghijklmnopqrstuvwxy");
  doc.Format();
  EXPECT_EQ(doc.Lines(), (Lines{"abcdefghij", "klmnopqrst", "uvwxy"}));
}

TEST(LineLayout, ExactLineHeight) {
  TLayDoc doc;
  TParaInfo* p = doc.sheet.ParaStyles()->Items(0);
  p->SetLineSpacingType(ztlsLineHeightExact);
  p->SetLineSpacing(20);
  doc.Text(u"aaa bbb ccc ddd");
  doc.Cont(u"e", 1);
  doc.Format();
  ASSERT_EQ(doc.Lines().size(), 2u);
  EXPECT_EQ(doc.DrawItems[1]->Top - doc.DrawItems[0]->Top, 20);
  // 16 above the baseline, 4 below, whatever the font: ascent 8 puts the text 8 lower.
  EXPECT_EQ(doc.DrawItems[0]->Top, 7 + 16 - 8);
  EXPECT_EQ(doc.DocumentHeight, 7 + 40 + 8);
}

TEST(LineLayout, NoWrapKeepsTheLine) {
  TLayDoc doc;
  TZTParaOptions o;
  o.Include(ztpaoNoWrap);
  doc.sheet.ParaStyles()->Items(0)->SetOptions(o);
  doc.Text(u"aaa bbb ccc ddd");
  doc.Format();
  EXPECT_EQ(doc.Lines(), (Lines{"aaa bbb ccc ddd"}));
}

TEST(LineLayout, MeasuresOncePerRun) {
  TLayDoc doc;
  doc.flags.Include(ztflTrim);
  doc.textWidth = 300;
  std::u16string para;
  for (int i = 0; i < 200; ++i) para += u"word ";
  for (int i = 0; i < 50; ++i) doc.Text(para, i % 2);
  doc.Format();
  EXPECT_EQ(doc.measurer.advanceCalls, 2 * 50);  // the minimal width, then the lines
  // 6 words a line in style 0 (34 lines), 3 in the double-width style 1 (67 lines).
  EXPECT_EQ(doc.DrawItems.Count(), 25 * 34 + 25 * 67);
}

}  // namespace
}  // namespace zt::fmt_test

namespace zt::fmt_test {
namespace {

// One paragraph of a million characters: the work per line must not depend on the item length.
TEST(LineLayout, LongParagraphIsLinear) {
  TLayDoc doc;
  doc.flags.Include(ztflTrim);
  doc.textWidth = 300;
  std::u16string text;
  text.reserve(1000000);
  while (text.size() < 1000000) text += u"word ";
  doc.Text(text);
  doc.Format();
  EXPECT_EQ(doc.DrawItems.Count(), 200000 / 6 + 1);
  EXPECT_EQ(doc.measurer.advanceCalls, 2);
}

// A paragraph whose width passes the 32-bit range (a million pixels a character: 3,000
// characters; a run of millions of characters on the screen) breaks as the same text does at ten
// pixels a character, to its last word.
TEST(LineLayout, ParagraphWiderThanTheIntegerRange) {
  const auto linesAt = [](Integer unit) {
    TLayDoc doc;
    doc.flags.Include(ztflTrim);
    doc.measurer.unit = unit;
    doc.textWidth = 30 * unit;
    std::u16string text;
    while (text.size() < 3000) text += u"word ";
    doc.Text(text + u"last");
    doc.Format();
    return doc.Lines();
  };
  const Lines lines = linesAt(1000000);
  ASSERT_EQ(lines.size(), 3000u / 5 / 6 + 1);
  EXPECT_EQ(lines.back(), "last");
  EXPECT_EQ(lines, linesAt(10));
}

// A word too long for its line is cut between characters as a reader sees them: a base keeps
// its combining marks, a pair its halves, a flag or a joined emoji sequence stays whole, a
// Hangul syllable of jamo too. Pieces are given as their lengths in UTF-16 units, line by line.
TEST(LineLayout, ForcedSplitsKeepCharactersWhole) {
  struct TCase {
    const char* what;
    std::u16string text;
    Integer width;
    TZTLineWrapMode mode;
    std::vector<Integer> lengths;
  };
  const TCase cases[] = {
      {"marks stay with their base", u"a\u0301b\u0301c\u0301d\u0301", 35, ztWrapNormal, {2, 2, 2, 2}},
      {"a line narrower than a character takes it whole", u"e\u0301\u0302x", 5, ztWrapNormal, {3, 1}},
      {"surrogate pairs", u"\U0001F600\U0001F600\U0001F600", 30, ztWrapNormal, {2, 2, 2}},
      {"flags", u"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", 50, ztWrapNormal, {4, 4}},
      {"joined emoji at a line start", u"\U0001F469\u200D\U0001F4BBab", 5, ztWrapNormal, {5, 1, 1}},
      {"jamo of one syllable", u"\u1100\u1161\u11A8\u1100\u1161", 25, ztWrapNormal, {3, 2}},
      {"wrapping anywhere", u"ab\u0301cd", 25, ztWrapAnywhere, {1, 2, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TLayDoc doc;
    doc.flags.Include(ztflTrim);
    doc.sheet.SetLineWrapMode(c.mode);
    doc.textWidth = c.width;
    doc.options |= ztoClientTextWidth;  // the text width stays put
    doc.Text(c.text);
    doc.Format();
    std::vector<Integer> lengths;
    for (Integer i = 0; i < doc.DrawItems.Count(); ++i) {
      EXPECT_TRUE(doc.DrawItems[i]->FromNewLine);
      lengths.push_back(doc.DrawItems[i]->Length);
    }
    EXPECT_EQ(lengths, c.lengths);
  }
}

// Where a run of one style meets a run of another, a line may break as it would inside one
// run: between ideographs and digits, not before a closing mark or inside a Latin word.
TEST(LineLayout, BreaksBetweenRunsFollowTheLineBreakingRules) {
  struct TRun {
    std::u16string text;
    Integer styleNo;  // style 1 is twice as wide as style 0
  };
  struct TCase {
    const char* what;
    std::vector<TRun> runs;
    std::vector<std::vector<Integer>> lines;  // each line's pieces by length
  };
  const std::u16string ideographs(12, u'\u4E00');
  const TCase cases[] = {
      {"an ideograph before a digit in another style stays on its line",
       {{ideographs, 0}, {u"9", 1}, {std::u16string(8, u'\u4E01'), 0}},
       {{10}, {2, 1, 6}, {2}}},
      {"a digit run between ideographs",
       {{std::u16string(9, u'\u4E00'), 0}, {u"42", 0}, {ideographs, 1}},
       {{9}, {2, 4}, {5}, {3}}},
      {"an ideograph goes with the closing mark after it",
       {{std::u16string(10, u'\u4E00'), 0}, {u"\u3002\u4E01\u4E01", 1}},
       {{9}, {1, 3}}},
      {"a Latin word and the digit after it stay together",
       {{u"xxxxx abc", 0}, {u"9", 1}},
       {{5}, {3, 1}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TLayDoc doc;
    doc.flags.Include(ztflTrim);
    doc.options |= ztoClientTextWidth;  // the text width stays put
    for (std::size_t i = 0; i < c.runs.size(); ++i)
      i == 0 ? doc.Text(c.runs[i].text, c.runs[i].styleNo) : doc.Cont(c.runs[i].text, c.runs[i].styleNo);
    doc.Format();
    std::vector<std::vector<Integer>> lines;
    for (Integer i = 0; i < doc.DrawItems.Count(); ++i) {
      if (doc.DrawItems[i]->FromNewLine || lines.empty()) lines.emplace_back();
      lines.back().push_back(doc.DrawItems[i]->Length);
    }
    EXPECT_EQ(lines, c.lines);
  }
}

// A word made of many runs (each letter coloured, a letter in bold now and then) fills its lines
// as the same word in one run does: it moves to a new line when a break before it allows, and is
// then cut where the line is full, not laid out a run a line. Runs are cut inside the words,
// each space going with the letters before it.
TEST(LineLayout, WordsOfManyRunsFillTheirLinesAsOneRun) {
  const std::u16string texts[] = {
      u"abcdefghijklmnopqrstuvwxy",
      u"Start abcdefghijklmnopqrstuvwxyz0123",
      u"ab cd efghijklmnopqrstuvw xyz",
      u"xxxx abcdefgh ijklmnopqrstuvwxyz abc",
      u"a-b-c-d-e-f-g-h-i-j-k-l-m-n",
  };
  const auto linesOf = [](const std::u16string& text, std::size_t runLength) {
    TLayDoc doc;
    doc.flags.Include(ztflTrim);
    doc.options |= ztoClientTextWidth;  // the text width stays put
    std::vector<std::u16string> runs;
    for (std::size_t at = 0; at < text.size(); at += runLength) {
      std::u16string run = text.substr(at, runLength);
      while (at + run.size() < text.size() && text[at + run.size()] == u' ') run += text[at + run.size()];
      at += run.size() - std::min(run.size(), runLength);
      runs.push_back(run);
    }
    for (std::size_t i = 0; i < runs.size(); ++i) i == 0 ? doc.Text(runs[i]) : doc.Cont(runs[i]);
    doc.Format();
    Lines lines = doc.Lines();
    for (std::string& line : lines) std::erase(line, '|');
    return lines;
  };
  for (const std::u16string& text : texts) {
    const Lines oneRun = linesOf(text, text.size());
    for (const std::size_t runLength : {1, 2, 3, 7}) {
      SCOPED_TRACE(std::string(text.begin(), text.end()) + " in runs of " + std::to_string(runLength));
      EXPECT_EQ(linesOf(text, runLength), oneRun);
    }
  }
}

// A word of 20,000 one-letter runs: each run is measured a bounded number of times, not once
// for every run before it on its line or in its word.
TEST(LineLayout, WordOfManyRunsIsLinear) {
  TLayDoc doc;
  doc.flags.Include(ztflTrim);
  doc.options |= ztoClientTextWidth;
  constexpr Integer kRuns = 20000;
  for (Integer i = 0; i < kRuns; ++i) {
    const std::u16string letter(1, static_cast<char16_t>(u'a' + i % 26));
    i == 0 ? doc.Text(letter) : doc.Cont(letter);
  }
  doc.Format();
  EXPECT_EQ(doc.Lines().size(), static_cast<std::size_t>(kRuns / 10));
  EXPECT_LE(doc.measurer.advanceCalls, 3 * kRuns);
}

// The text of each line, its pieces joined.
std::vector<std::u16string> LineTexts(TLayDoc& doc) {
  std::vector<std::u16string> lines;
  for (Integer i = 0; i < doc.DrawItems.Count(); ++i) {
    const TZTDrawLineInfo* d = doc.DrawItems[i];
    if (d->FromNewLine || lines.empty()) lines.emplace_back();
    lines.back() += doc.GetItemTextW(d->ItemNo).substr(d->Offs - 1, d->Length);
  }
  return lines;
}

// Thai is written without spaces between words: its lines break between the words a dictionary
// finds, never inside one (ดื่ม stays whole) nor before a vowel sign or tone mark. The sentence
// twice, its words น้ำ ที่ นี่ ดื่ม ได้ ไหม คุณ จะ ไป ที่ไหน พรุ่ง นี้ (3 3 3 4 3 3 3 2 2 6 5 3 units),
// fills lines of ten units a word at a time; with the words of its first half in runs of their
// own (a change of colour), or with the whole text cut into runs of one to three units wherever
// the count falls (inside words, before marks), the lines are the same.
TEST(LineLayout, ThaiBreaksBetweenWords) {
  const std::vector<std::u16string> words(kThaiWords.begin(), kThaiWords.end());
  std::u16string sentence;
  for (const std::u16string& w : words) sentence += w;
  const std::vector<std::u16string> expected = {u"น้ำที่นี่", u"ดื่มได้ไหม", u"คุณจะไป", u"ที่ไหน", u"พรุ่งนี้"};
  enum TRuns { kOneRun, kRunAWord, kCutAnywhere };
  for (const TRuns runs : {kOneRun, kRunAWord, kCutAnywhere}) {
    SCOPED_TRACE(runs == kOneRun ? "one run" : runs == kRunAWord ? "a run a word" : "runs of one to three units");
    TLayDoc doc;
    doc.flags.Include(ztflTrim);
    doc.options |= ztoClientTextWidth;
    if (runs == kRunAWord) {
      for (std::size_t i = 0; i < words.size(); ++i) i == 0 ? doc.Text(words[i]) : doc.Cont(words[i], 0);
      doc.Cont(sentence, 0);
    } else if (runs == kCutAnywhere) {
      const std::u16string twice = sentence + sentence;
      for (std::size_t at = 0, n = 0; at < twice.size(); at += 1 + n % 3, ++n)
        at == 0 ? doc.Text(twice.substr(at, 1)) : doc.Cont(twice.substr(at, 1 + n % 3), 0);
    } else {
      doc.Text(sentence + sentence);
    }
    doc.Format();
    const std::vector<std::u16string> lines = LineTexts(doc);
    std::vector<std::u16string> twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    EXPECT_TRUE(lines == twice) << lines.size() << " lines";
  }
}

// Seeded: random Thai words, cut into runs of one to three units wherever the count falls, lay out
// in the lines of the same text in one run, at random widths wider than the words.
TEST(LineLayout, ThaiInRandomRunsBreaksAsOneRun) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rnd(seed);
    const auto pick = [&rnd](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rnd); };
    std::u16string text;
    while (text.size() < 300) text += RandomThaiWords(pick);
    const Integer width = 90 + pick(100);
    const auto layOut = [&](bool cut) {
      TLayDoc doc;
      doc.options |= ztoClientTextWidth;
      doc.textWidth = width;
      if (!cut) doc.Text(text);
      for (std::size_t at = 0; cut && at < text.size();) {
        const std::size_t length = 1 + static_cast<std::size_t>(pick(3));
        at == 0 ? doc.Text(text.substr(at, length)) : doc.Cont(text.substr(at, length), 0);
        at += length;
      }
      doc.Format();
      return LineTexts(doc);
    };
    const std::vector<std::u16string> whole = layOut(false), cut = layOut(true);
    EXPECT_GT(whole.size(), 2u);
    EXPECT_TRUE(cut == whole) << cut.size() << " lines against " << whole.size();
  }
}

// A paragraph whose indents leave its lines no room (a left or right indent wider than the text,
// a border wider than the page, a first-line indent past the right edge, indents of a billion)
// is laid out over the text's whole width, not a character a line beyond the right edge: a
// damaged or hostile file hides no text. Indents that leave some room keep it.
TEST(LineLayout, IndentsThatLeaveNoRoomAreNotApplied) {
  struct TCase {
    const char* what;
    Integer left, right, first;
    Lines lines;
    Integer firstLeft;  // where the first line starts; the margin is 5
  };
  const TCase cases[] = {
      {"a left indent wider than the text", 150, 0, 0, {"IndentWide", "text"}, 5},
      {"a right indent wider than the text", 0, 150, 0, {"IndentWide", "text"}, 5},
      {"both together", 60, 60, 0, {"IndentWide", "text"}, 5},
      {"a billion on each side", 1000000000, 1000000000, 0, {"IndentWide", "text"}, 5},
      {"a first-line indent past the edge", 0, 0, 120, {"IndentWide", "text"}, 5},
      {"a hanging first line with room", 150, 0, -100, {"Inden", "tWide text"}, 55},
      {"room for two letters", 80, 0, 0, {"In", "de", "nt", "Wi", "de", "te", "xt"}, 85},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TLayDoc doc;
    LayOutIndented(doc, c.left, c.right, c.first);
    EXPECT_EQ(doc.Lines(), c.lines);
    ASSERT_GT(doc.DrawItems.Count(), 0);
    EXPECT_EQ(doc.DrawItems[0]->Left, c.firstLeft);
    ExpectPiecesWithin(doc, 5, 105);
  }
}

// Indents of two billion on each side (a hostile file's) add up past the 32-bit range: the
// paragraph's indents as the minimal widths take them stay a width, not a negative one.
TEST(LineLayout, IndentsPastTheIntegerRangeAddUp) {
  TLayDoc doc;
  doc.options |= ztoClientTextWidth;
  TParaInfo* p = doc.sheet.ParaStyles()->Items(0);
  p->SetLeftIndent(2000000000);
  p->SetRightIndent(2000000000);
  doc.Text(u"text");
  Integer paraStart = -1;
  EXPECT_GT(doc.GetParaIndentsWidth(0, paraStart, nullptr), 1000000000);
}

TEST(LineLayout, AnsiTextBreaksAtSpaces) {
  TLayDoc doc;
  doc.sheet.TextStyles()->Items(0)->SetUnicode(false);
  doc.flags.Include(ztflTrim);
  doc.AddNLA("aaa bbb-ccc ddd", 0, 0);
  doc.Format();
  EXPECT_EQ(doc.Lines(), (std::vector<std::string>{"aaa", "bbb-ccc", "ddd"}));
}

}  // namespace
}  // namespace zt::fmt_test
