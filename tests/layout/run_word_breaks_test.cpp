// The dictionary's word breaks in Thai letters that run on across items: found over the joined
// letters, so that a run of a few letters breaks as the same letters in one item, and ended by a
// line start, a non-text item or a boundary without Thai on both sides.
#include "layout/lines/run_word_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

struct TAsked {
  std::vector<std::int32_t> inside;
  bool before;
};

// Each item's breaks inside it and whether one stands before it, the items asked in `order`
// (forgetting what lies before each, as the line layout does, when `forget`).
std::vector<TAsked> Ask(TLayDoc& doc, const std::vector<Integer>& order, bool forget) {
  TZTRunWordBreaks words(doc);
  std::vector<TAsked> asked(static_cast<std::size_t>(doc.ItemCount()));
  for (const Integer i : order) {
    if (forget) words.ForgetBefore(i);
    const std::u16string text = doc.GetItemTextW(i);
    const std::span<const std::int32_t> inside = words.Inside(i, text);
    asked[static_cast<std::size_t>(i)] = {{inside.begin(), inside.end()}, words.Before(i, text)};
  }
  return asked;
}

TEST(RunWordBreaks, LettersAreDividedAcrossItems) {
  // น้ำ ที่ นี่ ดื่ม ได้ | ไหม คุณ, cut inside ที่ and ดื่ม (before its tone mark) and between ได้ and ไหม.
  TLayDoc doc;
  doc.Text(u"abc น้ำท");                                        // 0
  doc.Cont(u"ี่นี่ดื");                                            // 1
  doc.Cont(u"่ม");                                              // 2
  doc.Cont(u"ได้");                                             // 3
  doc.Cont(u"ไหม x");                                           // 4: ends in Latin
  doc.Cont(u"คุณ");                                             // 5
  doc.AddItem(u"", std::make_unique<TBoxStub>(&doc, 30, 20));  // 6
  doc.Cont(u"น้ำที่นี่");                                        // 7: after a non-text item
  doc.Text(u"ดื่มได้ไหม");                                       // 8: a new paragraph
  const std::vector<TAsked> expected = {
      {{7}, false},          // น้ำ|ท
      {{2, 5}, false},       // inside ที่; ี่|นี่|ดื
      {{}, false},           // inside ดื่ม
      {{}, true},            // ดื่ม|ได้
      {{}, true},            // ได้|ไหม
      {{}, false},           // the class table decides after a space
      {{}, false},           //
      {{3, 6}, false},       // น้ำ|ที่|นี่
      {{4, 7}, false},       // ดื่ม|ได้|ไหม
  };
  const auto check = [&](const std::vector<TAsked>& asked) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      if (i == 6) continue;
      EXPECT_EQ(asked[i].inside, expected[i].inside);
      EXPECT_EQ(asked[i].before, expected[i].before);
    }
  };
  {
    SCOPED_TRACE("in order");
    check(Ask(doc, {0, 1, 2, 3, 4, 5, 7, 8}, true));
  }
  {
    SCOPED_TRACE("backwards and by turns");
    check(Ask(doc, {8, 7, 5, 4, 3, 2, 1, 0, 8, 2, 5, 0, 3}, false));
  }
}

}  // namespace
}  // namespace zt::fmt_test
