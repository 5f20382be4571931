// The paragraph style governing each shown item, asked one item at a time, in order, out of order
// and from a paragraph start known beforehand, over documents whose hidden items join paragraphs:
// every answer is the one the walk back from the item gives.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "layout/shown_para_walk.h"
#include "tests/layout/formatted_data_test_support.h"

namespace zt::fmt_test {
namespace {

// Text styles: 0 plain, 1 hidden. Paragraph styles 0 to 3.
struct TWalkSheet {
  TZTStyle sheet;
  TWalkSheet() {
    sheet.TextStyles()->Clear();
    for (int i = 0; i < 2; ++i) sheet.TextStyles()->Add()->SetUnicode(false);
    sheet.TextStyles()->Items(1)->SetOptions(TZTTextOptions{ztteoHidden});
    sheet.ParaStyles()->Clear();
    for (int i = 0; i < 4; ++i) sheet.ParaStyles()->Add();
  }
};

// The definition: walking back from the item over shown items only, at a shown item j, the
// style of item j + 1 when j is before the item and j + 1 starts a paragraph, else that of j when
// j starts one; a hidden item, any item while hidden text is shown, and an item without such an
// item before it answer their own.
Integer ByWalkingBack(TFmtData& doc, Integer itemNo) {
  if ((doc.options & ztoShowHiddenText) || doc.IsItemHiddenInView(itemNo)) return doc.GetItemPara(itemNo);
  for (Integer j = itemNo; j >= 0; --j) {
    if (doc.IsItemHiddenInView(j)) continue;
    if (j < itemNo && doc.IsParaStart(j + 1)) return doc.GetItemPara(j + 1);
    if (doc.IsParaStart(j)) return doc.GetItemPara(j);
  }
  return doc.GetItemPara(itemNo);
}

// Items that start paragraphs, break lines or go on with the line, a third of them hidden (text
// or pictures), hidden stretches now and then long enough to join paragraphs; the first item
// hidden in every other document. Items of a paragraph may carry another style than its first.
struct TRandomDoc : TWalkSheet {
  TFmtData doc;
  explicit TRandomDoc(unsigned seed) {
    doc.style = &sheet;
    std::mt19937 random(seed);
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    for (int i = 0; i < 400; ++i) {
      const bool hidden = (i == 0 && seed % 2 == 1) || chance(i % 50 < 10 ? 80 : 25);
      const bool paraStart = i == 0 || chance(20);
      const Integer paraNo = paraStart || chance(10) ? static_cast<Integer>(random() % 4) : -1;
      if (chance(10)) {
        doc.AddItem(u"", NonText(doc, ztsnPicture, paraStart ? paraNo : -1, hidden));
        if (paraNo >= 0 && !paraStart) doc.GetItem(doc.ItemCount() - 1)->ParaNo = paraNo;
        continue;
      }
      doc.AddNLA("w", hidden ? 1 : 0, paraStart ? paraNo : 0);
      if (!paraStart) {
        if (chance(30))
          doc.GetItem(doc.ItemCount() - 1)->SetBR(true);
        else
          doc.GetItem(doc.ItemCount() - 1)->SetSameAsPrev(true);
        if (paraNo >= 0) doc.GetItem(doc.ItemCount() - 1)->ParaNo = paraNo;
      }
    }
  }
};

TEST(ShownParaWalk, EveryOrderAnswersAsTheWalkBack) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    TRandomDoc t(seed);
    TFmtData& doc = t.doc;
    const Integer count = doc.ItemCount();
    std::vector<Integer> expected;
    for (Integer i = 0; i < count; ++i) expected.push_back(ByWalkingBack(doc, i));

    for (Integer i = 0; i < count; ++i) ASSERT_EQ(doc.GetShownItemParaNo(i), expected[i]) << "item " << i;

    TZTShownParaWalk inOrder(doc);
    for (Integer i = 0; i < count; ++i) ASSERT_EQ(inOrder.ParaNoOf(i), expected[i]) << "in order, item " << i;

    // Runs forwards that start over, before the first item asked and after it, as a page's
    // painting asks again for its items and for floating boxes above them.
    std::mt19937 random(seed);
    TZTShownParaWalk jumping(doc);
    Integer at = static_cast<Integer>(random() % count);
    for (int step = 0; step < 600; ++step) {
      ASSERT_EQ(jumping.ParaNoOf(at), expected[at]) << "step " << step << ", item " << at;
      at = random() % 8 == 0 ? static_cast<Integer>(random() % count) : std::min(at + 1, count - 1);
    }

    // A walk that starts from the paragraph start of an item known beforehand.
    for (Integer from = 0; from < count; from += 37) {
      TZTShownParaWalk marked(doc, ParaStartMark(doc, {}, from));
      for (Integer i = from; i < std::min(count, from + 60); ++i)
        ASSERT_EQ(marked.ParaNoOf(i), expected[i]) << "from " << from << ", item " << i;
      ASSERT_EQ(marked.ParaNoOf(0), expected[0]) << "from " << from;
    }
  }
}

TEST(ShownParaWalk, ShowingHiddenTextAnswersEachItemsOwnStyle) {
  TRandomDoc t(3);
  t.doc.options = ztoShowHiddenText;
  TZTShownParaWalk walk(t.doc);
  for (Integer i = 0; i < t.doc.ItemCount(); ++i) EXPECT_EQ(walk.ParaNoOf(i), t.doc.GetItemPara(i)) << i;
}

// The paragraph start of an item, found going on from that of an item before it.
TEST(ShownParaWalk, ParaStartMarkGoesOnFromAKnownOne) {
  TRandomDoc t(5);
  TFmtData& doc = t.doc;
  TZTParaStartMark mark;
  for (Integer i = 0; i < doc.ItemCount(); i += 3) {
    mark = ParaStartMark(doc, mark, i);
    EXPECT_EQ(mark.ItemNo, i);
    EXPECT_EQ(mark.ParaStart, doc.GetFirstParaItem(i)) << i;
  }
  // Asked for an item before the known one, it walks back from that item.
  mark = ParaStartMark(doc, mark, 10);
  EXPECT_EQ(mark.ParaStart, doc.GetFirstParaItem(10));
}

}  // namespace
}  // namespace zt::fmt_test
