// Whole-document services: deleting unused styles, merging text items, enumeration.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/zt_error.h"
#include "tests/model/zt_data_test_support.h"

namespace zt::data_test {
namespace {

// An item holding nested documents (a table stand-in).
class TBoxItem : public TCustomZTItemInfo {
 public:
  // The cursor that GetSubZTData leaves with the caller between calls. Compare orders two
  // positions by index and casts without a check, so both stores must be of this type.
  struct TStore : TZTStoreSubZTData {
    size_t index = 0;
    Integer Compare(const TZTStoreSubZTData& other) const override {
      const size_t o = static_cast<const TStore&>(other).index;
      return index < o ? -1 : index > o ? 1 : 0;
    }
  };
  TBoxItem(TCustomZTData& owner, int subCount) : TCustomZTItemInfo(&owner) {
    StyleNo = -60;
    for (int i = 0; i < subCount; ++i) subs.push_back(std::make_unique<TNestedData>(&owner));
  }
  platform::TPersistent* GetSubZTData(std::unique_ptr<TZTStoreSubZTData>& store, Integer pos) override {
    size_t next = 0;
    // A next step needs the store left by the previous call. With two nested documents the indexes
    // are 0, then 1; index 2 is past the end, so the store is cleared and null returned. Next
    // without a store, or a position other than first and next, goes straight to the end.
    if (pos == ztdNext && store) next = static_cast<TStore&>(*store).index + 1;
    else if (pos != ztdFirst) next = subs.size();
    if (next >= subs.size()) {
      store.reset();
      return nullptr;
    }
    auto s = std::make_unique<TStore>();
    s->index = next;
    store = std::move(s);
    return subs[next].get();
  }
  // Nested documents report their styles too; without this a style used only inside the box would
  // be deleted while nested items still point at it.
  void MarkStylesInUse(TZTDeleteUnusedStylesData& data) const override {
    TCustomZTItemInfo::MarkStylesInUse(data);
    for (auto& s : subs) s->DoMarkStylesInUse(data);
  }
  void UpdateStyles(const TZTDeleteUnusedStylesData& data) override {
    TCustomZTItemInfo::UpdateStyles(data);
    for (auto& s : subs) s->DoUpdateStyles(const_cast<TZTDeleteUnusedStylesData&>(data));
  }
  std::vector<std::unique_ptr<TNestedData>> subs;
};

// Five 8-bit text styles s0..s4 and one paragraph style without a default text style.
void FillFiveNamedStyles(TZTStyle& sheet) {
  sheet.TextStyles()->Clear();
  for (int i = 0; i < 5; ++i) {
    TFontInfo* f = sheet.TextStyles()->Add();
    f->SetStyleName("s" + std::to_string(i));
    // A standard style survives even when unused, so the flag is cleared. For the same reason the
    // paragraph default and the default Unicode style are set to -1 below: either one would keep a
    // text style alive.
    f->SetStandard(false);
    f->SetUnicode(false);
  }
  sheet.ParaStyles()->Clear();
  TParaInfo* p = sheet.ParaStyles()->Add();
  p->SetStandard(false);
  p->SetDefStyleNo(-1);
  sheet.SetDefUnicodeStyle(-1);
}

std::vector<std::string> StyleNames(TZTStyle& sheet) {
  std::vector<std::string> names;
  for (Integer i = 0; i < sheet.TextStyles()->Count(); ++i) names.push_back(sheet.TextStyles()->Items(i)->StyleName());
  return names;
}

struct TUnusedCase {
  const char* name;
  void (*setup)(TZTStyle&);
  std::vector<std::string> kept;
  Integer newNoOf3;
};

class DeleteUnusedStylesTest : public ::testing::TestWithParam<TUnusedCase> {};

// Item a uses style 0, the nested text and b use style 3, so s0 and s3 stay whatever the setup
// does. The nested item must get the same new number as the outer one.
TEST_P(DeleteUnusedStylesTest, KeepsReferencedStylesAndRenumbersItems) {
  const TUnusedCase& c = GetParam();
  TZTStyle sheet;
  FillFiveNamedStyles(sheet);
  c.setup(sheet);
  TTestData doc;
  doc.style = &sheet;
  doc.AddNLA("a", 0, 0);
  auto box = std::make_unique<TBoxItem>(doc, 1);
  TBoxItem* boxPtr = box.get();
  box->ParaNo = 0;
  doc.AddItem(u"", std::move(box));
  boxPtr->subs[0]->AddNLA("nested", 3, 0);
  doc.AddNLA("b", 3, 0);

  doc.DeleteUnusedStyles(true, false, false);

  EXPECT_EQ(StyleNames(sheet), c.kept);
  EXPECT_EQ(doc.GetItem(0)->StyleNo, 0);
  EXPECT_EQ(doc.GetItem(2)->StyleNo, c.newNoOf3);
  EXPECT_EQ(boxPtr->subs[0]->GetItem(0)->StyleNo, c.newNoOf3);
}

// The new number of s3 is the count of kept styles before it. In BaseStyle s1 and s2 go, so 3
// becomes 1, and s4 stays as the base of s3. In ParaDefault s1 stays and only s2 goes before it,
// giving 2. In BaseOutside the base 99 names no style and is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteUnusedStylesTest,
    ::testing::Values(
        TUnusedCase{"Plain", [](TZTStyle&) {}, {"s0", "s3"}, 1},
        TUnusedCase{"BaseStyle", [](TZTStyle& s) { s.TextStyles()->Items(3)->SetBaseStyleNo(4); }, {"s0", "s3", "s4"}, 1},
        TUnusedCase{"NextStyleChain",
                    [](TZTStyle& s) {
                      // References are followed in steps: s0 is used, its next style is 2, and the
                      // base of 2 is 1. Only s4 goes, so 3 keeps its number.
                      s.TextStyles()->Items(0)->SetNextStyleNo(2);
                      s.TextStyles()->Items(2)->SetBaseStyleNo(1);
                    },
                    {"s0", "s1", "s2", "s3"}, 3},
        TUnusedCase{"ParaDefault", [](TZTStyle& s) { s.ParaStyles()->Items(0)->SetDefStyleNo(1); }, {"s0", "s1", "s3"}, 2},
        TUnusedCase{"Standard", [](TZTStyle& s) { s.TextStyles()->Items(2)->SetStandard(true); }, {"s0", "s2", "s3"}, 2},
        TUnusedCase{"DefUnicode", [](TZTStyle& s) { s.SetDefUnicodeStyle(4); }, {"s0", "s3", "s4"}, 1},
        TUnusedCase{"BaseOutside", [](TZTStyle& s) { s.TextStyles()->Items(3)->SetBaseStyleNo(99); }, {"s0", "s3"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Only s3 and s4 stay and become 0 and 1. Base style 4 and the default Unicode style 4 are
// rewritten to 1 and the item's 3 to 0, while next style 99, which names no style, becomes -1.
TEST(DeleteUnusedStylesExtra, RenumbersReferencesAndDefUnicodeStyle) {
  TZTStyle sheet;
  FillFiveNamedStyles(sheet);
  sheet.TextStyles()->Items(3)->SetBaseStyleNo(4);
  sheet.TextStyles()->Items(3)->SetNextStyleNo(99);
  sheet.SetDefUnicodeStyle(4);
  TTestData doc;
  doc.style = &sheet;
  doc.AddNLA("x", 3, 0);
  doc.DeleteUnusedStyles(true, false, false);
  ASSERT_EQ(StyleNames(sheet), (std::vector<std::string>{"s3", "s4"}));
  EXPECT_EQ(sheet.TextStyles()->Items(0)->BaseStyleNo(), 1);
  EXPECT_EQ(sheet.TextStyles()->Items(0)->NextStyleNo(), -1);
  EXPECT_EQ(sheet.DefUnicodeStyle(), 1);
  EXPECT_EQ(doc.GetItem(0)->StyleNo, 0);
}

TEST(DeleteUnusedStylesExtra, KindsNotChosenAreKept) {
  TZTStyle sheet;
  FillFiveNamedStyles(sheet);
  TTestData doc;
  doc.style = &sheet;
  doc.AddNLA("x", 3, 0);
  // The first flag chooses text styles. With it off, unused ones stay and the item keeps number 3.
  doc.DeleteUnusedStyles(false, true, true);
  EXPECT_EQ(sheet.TextStyles()->Count(), 5);
  EXPECT_EQ(doc.GetItem(0)->StyleNo, 3);
}

// ---- Merging.

struct TPiece {
  const char* text;
  Integer style;
  bool newPara = false;
  const char16_t* tag = u"";
  bool checkpoint = false;
};
struct TMergeCase {
  const char* name;
  std::vector<TPiece> pieces;
  std::vector<std::u16string> expected;
  bool protectStyle0 = false;
};

class MassSimpleConcateTest : public ::testing::TestWithParam<TMergeCase> {};

TEST_P(MassSimpleConcateTest, MergesCompatibleNeighbours) {
  const TMergeCase& c = GetParam();
  TZTStyle sheet;
  FillFiveNamedStyles(sheet);
  if (c.protectStyle0) {
    TZTProtectOptions p;
    p.Include(ztprConcateProtect);
    sheet.TextStyles()->Items(0)->SetProtection(p);
  }
  TTestData doc;
  doc.style = &sheet;
  for (const TPiece& p : c.pieces) {
    // The first piece opens a paragraph whatever its flag says, because the document is still
    // empty.
    doc.AddNLATag(p.text, p.style, p.newPara || doc.ItemCount() == 0 ? 0 : -1, p.tag);
    if (p.checkpoint) doc.AddCheckpointToItem(doc.ItemCount() - 1, u"", false, u"cp");
  }
  doc.MassSimpleConcateAll();
  std::vector<std::u16string> texts;
  for (Integer i = 0; i < doc.ItemCount(); ++i) texts.push_back(doc.GetItemText(i));
  EXPECT_EQ(texts, c.expected);
  // Dropping an empty first item must hand its paragraph start to the item that takes its place,
  // as in EmptyFirst.
  EXPECT_TRUE(doc.IsParaStart(0));
}

// Neighbours join when style, tag and paragraph agree. A checkpoint blocks joining to the left
// only: cd stays apart from ab but takes in e. In EmptyBetween the empty item of style 1 is
// dropped, which brings a and b together.
INSTANTIATE_TEST_SUITE_P(
    Cases, MassSimpleConcateTest,
    ::testing::Values(
        TMergeCase{"SameStyle", {{"ab", 0}, {"cd", 0}, {"e", 0}}, {u"abcde"}},
        TMergeCase{"OtherStyle", {{"ab", 0}, {"cd", 1}, {"e", 1}}, {u"ab", u"cde"}},
        TMergeCase{"ParaStart", {{"ab", 0}, {"cd", 0, true}}, {u"ab", u"cd"}},
        TMergeCase{"OtherTag", {{"ab", 0}, {"cd", 0, false, u"t"}}, {u"ab", u"cd"}},
        TMergeCase{"Checkpoint", {{"ab", 0}, {"cd", 0, false, u"", true}, {"e", 0}}, {u"ab", u"cde"}},
        TMergeCase{"EmptyBetween", {{"a", 0}, {"", 1}, {"b", 0}}, {u"ab"}},
        TMergeCase{"EmptyFirst", {{"", 1}, {"b", 0}, {"c", 0, true}}, {u"b", u"c"}},
        TMergeCase{"Protected", {{"ab", 0}, {"cd", 0}}, {u"ab", u"cd"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty text next to other text is dropped, but after a list marker it stays, so marker, text
// and box remain. The pass also enters the box, where x and y join.
TEST(MassSimpleConcateExtra, KeepsEmptyTextAfterListMarkerAndMergesSubDocuments) {
  TZTStyle sheet;
  FillFiveNamedStyles(sheet);
  TTestData doc;
  doc.style = &sheet;
  doc.AddItem(u"", Stub(doc, ztsnListMarker, 0));
  doc.AddNLA("", 0, -1);
  auto box = std::make_unique<TBoxItem>(doc, 1);
  TBoxItem* boxPtr = box.get();
  doc.AddItem(u"", std::move(box));
  boxPtr->subs[0]->AddNLA("x", 0, 0);
  boxPtr->subs[0]->AddNLA("y", 0, -1);
  doc.MassSimpleConcateAll();
  EXPECT_EQ(doc.ItemCount(), 3);
  ASSERT_EQ(boxPtr->subs[0]->ItemCount(), 1);
  EXPECT_EQ(boxPtr->subs[0]->GetItemText(0), u"xy");
}

// Joining pair by pair with a fresh copy of the growing text would move about 200 million
// characters here (20000 * 20000 / 2).
TEST(MassSimpleConcateExtra, LongRunStaysLinear) {
  TZTStyle sheet;
  FillFiveNamedStyles(sheet);
  TTestData doc;
  doc.style = &sheet;
  doc.AddNLA("a", 0, 0);
  for (int i = 0; i < 20000; ++i) doc.AddNLA("a", 0, -1);
  doc.MassSimpleConcateAll();
  ASSERT_EQ(doc.ItemCount(), 1);
  EXPECT_EQ(doc.GetItemText(0).size(), 20001u);
}

// ---- Enumeration.

TEST(EnumItems, VisitsSubDocumentsRightAfterTheirItemAndStops) {
  TTestData doc;
  doc.AddNLA("A", 0, 0);
  auto box = std::make_unique<TBoxItem>(doc, 2);
  TBoxItem* boxPtr = box.get();
  doc.AddItem(u"", std::move(box));
  boxPtr->subs[0]->AddNLA("x", 0, 0);
  boxPtr->subs[1]->AddNLA("y", 0, 0);
  doc.AddNLA("B", 0, 0);
  struct TCase {
    std::string stopAt;
    std::string visited;
    bool result;
  };
  // Stopping at x inside the first nested document ends the outer walk as well, so y and B are not
  // reached. Stopping at B visits everything and still returns false, because the result tells
  // whether the callback asked to stop.
  for (const TCase& c : {TCase{"", "A#xyB", true}, TCase{"x", "A#x", false}, TCase{"B", "A#xyB", false},
                         TCase{"A", "A", false}}) {
    std::string visited;
    Integer count = 0;
    const bool result = doc.EnumItems(
        [&](TCustomZTData& d, Integer itemNo, Integer& n, const std::u16string& extra, bool& cont) {
          ++n;
          EXPECT_EQ(extra, u"u");
          const std::u16string t = d.GetItem(itemNo)->StyleNo < 0 ? u"#" : d.GetItemText(itemNo);
          visited += std::string(t.begin(), t.end());
          if (!c.stopAt.empty() && visited.back() == c.stopAt[0]) cont = false;
        },
        count, u"u");
    EXPECT_EQ(visited, c.visited) << c.stopAt;
    EXPECT_EQ(result, c.result) << c.stopAt;
    EXPECT_EQ(count, static_cast<Integer>(c.visited.size()));
  }
}

// ---- RTF loading.

// Import settings that append fixed text items and record the base path seen during the read.
class TFakeRTF : public IZTRTFReadProperties {
 public:
  void SetBasePath(const std::string& path) override { basePath = path; }
  // The base path is copied at this moment because LoadRTF clears it afterwards. Both texts
  // continue the paragraph in style 0, so they can join the text already there.
  TZTRTFErrorCode ReadFromFile(const std::string&, TCustomZTData& data) override {
    pathDuringRead = basePath;
    data.AddNLA("b", 0, -1);
    data.AddNLA("c", 0, -1);
    return result;
  }
  TZTRTFErrorCode ReadFromStream(platform::TStream&, TCustomZTData&) override { return result; }
  std::string basePath, pathDuringRead;
  TZTRTFErrorCode result = rtf_ec_OK;
};

class TRTFData : public TTestData {
 public:
  IZTRTFReadProperties* GetRTFReadProperties() override { return rtf; }
  IZTRTFReadProperties* rtf = nullptr;
};

// Without settings the call returns rtf_ec_Assertion and adds nothing. With them, the reader's
// error is passed on, yet the follow-up work is still done: the base path, which was the file's
// folder with its closing backslash, is cleared, and a, b and c become one item.
TEST(LoadRTF, NeedsImportSettingsAndMergesTheNewText) {
  TZTStyle sheet;
  FillFiveNamedStyles(sheet);
  TRTFData doc;
  doc.style = &sheet;
  doc.AddNLA("a", 0, 0);
  EXPECT_EQ(doc.LoadRTF("C:\\docs\\x.rtf"), rtf_ec_Assertion);
  EXPECT_EQ(doc.ItemCount(), 1);

  TFakeRTF rtf;
  rtf.result = rtf_ec_UnmatchedBrace;
  doc.rtf = &rtf;
  EXPECT_EQ(doc.LoadRTF("C:\\docs\\x.rtf"), rtf_ec_UnmatchedBrace);
  EXPECT_EQ(rtf.pathDuringRead, "C:\\docs\\");
  EXPECT_EQ(rtf.basePath, "");
  ASSERT_EQ(doc.ItemCount(), 1);
  EXPECT_EQ(doc.GetItemText(0), u"abc");
}

// ---- Position comparison.

// A cell document that knows its place in the parent item.
class TCellData : public TNestedData {
 public:
  TCellData(TCustomZTData* parent, Integer itemNo, size_t index) : TNestedData(parent), itemNo_(itemNo), index_(index) {}
  void GetParentInfoEx(Integer& parentItemNo, std::unique_ptr<TZTStoreSubZTData>& location) override {
    parentItemNo = itemNo_;
    auto s = std::make_unique<TBoxItem::TStore>();
    s->index = index_;
    location = std::move(s);
  }

 private:
  Integer itemNo_;
  size_t index_;
};

// Positions are lifted until both lie in the same document. Item 0 of cell0 becomes item 1 of doc,
// after A and before B; compared with item 1 itself, the nested position comes later. Two cells of
// one item are ordered by their stored index, so y in cell0 precedes z in cell1.
TEST(CompareItemPositions, ClimbsToTheCommonDocument) {
  TTestData doc;
  doc.AddNLA("A", 0, 0);
  doc.AddItem(u"", Stub(doc, -60, 0));
  doc.AddNLA("B", 0, 0);
  TCellData cell0(&doc, 1, 0), cell1(&doc, 1, 1);
  cell0.AddNLA("x", 0, 0);
  cell0.AddNLA("y", 0, 0);
  cell1.AddNLA("z", 0, 0);
  struct TCase {
    TCustomZTData* a;
    Integer ai;
    TCustomZTData* b;
    Integer bi;
    int sign;
  };
  for (const TCase& c : {TCase{&cell0, 0, &doc, 1, 1}, TCase{&doc, 1, &cell0, 0, -1}, TCase{&cell0, 1, &doc, 2, -1},
                         TCase{&doc, 0, &cell1, 0, -1}, TCase{&doc, 2, &doc, 0, 1}, TCase{&doc, 1, &doc, 1, 0},
                         TCase{&cell0, 0, &cell0, 1, -1}, TCase{&cell0, 1, &cell1, 0, -1},
                         TCase{&cell1, 0, &cell0, 1, 1}}) {
    const Integer r = c.a->CompareItemPositions(c.ai, c.b, c.bi);
    // Only the sign of the result is relied on, so it is reduced to -1, 0 or 1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.ai << " " << c.bi;
  }
  TTestData unrelated;
  unrelated.AddNLA("u", 0, 0);
  // Documents with no common ancestor have no order, so this raises an error, as does a null
  // document.
  EXPECT_THROW(cell0.CompareItemPositions(0, &unrelated, 0), EZentrovaError);
  EXPECT_THROW(doc.CompareItemPositions(0, nullptr, 0), EZentrovaError);
}

}  // namespace
}  // namespace zt::data_test
