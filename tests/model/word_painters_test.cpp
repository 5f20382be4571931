// Misspelling marks of a text item: how edits move or drop them, the lookups, and the zig-zag
// they draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/items/zt_text_items.h"
#include "model/standalone_document.h"
#include "model/word_painters.h"

namespace zt {
namespace {

// A document with a few word delimiters (a bare document has none).
class TDelimitedDocument : public TZTStandaloneDocument {
 public:
  std::u16string GetDelimiters() override { return u" .,"; }
};

class WordPaintersTest : public ::testing::Test {
 protected:
  TDelimitedDocument doc;
  // Takes the address of doc, so doc must stay declared first.
  TZTTextItemInfo item{&doc};

  // "start+length" of every painter, in list order; "-" when the list is gone.
  std::string Dump() const {
    // A missing list and an empty one give different strings, so an expected "-" also requires the
    // list itself to go with its last mark.
    if (!item.WordPaintList) return "-";
    std::string s;
    for (Integer i = 0; i < item.WordPaintList->Count(); ++i) {
      const TZTWordPainter* p = item.WordPaintList->GetItems(i);
      if (!s.empty()) s += ' ';
      s += std::to_string(p->StartOffs) + "+" + std::to_string(p->Length);
    }
    return s;
  }
};

// Indexes are 1-based, text is the string before the insertion, and recheck is the expected return
// value. A letter touching either end of the marked word changes that word, so the mark is
// dropped; a space at index 5 only pushes it from 5 to 6.
TEST_F(WordPaintersTest, TypingMovesOrDropsMarks) {
  const std::u16string text = u"abc wrng def";  // "wrng" at 5..8
  struct Case {
    const char* what;
    Integer index;
    char16_t ch;
    bool recheck;
    const char* after;
  } cases[] = {
      {"letter right after the word", 9, u'x', true, "-"},
      {"space two characters after the word", 10, u' ', true, "5+4"},
      {"letter two characters after the word", 11, u'x', false, "5+4"},
      {"letter before the word", 2, u'x', false, "6+4"},
      {"letter right before the word", 5, u'x', true, "-"},
      {"space right before the word", 5, u' ', true, "6+4"},
      {"letter inside the word", 6, u'x', true, "-"},
  };
  for (const Case& c : cases) {
    item.WordPaintList.reset();
    item.AddMisspelling(5, 4);
    EXPECT_EQ(item.AdjustWordPaintersOnInsert(c.index, text, c.ch, &doc), c.recheck) << c.what;
    EXPECT_EQ(Dump(), c.after) << c.what;
  }
}

TEST_F(WordPaintersTest, TypingAfterApostropheReachesTwoCharactersBack) {
  // "don'" with the mark on "don" (1..3): a letter typed after the apostrophe extends the word.
  item.AddMisspelling(1, 3);
  // Index 5 appends to the four characters. The mark ends at 3 with the apostrophe between, so a
  // check of the direct neighbour alone would leave "don" marked inside "don't".
  EXPECT_TRUE(item.AdjustWordPaintersOnInsert(5, u"don'", u't', &doc));
  EXPECT_EQ(Dump(), "-");
}

// A deletion removes characters index to index + count - 1. Removing 18..21 leaves 22 and 23 of
// the mark, which move to 18, hence 18+2. Removing 21, or a neighbour at 19 or 24, drops the mark,
// since the word may now read differently or have joined another.
TEST_F(WordPaintersTest, DeletingMovesTrimsOrDropsMarks) {
  struct Case {
    const char* what;
    Integer index, count;
    bool recheck;
    const char* after;
  } cases[] = {
      {"three characters well before the mark", 2, 3, false, "17+4"},
      {"inside the mark", 21, 1, true, "-"},
      {"the mark and more around it", 15, 10, true, "-"},
      {"exactly the mark", 20, 4, true, "-"},
      {"over the mark's start", 18, 4, true, "18+2"},
      {"from the mark's start", 20, 2, true, "20+2"},
      {"the character just before the mark", 19, 1, true, "-"},
      {"the character just after the mark", 24, 1, true, "-"},
      {"after the mark", 26, 3, false, "20+4"},
      {"from the first character over the start", 1, 21, true, "1+2"},
  };
  for (const Case& c : cases) {
    item.WordPaintList.reset();
    item.AddMisspelling(20, 4);  // characters 20..23
    EXPECT_EQ(item.AdjustWordPaintersOnDelete(c.index, c.count), c.recheck) << c.what;
    EXPECT_EQ(Dump(), c.after) << c.what;
  }
}

TEST_F(WordPaintersTest, DeletionNeverMovesAMarkBeforeTheText) {
  item.AddMisspelling(3, 2);
  item.AddMisspelling(10, 3);
  // Characters 1..11 go: the whole first mark and two of the three characters of the second. Its
  // last one, 12, becomes character 1.
  item.AdjustWordPaintersOnDelete(1, 11);
  EXPECT_EQ(Dump(), "1+1");
}

TEST_F(WordPaintersTest, ClearingByIndexKeepsMarksEndingBeforeIt) {
  item.AddMisspelling(1, 4);
  item.AddMisspelling(6, 4);
  item.AddMisspelling(12, 3);
  item.ItemState.Include(ztisSpellChecked);
  // The second mark covers 6..9, so it ends just before index 10 and stays. The checked flag is
  // cleared even though marks remain.
  item.ClearWordPainters(10);
  EXPECT_EQ(Dump(), "1+4 6+4");
  EXPECT_FALSE(item.ItemState.Contains(ztisSpellChecked));
  item.ClearWordPainters(1);
  EXPECT_EQ(Dump(), "-");
  item.AddMisspelling(1, 4);
  item.ItemState.Include(ztisSpellChecked);
  item.ClearLiveSpellingResult();
  EXPECT_EQ(Dump(), "-");
  EXPECT_FALSE(item.ItemState.Contains(ztisSpellChecked));
}

TEST_F(WordPaintersTest, LookupsAndValidation) {
  const std::u16string text = u"teh cat teh";
  item.AddMisspelling(1, 3);
  item.AddMisspelling(9, 3);
  EXPECT_TRUE(item.IsMisspelled(1));
  EXPECT_TRUE(item.IsMisspelled(3));
  EXPECT_FALSE(item.IsMisspelled(4));
  Integer offs = 0, len = 0;
  EXPECT_TRUE(item.GetMisspelling(4, offs, len));  // the end counts for the caret after a word
  EXPECT_EQ(offs, 1);
  EXPECT_FALSE(item.GetMisspelling(6, offs, len));
  EXPECT_FALSE(item.ValidateMisspelledWord(text, u"te"));
  // A mark reaching past the text is left alone, not read beyond it.
  item.AddMisspelling(10, 5);
  // One call removes the marks of both matching words, at 1 and at 9. The third mark covers 10..14
  // of an 11-character text.
  EXPECT_TRUE(item.ValidateMisspelledWord(text, u"teh"));
  EXPECT_EQ(Dump(), "10+5");
}

TEST(MisspellingZigZag, PointsFollowTheWordWidth) {
  EXPECT_TRUE(MisspellingZigZag({0, 0, 1, 10}).empty());
  // x advances by 2 while y alternates between 8 and 10, but the last point sits on the right
  // edge, at 10 instead of 8.
  const std::vector<platform::TPoint> expected = {{0, 8}, {2, 10}, {4, 8}, {6, 10}, {10, 8}};
  EXPECT_EQ(MisspellingZigZag({0, 0, 10, 10}), expected);
  // The number of points is capped, so a very wide word can't produce a huge array.
  EXPECT_EQ(MisspellingZigZag({0, 0, 100000, 10}).size(), 1024u);
}

}  // namespace
}  // namespace zt
