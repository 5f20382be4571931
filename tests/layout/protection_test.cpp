// Protection options of text styles, read-only paragraphs, delete-protected items and sticking
// neighbours, as the editors ask them.
#include "layout/protection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_backend.h"
#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

// Listed in the enumeration's order, from value 0 without gaps: the constructor below adds one
// style per entry in this order, while Style computes the index from the option's value, so a
// moved or missing entry would hand the tests the wrong style.
constexpr TZTProtectOption kAllOptions[] = {
    ztprStyleProtect,    ztprStyleSplitProtect, ztprModifyProtect, ztprDeleteProtect, ztprConcateProtect,
    ztprZTFInsertProtect, ztprDoNotAutoSwitch,  ztprParaStartProtect, ztprSticking,   ztprSticking2,
    ztprSticking3,       ztprStickToTop,        ztprStickToBottom};

// Text style 2 + o carries only protection option o; paragraph style 1 is read-only,
// paragraph style 2 is plain with text style "modify protected" as its default.
class TProtDoc : public TLayDoc {
 public:
  // The sheet must already hold text styles 0 and 1 and paragraph style 0, because Add appends and
  // the tests use the fixed numbers that follow from that.
  TProtDoc() {
    for (TZTProtectOption o : kAllOptions) {
      TFontInfo* f = sheet.TextStyles()->Add();
      f->SetUnicode(true);
      f->SetProtection(TZTProtectOptions{o});
    }
    sheet.ParaStyles()->Add()->SetOptions(TZTParaOptions{ztpaoReadOnly});
    sheet.ParaStyles()->Add()->SetDefStyleNo(Style(ztprModifyProtect));
    // StickingSound switches this on again for its own document.
    sheet.SetUseSound(false);
  }
  // An option with value 3 maps to text style 5.
  static Integer Style(TZTProtectOption o) { return 2 + static_cast<Integer>(o); }
  // The tests pass paragraph style 0 to begin a paragraph and leave -1 to go on in the current
  // one.
  void Add(std::u16string_view s, TZTProtectOption o, Integer paraNo = -1) { AddNL(s, Style(o), paraNo); }
};

// A non-text item with a settable associated text style.
class TAssocBox : public TBoxStub {
 public:
  // The style number is stored unchecked, so a test can name a style that does not exist.
  TAssocBox(platform::TPersistent* d, Integer assoc) : TBoxStub(d, 10, 10), assoc_(assoc) {}
  Integer GetAssociatedTextStyleNo() const override { return assoc_; }

 private:
  Integer assoc_;
};

TEST(IsProtected, TextItemsFollowTheirStylesOptions) {
  for (TZTProtectOption o : kAllOptions) {
    TProtDoc doc;
    doc.Add(u"abc", o, 0);
    // This neighbour in an unprotected style shows that protection does not spread from item 0.
    doc.Text(u"plain");
    for (TZTProtectOption asked : kAllOptions) {
      EXPECT_EQ(IsProtected(doc, 0, asked), asked == o) << o << " " << asked;
      EXPECT_FALSE(IsProtected(doc, 1, asked)) << asked;
    }
  }
}

TEST(IsProtected, ParagraphDefaultStyleIsResolved) {
  TProtDoc doc;
  // The item stores a marker value instead of a real style index, so the answer has to come
  // through paragraph style 2, whose default is the modify-protected text style.
  doc.AddNL(u"abc", ZTParaDefaultStyleNo, 2);
  EXPECT_TRUE(IsProtected(doc, 0, ztprModifyProtect));
  EXPECT_FALSE(IsProtected(doc, 0, ztprDeleteProtect));
}

// A non-text item can be protected in two ways, by its own DeleteProtect flag or by its associated
// text style. The flag answers for deletion alone; the style answers for whichever option it
// carries.
TEST(IsProtected, NonTextItems) {
  TProtDoc doc;
  auto pic = std::make_unique<TBoxStub>(&doc, 10, 10);
  pic->DeleteProtect = true;
  doc.AddItem(u"", std::move(pic));                                                     // 0
  doc.AddItem(u"", std::make_unique<TAssocBox>(&doc, TProtDoc::Style(ztprSticking)));  // 1
  doc.AddItem(u"", std::make_unique<TAssocBox>(&doc, TProtDoc::Style(ztprDeleteProtect)));  // 2
  doc.AddItem(u"", std::make_unique<TAssocBox>(&doc, 999));                            // 3: no such style
  doc.AddItem(u"", std::make_unique<TBoxStub>(&doc, 10, 10));                          // 4
  for (TZTProtectOption o : kAllOptions) {
    EXPECT_EQ(IsProtected(doc, 0, o), o == ztprDeleteProtect) << o;
    EXPECT_EQ(IsProtected(doc, 1, o), o == ztprSticking) << o;
    EXPECT_EQ(IsProtected(doc, 2, o), o == ztprDeleteProtect) << o;
    // A style number beyond the list means no protection, and so does a box with neither flag nor
    // associated style.
    EXPECT_FALSE(IsProtected(doc, 3, o)) << o;
    EXPECT_FALSE(IsProtected(doc, 4, o)) << o;
  }
}

TEST(IsProtected, OutsideTheItems) {
  TProtDoc doc;
  doc.Add(u"abc", ztprStickToBottom, 0);
  // The single item does carry the option, so an index clamped to 0 would wrongly give true here.
  EXPECT_FALSE(IsProtected(doc, -1, ztprStickToBottom));
  EXPECT_FALSE(IsProtected(doc, 1, ztprStickToBottom));
}

TEST(IsParaProtected, OptionsOfParagraphStyles) {
  TProtDoc doc;
  struct TCase {
    Integer paraNo;
    TZTParaOption option;
    bool expected;
  };
  // Asking style 1 for ztpaoNoWrap shows that the option itself is tested, and not just the style.
  // Styles run from 0 to 2, so 3 and -1 answer false.
  for (const TCase& c : {TCase{1, ztpaoReadOnly, true}, TCase{0, ztpaoReadOnly, false}, TCase{2, ztpaoReadOnly, false},
                         TCase{1, ztpaoNoWrap, false}, TCase{3, ztpaoReadOnly, false},
                         TCase{-1, ztpaoReadOnly, false}}) {
    EXPECT_EQ(IsParaProtected(doc, c.paraNo, c.option), c.expected) << c.paraNo << " " << c.option;
  }
}

// 0 "abc" | 1 "def" modify-protected | 2 "gh"; read-only paragraph: 3 "ro" | 4 "x"; 5 "tail".
class InsertHere : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.Text(u"abc");
    doc.Add(u"def", ztprModifyProtect);
    doc.Cont(u"gh");
    // The numbers after the text are text style 0 and the read-only paragraph style 1.
    doc.Text(u"ro", 0, 1);
    doc.Cont(u"x");
    doc.GetItem(4)->ParaNo = 0;  // the paragraph's first item decides
    doc.Text(u"tail");
  }
  TProtDoc doc;
};

TEST_F(InsertHere, ModifyProtectionAndReadOnlyParagraphs) {
  struct TCase {
    Integer itemNo, offs;
    bool expected;
  };
  // Offsets are caret positions counted from 1, so "def" spans 1 to 4. Modify protection closes 2
  // and 3, between its letters, and leaves both ends open; 0 and 9 are not between letters either.
  // Items 3 and 4 refuse even at their ends, since the whole paragraph is read-only.
  for (const TCase& c : {TCase{0, 1, true}, TCase{0, 2, true}, TCase{0, 4, true}, TCase{1, 1, true},
                         TCase{1, 2, false}, TCase{1, 3, false}, TCase{1, 4, true}, TCase{1, 0, true},
                         TCase{1, 9, true}, TCase{2, 1, true}, TCase{3, 1, false}, TCase{3, 2, false},
                         TCase{3, 3, false}, TCase{4, 1, false}, TCase{4, 2, false}, TCase{5, 1, true}}) {
    EXPECT_EQ(CanInsertHere(doc, c.itemNo, c.offs), c.expected) << c.itemNo << ":" << c.offs;
  }
  EXPECT_TRUE(IsItemParaProtected(doc, 3));
  // Item 4 has plain paragraph style 0 of its own, so true can only come from item 3, which starts
  // the paragraph.
  EXPECT_TRUE(IsItemParaProtected(doc, 4));
  EXPECT_FALSE(IsItemParaProtected(doc, 5));
}

TEST_F(InsertHere, OutsideTheItems) {
  EXPECT_FALSE(CanInsertHere(doc, -1, 0));
  EXPECT_FALSE(CanInsertHere(doc, 6, 1));
  EXPECT_FALSE(IsItemParaProtected(doc, 6));
  TProtDoc empty;
  EXPECT_FALSE(CanInsertHere(empty, 0, 0));
  // IsSticking takes the number of the item before the boundary, so -1 asks about the top of the
  // document. Without items there is nothing to stick there.
  EXPECT_FALSE(empty.IsSticking(-1, true));
  EXPECT_FALSE(empty.IsSticking(0, true));
}

struct TStickCase {
  TZTProtectOption a, b;
  bool sticks;
};

class Sticking : public ::testing::TestWithParam<TStickCase> {};

// One boundary is asked from both sides: offset 3 of "ab" and offset 1 of "cd" are the same place
// and must give the same answer.
TEST_P(Sticking, NeighboursWithTheSameOption) {
  const TStickCase& c = GetParam();
  TProtDoc doc;
  doc.Add(u"ab", c.a, 0);
  doc.Add(u"cd", c.b);
  doc.Text(u"end");
  EXPECT_EQ(doc.IsSticking(0, true), c.sticks);
  EXPECT_EQ(CanInsertHere(doc, 0, 3), !c.sticks);  // end of the first
  EXPECT_EQ(CanInsertHere(doc, 1, 1), !c.sticks);  // start of the second
  EXPECT_TRUE(CanInsertHere(doc, 0, 2));           // inside stays allowed
  EXPECT_TRUE(CanInsertHere(doc, 1, 3));           // the second and the third do not stick
}

// Two neighbours stick only through the same one of the three sticking options. The last pair
// shows that the edge options do not join neighbours.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Sticking,
    ::testing::Values(TStickCase{ztprSticking, ztprSticking, true}, TStickCase{ztprSticking2, ztprSticking2, true},
                      TStickCase{ztprSticking3, ztprSticking3, true}, TStickCase{ztprSticking, ztprSticking2, false},
                      TStickCase{ztprSticking2, ztprSticking3, false},
                      TStickCase{ztprDeleteProtect, ztprSticking, false},
                      TStickCase{ztprStickToBottom, ztprStickToTop, false}),
    [](const auto& info) {
      // GoogleTest needs unique names of letters, digits and underscores; the index separates
      // results that end alike, such as Case3Free and Case4Free.
      return "Case" + std::to_string(info.index) + (info.param.sticks ? "Sticks" : "Free");
    });

TEST(StickToEdges, FirstAndLastItems) {
  TProtDoc doc;
  doc.Add(u"top", ztprStickToTop, 0);
  doc.Text(u"mid");
  doc.Add(u"bottom", ztprStickToBottom, 0);
  EXPECT_TRUE(doc.IsSticking(-1, true));
  EXPECT_FALSE(CanInsertHere(doc, 0, 1));
  // Sticking to the top closes the outer side alone, so text can still go in after "top".
  EXPECT_TRUE(CanInsertHere(doc, 0, 4));
  EXPECT_TRUE(CanInsertHere(doc, 2, 1));
  EXPECT_TRUE(doc.IsSticking(2, true));
  // "bottom" has six letters, so 7 is the caret position after the last one, at the end of the
  // document.
  EXPECT_FALSE(CanInsertHere(doc, 2, 7));
  EXPECT_FALSE(doc.IsSticking(3, true));  // past the last item

  // The options mean nothing on other items.
  TProtDoc other;
  other.Text(u"a");
  other.Add(u"b", ztprStickToTop, 0);
  other.Add(u"c", ztprStickToBottom, 0);
  other.Text(u"d");
  EXPECT_FALSE(other.IsSticking(-1, true));
  // The options sit one item away from the edges, so the start of "b" stays open, as does the end
  // of "c" below.
  EXPECT_TRUE(CanInsertHere(other, 1, 1));
  EXPECT_TRUE(CanInsertHere(other, 2, 2));
}

class StickingSound : public ::testing::Test {
 protected:
  // A new backend for each test starts the beep record empty, which the absolute counts below
  // depend on.
  void SetUp() override { platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>()); }
  size_t Beeps() { return platform::Headless().Beeps().size(); }
};

// A beep needs three things together: the boundary sticks, the caller passes noSound as false, and
// the style sheet has sound on. Each silent call below lacks one of them, or comes from
// CanInsertHere, which asks without sound.
TEST_F(StickingSound, BeepsOnlyWhenAskedAndAllowed) {
  TProtDoc doc;
  doc.Add(u"top", ztprStickToTop, 0);
  doc.Text(u"x");
  doc.sheet.SetUseSound(true);
  EXPECT_TRUE(doc.IsSticking(-1, false));
  EXPECT_EQ(Beeps(), 1u);
  EXPECT_TRUE(doc.IsSticking(-1, true));
  EXPECT_FALSE(CanInsertHere(doc, 0, 0));
  EXPECT_FALSE(doc.IsSticking(0, false));  // not sticking: silent
  EXPECT_EQ(Beeps(), 1u);
  doc.sheet.SetUseSound(false);
  EXPECT_TRUE(doc.IsSticking(-1, false));
  EXPECT_EQ(Beeps(), 1u);
}

// An editor may make more items stick; CanInsertHere asks the override.
class TEditorDoc : public TProtDoc {
 public:
  // Adds one glued boundary to those the base finds; glued names the item before it, with -1 for
  // the top of the document.
  bool IsSticking(Integer firstItemNo, bool noSound) override {
    return firstItemNo == glued || TProtDoc::IsSticking(firstItemNo, noSound);
  }
  Integer glued = 0;
};

TEST(StickingOverride, CanInsertHereUsesTheDocumentsAnswer) {
  TEditorDoc doc;
  doc.Text(u"ab");
  doc.Cont(u"cd");
  // Both texts are plain, so the refusal can only come from the override.
  EXPECT_FALSE(CanInsertHere(doc, 0, 3));
  EXPECT_FALSE(CanInsertHere(doc, 1, 1));
  EXPECT_TRUE(CanInsertHere(doc, 1, 3));
  doc.glued = -1;
  EXPECT_FALSE(CanInsertHere(doc, 0, 1));
}

}  // namespace
}  // namespace zt::fmt_test
