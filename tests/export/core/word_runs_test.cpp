// The runs of one word become one text item: a page's runs placed as a played metafile places
// them (top-left corners, each character's advance), joined, then dumped one line an item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/core/engine/word_runs.h"
#include "export/core/support/font_services.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/unicode_props.h"
#include "tests/export/core/item_dump.h"

namespace ox_test {
namespace {

using namespace ox;

// Checks how JoinWordRuns merges touching runs in place and, given a room, parts the text so that
// each item fits a number of bytes in a code page. Short specs become items through RunItem, and
// Line turns what is left in the list back into text for the tables to compare. The tests with
// long texts and with word cuts also look into the items, at their positions, advances and
// neighbouring text. Several lists are joined twice, because a second pass over finished items
// must leave them as they are.
constexpr double kAdvance = 8;  // every character's advance
// An item stores the top of its text, not its baseline, so RunItem subtracts the font's ascent
// from this value and Line adds it back.
constexpr double kBaseline = 100;

// A run's x must follow from the text before it for the two to touch: W at 10 puts "hen the " at
// 18, and its eight characters put the next run at 82.
struct TRunSpec {
  const char16_t* text;
  double x;
  Integer height = -16;
  const char* style = "";  // "B", "I"
  const char* face = "Liberation Serif";
  double raise = 0;  // the baseline this far above the line's
  Integer rotation = 0;
};

std::shared_ptr<ToxTextItem> RunItem(const TRunSpec& spec) {
  auto item = std::make_shared<ToxTextItem>();
  item->IsFromMetafile = true;
  item->Font.SetName(spec.face);
  item->Font.SetHeight(spec.height);
  platform::TFontStyles styles;
  if (std::string(spec.style).find('B') != std::string::npos) styles.Include(platform::fsBold);
  if (std::string(spec.style).find('I') != std::string::npos) styles.Include(platform::fsItalic);
  item->Font.SetStyle(styles);
  item->Lines.Add(spec.text);
  // One advance for each UTF-16 code unit, so the array is as long as the text; joining and
  // parting must keep the two lengths equal.
  item->CharSpaceArray.assign(item->Lines.Get(0).size(), kAdvance);
  item->X = spec.x;
  // Each font's own ascent is taken off, so that runs of height -16 and -32 get different tops but
  // the same baseline. A raise of 5 moves the baseline up to 95, because y grows downwards.
  item->Y = kBaseline - spec.raise - FontAscent(item->Font);
  item->RotationAngle = spec.rotation;
  return item;
}

// "text@x height/styles", and the baseline when it is not the line's.
std::string Line(const ToxTextItem& item) {
  // The cast gives FontAscent a font that is not const; everything else reads the item as const.
  ToxTextItem& measured = const_cast<ToxTextItem&>(item);
  const double baseline = item.Y + FontAscent(measured.Font);
  std::string styles;
  if (item.Font.Style().Contains(platform::fsBold)) styles += "B";
  if (item.Font.Style().Contains(platform::fsItalic)) styles += "I";
  // The baseline is compared exactly and left out when it is the common one, so "base=95" in an
  // expectation marks a raised run that stayed an item of its own.
  return "'" + platform::UTF16ToUTF8(item.Lines.Get(0)) + "'@" + Dec(item.X) + " " + platform::IntToStr(item.Font.Height()) +
         styles + (baseline == kBaseline ? "" : " base=" + Dec(baseline));
}

// The runs enter the list in the order of the specs, which need not be the reading order: "hen" at
// 18 listed before "W" at 10 still gives "When" at 10. The default room sets no bound on the
// length.
std::vector<std::string> Joined(const std::vector<TRunSpec>& specs, const TTextRoom& room = {}) {
  ToxTextItemList list;
  for (const TRunSpec& spec : specs) list.push_back(RunItem(spec));
  JoinWordRuns(list, room);
  std::vector<std::string> lines;
  for (const auto& item : list) lines.push_back(Line(*item));
  return lines;
}

struct TCase {
  const char* name;
  std::vector<TRunSpec> runs;
  std::vector<std::string> items;
};

// Runs join where one ends and the next begins on the same baseline; style and height may differ,
// but a Symbol run or turned text stays apart. The joined item starts at its leftmost run and
// takes the font of its longest run, the earlier one on a tie: "bold" and "text" have four
// characters each, so "bold text" stays B.
TEST(WordRuns, TheRunsOfAWordBecomeOneItem) {
  // A run ends at its x plus 8 for each character. "bold " from 10 ends at 50, so "text" at 49.6
  // overlaps it by 0.4 and still joins. "This" ends at 42 and " is" at 43 stays apart, and so does
  // "Beta" at 57, one unit inside "Alpha ", which ends at 58.
  const TCase cases[] = {
      {"bold initial",
       {{u"W", 10, -16, "B"}, {u"hen the ", 18}, {u"e", 82, -16, "I"}, {u"xample", 90}},
       {"'When the example'@10 -16"}},
      {"a line whose format changes inside words and between them",
       {{u"W", 10, -16, "B"},
        {u"hen the ", 18},
        {u"e", 82, -16, "I"},
        {u"xample ends, the ", 90},
        {u"under", 226},
        {u"lined part too.", 266}},
       {"'When the example ends, the underlined part too.'@10 -16"}},
      {"a word of four runs, the hyphen of a break last",
       {{u"Donau", 10}, {u"dampf", 50, -16, "B"}, {u"schiff", 90, -16, "I"}, {u"-", 138}},
       {"'Donaudampfschiff-'@10 -16I"}},
      {"listed out of order", {{u"hen", 18}, {u"W", 10, -16, "B"}}, {"'When'@10 -16"}},
      {"a larger letter on the same baseline", {{u"a", 10}, {u"Big", 18, -32}, {u"c", 42}}, {"'aBigc'@10 -32"}},
      {"a run ending in a blank", {{u"bold ", 10, -16, "B"}, {u"text", 50}}, {"'bold text'@10 -16B"}},
      {"a run beginning with a blank", {{u"bold", 10, -16, "B"}, {u" text", 42}}, {"'bold text'@10 -16"}},
      {"a blank drawn on its own", {{u"bold", 10, -16, "B"}, {u" ", 42}, {u"text", 50, -16, "I"}}, {"'bold text'@10 -16B"}},
      {"a blank drawn on its own, narrower than the next word's",
       {{u"font.", 10}, {u" ", 50}, {u"Selection", 50.5}},
       {"'font. '@10 -16", "'Selection'@50.5 -16"}},
      {"a blank stretched by a pixel, as a justified line stretches it",
       {{u"This", 10}, {u" is", 43}, {u" a", 68, -16, "B"}},
       {"'This'@10 -16", "' is'@43 -16", "' a'@68 -16B"}},
      {"a blank and half a pixel less", {{u"bold ", 10, -16, "B"}, {u"text", 49.6}}, {"'bold text'@10 -16B"}},
      {"the next cell of a table, a pixel into the blank ending this one",
       {{u"Alpha ", 10}, {u"Beta", 57, -16, "B"}},
       {"'Alpha '@10 -16", "'Beta'@57 -16B"}},
      {"a tab between columns", {{u"Name", 10}, {u"Value ", 60}, {u"12", 108}}, {"'Name'@10 -16", "'Value 12'@60 -16"}},
      {"a gap of two pixels", {{u"ab", 10}, {u"cd", 28}}, {"'ab'@10 -16", "'cd'@28 -16"}},
      {"a superscript", {{u"x", 10}, {u"2", 18, -11, "", "Liberation Serif", 5}}, {"'x'@10 -16", "'2'@18 -11 base=95"}},
      {"a Symbol run", {{u"x", 10}, {u"a", 18, -16, "", "Symbol"}}, {"'x'@10 -16", "'a'@18 -16"}},
      {"turned text", {{u"ab", 10, -16, "", "Liberation Serif", 0, 90}, {u"cd", 26, -16, "", "Liberation Serif", 0, 90}},
       {"'ab'@10 -16", "'cd'@26 -16"}},
      {"a run drawn twice", {{u"W", 10}, {u"W", 10}, {u"hen", 18}}, {"'When'@10 -16", "'W'@10 -16"}},
      {"a superscript between blanks",
       {{u"E = mc", 10}, {u"2", 58, -11, "", "Liberation Serif", 5}, {u" and", 66}},
       {"'E = mc'@10 -16", "'2'@58 -11 base=95", "' and'@66 -16"}},
      {"a Symbol run between blanks",
       {{u"Form: ", 10}, {u"R", 58, -16, "", "Symbol"}, {u" Yes", 66}},
       {"'Form: '@10 -16", "'R'@58 -16", "' Yes'@66 -16"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Joined(c.runs), c.items);
  }
}

// A sheet's cell holds so many bytes: a line of runs longer than that becomes several items,
// each within it, parted at a blank where one fits, and no character is lost.
TEST(WordRuns, JoinedTextStaysWithinTheRoomOfACell) {
  struct TRoomCase {
    const char* name;
    std::vector<TRunSpec> runs;
    TTextRoom room;
    std::vector<std::string> items;
  };
  // The five runs touch and make 18 bytes, so a room of 18 takes them all. With 12, "one two thre"
  // would fit, but the cut goes back to the last blank, after 8 bytes, and the rest starts at 10 +
  // 8 * 8 = 74.
  const std::vector<TRunSpec> words = {
      {u"one ", 10}, {u"two ", 42, -16, "B"}, {u"thr", 74, -16, "I"}, {u"ee ", 98}, {u"four", 122}};
  // Without a blank to cut at, the cut falls between runs if it can: "abcdef" stops at 6 of 7
  // bytes and leaves "ghi" whole. "aaaa bb" is not cut back to its blank, because "bbcccccc" would
  // need 8 bytes where 7 fit. Bytes and advances are counted apart: in UTF-8 the two accented
  // letters and the blank take 5 bytes but move the next run by 3 * 8.
  const TRoomCase cases[] = {
      {"no bound", words, {}, {"'one two three four'@10 -16"}},
      {"room for all", words, {platform::CP_ACP, 18}, {"'one two three four'@10 -16"}},
      {"parted at the last blank that fits", words, {platform::CP_ACP, 12}, {"'one two '@10 -16", "'three four'@74 -16"}},
      {"a room smaller than a word",
       words,
       {platform::CP_ACP, 3},
       {"'one'@10 -16", "' '@34 -16", "'two'@42 -16B", "' '@66 -16B", "'thr'@74 -16I", "'ee '@98 -16", "'fou'@122 -16",
        "'r'@146 -16"}},
      {"a word parted where no blank lies",
       {{u"abc", 10}, {u"def", 34, -16, "B"}, {u"ghi", 58}},
       {platform::CP_ACP, 7},
       {"'abcdef'@10 -16", "'ghi'@58 -16"}},
      {"the word after the blank does not fit with the next run",
       {{u"aaaa ", 10}, {u"bb", 50, -16, "B"}, {u"cccccc", 66}},
       {platform::CP_ACP, 7},
       {"'aaaa bb'@10 -16", "'cccccc'@66 -16"}},
      {"bytes of the room's code page",
       {{u"\u00E9\u00E9 ", 10}, {u"ab", 34, -16, "B"}},
       {platform::CP_UTF8, 6},
       {"'\u00E9\u00E9 '@10 -16", "'ab'@34 -16B"}},
      {"a run longer than the room is parted too", {{u"abcdefgh", 10}, {u" ij", 74}}, {platform::CP_ACP, 4}, {"'abcd'@10 -16", "'efgh'@42 -16", "' ij'@74 -16"}},
  };
  for (const TRoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Joined(c.runs, c.room), c.items);
  }
}

// A text repeated to `count` UTF-16 code units or a little more (whole repetitions).
std::u16string Repeated(std::u16string_view text, std::size_t count) {
  // The text must not be empty, or the loop would not end. Whole repetitions keep the pattern of
  // blanks intact, on which the expected lengths rest.
  std::u16string result;
  while (result.size() < count) result += text;
  return result;
}

// Counts by making the conversion itself, so the check of an item does not rest on a length that
// JoinWordRuns worked out.
std::size_t BytesIn(platform::Cardinal codePage, std::u16string_view text) {
  std::string bytes;
  platform::WideToMultiByte(platform::ResolveCodePage(codePage), text, bytes);
  return bytes.size();
}

// Every text item longer than a cell holds, a single run too, becomes items that each fit, cut
// after the last blank that fits (never a no-break space) or else after the last whole character
// (never inside a surrogate pair or before a combining mark), each where the page drew its
// first character. Read in order the items give back every character, and joining them again
// changes nothing.
TEST(WordRuns, EveryTextLongerThanTheRoomIsPartedIntoItemsThatFit) {
  struct TLongCase {
    const char* name;
    std::vector<std::u16string> runs;  // touching, from x = 10, kAdvance a code unit
    TTextRoom room;
    std::vector<std::size_t> lengths;  // of the items, in code units
    bool measured = false;             // drawn without advances: the font measures the text
  };
  // With a room of 255, 31 repetitions and "Wordy " make 8 * 31 + 6 = 254 units. The next item
  // begins with "w " and holds 2 + 8 * 31 = 250, as six more would make 256, and 96 units are
  // left.
  const std::u16string words = Repeated(u"Wordy w ", 600);  // 75 words, blanks every 6 and 2 units
  const std::u16string letters(600, u'x');
  // The lengths are in code units while the room is in bytes: at two bytes a character, 127
  // characters take 254 of 255 bytes, and at three bytes 85 characters fill it exactly. In the
  // combining mark case the e alone would fit as unit 255, but its accent would be cut off, so
  // both move on and the last item has 2 + 10 = 12 units.
  const TLongCase cases[] = {
      {"a single run of 600 characters with blanks", {words}, {1252, 255}, {254, 250, 96}},
      {"a single run of 600 characters without a blank", {letters}, {1252, 255}, {255, 255, 90}},
      {"measured, not advanced", {words}, {1252, 239}, {238, 234, 128}, true},
      {"measured, without a blank", {letters}, {1252, 250}, {250, 250, 100}, true},
      {"a joined chain whose one run alone is longer than the room: its last piece joins the next run",
       {u"Intro ", letters, u" end"},
       {1252, 255},
       {6, 255, 255, 94}},
      {"a joined chain parted before a long run, the rest fits after it",
       {u"ab", std::u16string(300, u'y')},
       {1252, 255},
       {2, 255, 45}},
      {"characters that code page 1252 lacks take the default character's byte",
       {Repeated(u"\u03B1\u03B2\u03B3 \u00E9t\u00E9 ", 600)},
       {1252, 255},
       {252, 252, 96}},
      {"two bytes a character in a double-byte code page",
       {Repeated(u"\u6F22", 600)},
       {932, 255},
       {127, 127, 127, 127, 92}},
      {"three bytes a character in UTF-8", {Repeated(u"\u20AC", 300)}, {platform::CP_UTF8, 255}, {85, 85, 85, 45}},
      {"the Lotus code page: the euro sign it lacks takes a byte",
       {Repeated(u"caf\u00E9\u20AC ", 600)},
       {850, 239},
       {234, 234, 132}},
      {"a surrogate pair at the cut",
       {std::u16string(254, u'a') + u"\U0001F600" + std::u16string(10, u'b')},
       {1252, 255},
       {254, 12}},
      {"a combining mark at the cut",
       {std::u16string(254, u'a') + u"e\u0301" + std::u16string(10, u'b')},
       {1252, 255},
       {254, 12}},
      {"a no-break space is no place to cut",
       {std::u16string(250, u'a') + u" 10\u00A0000\u00A0000"},
       {1252, 255},
       {251, 10}},
  };
  for (const TLongCase& c : cases) {
    SCOPED_TRACE(c.name);
    ToxTextItemList list;
    std::u16string whole;
    for (const std::u16string& text : c.runs) {
      // The start comes from the units already placed, which makes this run touch the one before
      // it.
      auto item = RunItem({text.c_str(), 10 + kAdvance * static_cast<double>(whole.size())});
      if (c.measured) {
        item->IsFromMetafile = false;
        item->CharSpaceArray.clear();
        item->X = 10 + GetTextExtent(whole, item->Font).cx;
      }
      whole += text;
      list.push_back(item);
    }
    JoinWordRuns(list, c.room);
    std::u16string read;
    std::vector<std::size_t> lengths;
    double lastX = -1;
    for (const auto& item : list) {
      const UnicodeString text = item->Lines.Get(0);
      SCOPED_TRACE(platform::UTF16ToUTF8(text));
      EXPECT_LE(BytesIn(c.room.CodePage, text), c.room.Bytes);
      // The offset read so far is where this item begins in the whole text, so this tests the cut
      // in front of it, before the item's own text is added.
      EXPECT_TRUE(platform::IsGraphemeBoundary(whole, read.size()));
      // The expected start is worked out from all the text before the item; for measured text that
      // is the width of the whole prefix, not a sum of the widths of the pieces.
      const double drawnAt = 10 + (c.measured ? GetTextExtent(whole.substr(0, read.size()), item->Font).cx
                                              : kAdvance * static_cast<double>(read.size()));
      EXPECT_DOUBLE_EQ(item->X, drawnAt);
      // The start must move strictly to the right, so an empty item or one out of reading order
      // fails here.
      EXPECT_GT(item->X, lastX);
      lastX = item->X;
      if (!c.measured) {
        EXPECT_EQ(item->CharSpaceArray.size(), text.size());
      }
      read += text;
      lengths.push_back(text.size());
    }
    EXPECT_EQ(read, whole);
    EXPECT_EQ(lengths, c.lengths);
    std::vector<std::string> once;
    for (const auto& item : list) once.push_back(Line(*item));
    // The parts still touch one another, so it is the room that must keep this second call from
    // merging or cutting them differently.
    JoinWordRuns(list, c.room);
    std::vector<std::string> again;
    for (const auto& item : list) again.push_back(Line(*item));
    EXPECT_EQ(again, once);
  }
}

TEST(WordRuns, TheJoinedItemKeepsTheAdvancesAndTheWordCutsAtItsEnds) {
  auto head = RunItem({u"http://ex", 10});
  // The joined word needs the text before it from its first run and the text after it from its
  // last. BeforeWhole is false here and true in the tail, which shows whose value is kept.
  head->WordCut = std::make_unique<ToxWordCut>(ToxWordCut{u"see:", false, u"", true});
  auto tail = RunItem({u"ample.org/", 82, -16, "B"});
  // Advances of 7 tell the tail's characters from the head's 8, so the joined array must be nine
  // eights and then ten sevens.
  tail->CharSpaceArray.assign(10, 7);
  tail->WordCut = std::make_unique<ToxWordCut>(ToxWordCut{u"", true, u"index", true});
  // An image listed between the two runs must neither stop them from joining nor be lost.
  auto apart = std::make_shared<ToxImageItem>();
  ToxItemList list{head, apart, tail};
  JoinWordRuns(list);
  ASSERT_EQ(list.size(), 2u);
  // This compares pointers: the head object itself becomes the joined item, and the tail leaves
  // the list.
  EXPECT_EQ(list[0], head);
  EXPECT_EQ(list[1], apart);
  EXPECT_EQ(head->Lines.Get(0), u"http://example.org/");
  std::vector<double> advances(9, kAdvance);
  advances.insert(advances.end(), 10, 7);
  EXPECT_EQ(head->CharSpaceArray, advances);
  ASSERT_TRUE(head->WordCut);
  EXPECT_EQ(head->WordCut->Before, u"see:");
  EXPECT_FALSE(head->WordCut->BeforeWhole);
  EXPECT_EQ(head->WordCut->After, u"index");
  EXPECT_TRUE(head->Font.Style().Contains(platform::fsBold));  // the longer run's font
}

TEST(WordRuns, JoiningAgainChangesNothing) {
  ToxTextItemList list{RunItem({u"W", 10, -16, "B"}), RunItem({u"hen", 18})};
  JoinWordRuns(list);
  JoinWordRuns(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(Line(*list[0]), "'When'@10 -16");

  // Within a room: the parts of a line do not join anew.
  const TTextRoom room{platform::CP_ACP, 8};
  // "aaaa bb" would fit in 8 bytes, but cutting at the blank lets "bb" stay with "cccccc", which
  // makes exactly 8. " d" then finds no room and stays at 50 + 8 * 8 = 114.
  ToxTextItemList parts{RunItem({u"aaaa ", 10}), RunItem({u"bb", 50, -16, "B"}), RunItem({u"cccccc", 66}),
                        RunItem({u" d", 114})};
  JoinWordRuns(parts, room);
  std::vector<std::string> once;
  for (const auto& item : parts) once.push_back(Line(*item));
  EXPECT_EQ(once, (std::vector<std::string>{"'aaaa '@10 -16", "'bbcccccc'@50 -16", "' d'@114 -16"}));
  JoinWordRuns(parts, room);
  std::vector<std::string> twice;
  for (const auto& item : parts) twice.push_back(Line(*item));
  EXPECT_EQ(twice, once);
}

}  // namespace
}  // namespace ox_test
