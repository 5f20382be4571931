// Hyperlink ids across documents and cells, lookups by id, and checkpoint positions after
// layout with the fixed-advance fake font.
#include "layout/hyperlink_ids.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/zt_error.h"
#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

// Text styles: 0 and 1 plain (10 and 20 px a character), 2 a hyperlink (30 px), 3 hidden.
class TJumpDoc : public TLayDoc {
 public:
  // The constants below depend on this order: the base sheet already has styles 0 and 1, so the
  // first Add() becomes 2 and the second 3.
  TJumpDoc() {
    TFontInfo* jump = sheet.TextStyles()->Add();
    jump->SetUnicode(true);
    jump->SetJump(true);
    TFontInfo* hidden = sheet.TextStyles()->Add();
    hidden->SetUnicode(true);
    hidden->SetOptions(TZTTextOptions{ztteoHidden});
  }
  static constexpr Integer kJump = 2, kHidden = 3;
};

// A picture-like item that is a hyperlink.
class THotBox : public TBoxStub {
 public:
  THotBox(platform::TPersistent* d, Integer w, Integer h) : TBoxStub(d, w, h) { StyleNo = ztsnHotPicture; }
  // Says yes to the hyperlink question without asking the style sheet, as a picture has no text
  // style to take it from.
  bool GetBoolValueEx(TZTItemBoolPropertyEx p, TZTStyle* s) const override {
    return p == ztbpJump || TBoxStub::GetBoolValueEx(p, s);
  }
};

// A cell document: style sheet, root and parent from the document that holds its item.
class TCellDoc : public TLayDoc {
 public:
  // Uses the holder's sheet in place of its own, because only that one has the hyperlink and
  // hidden styles. The holder must outlive the cell.
  explicit TCellDoc(TJumpDoc& holder) : holder_(holder) { style = &holder.sheet; }
  TCustomZTData* GetParentData() override { return &holder_; }
  TCustomZTData* GetAbsoluteParentData() override { return &holder_; }
  // The root is asked of the holder instead of returning the holder itself, so the answer is the
  // top of the chain.
  TCustomZTData* GetRootData() override { return holder_.GetRootData(); }
  TCustomZTData* GetAbsoluteRootData() override { return holder_.GetAbsoluteRootData(); }

 private:
  TJumpDoc& holder_;
};

struct TCellPos : TZTStoreSubZTData {
  explicit TCellPos(size_t i) : index(i) {}
  size_t index;
};

// A table stand-in: owns cells and numbers their hyperlinks in order, as a table does.
class TCellsBox : public TBoxStub {
 public:
  TCellsBox(TJumpDoc& holder, int cells) : TBoxStub(&holder, 40, 10), holder_(holder) {
    for (int i = 0; i < cells; ++i) this->cells.push_back(std::make_unique<TCellDoc>(holder));
  }
  // Walks the cells with the position kept in store. Any pos other than ztdNext starts again at
  // cell 0; ztdNext without a position ends the walk. With two cells the results are cell 0, cell
  // 1, then null with store empty.
  platform::TPersistent* GetSubZTData(std::unique_ptr<TZTStoreSubZTData>& store, Integer pos) override {
    size_t next = 0;
    if (pos == ztdNext) next = store ? static_cast<TCellPos*>(store.get())->index + 1 : cells.size();
    // The old index has to be read before this line, which frees the position.
    store.reset();
    if (next >= cells.size()) return nullptr;
    store = std::make_unique<TCellPos>(next);
    return cells[next].get();
  }
  // One counter is passed by reference through all cells, so each cell goes on where the previous
  // one stopped and the holder continues after the last.
  void BuildJumps(Integer& startJumpNo) override {
    for (auto& c : cells) {
      c->FirstJumpNo = holder_.FirstJumpNo;
      // The zt:: prefix is needed: inside this class the plain name finds the member, which hides
      // the free function.
      zt::BuildJumps(*c, startJumpNo);
    }
  }
  std::vector<std::unique_ptr<TCellDoc>> cells;

 private:
  TJumpDoc& holder_;
};

// Collects ids from the items of this one document and does not descend into cells, so each level
// can be compared separately.
std::vector<Integer> JumpIds(TCustomZTData& d) {
  std::vector<Integer> ids;
  for (Integer i = 0; i < d.ItemCount(); ++i)
    if (d.GetItem(i)->GetBoolValueEx(ztbpJump, d.GetZTStyle())) ids.push_back(d.GetItem(i)->JumpID);
  return ids;
}

// ---- Numbering

class FlatJumps : public ::testing::TestWithParam<Integer> {};

TEST_P(FlatJumps, DocumentOrderOneIdPerItem) {
  const Integer start = GetParam();
  TJumpDoc doc;
  doc.flags.Include(ztflTrim);
  doc.Text(u"aa");
  doc.Cont(u"link one", TJumpDoc::kJump);  // 240 px: wraps over several lines
  doc.Cont(u"b");
  doc.AddItem(u"", std::make_unique<THotBox>(&doc, 20, 10));
  doc.Text(u"x", TJumpDoc::kJump);
  doc.Cont(u"y", TJumpDoc::kJump);  // a neighbouring hyperlink item: its own id
  doc.Format();
  // Two paragraphs on more than two lines prove that something wrapped, so the check below covers
  // a link with several drawing items.
  ASSERT_GT(doc.Lines().size(), 2u);
  Integer next = start;
  BuildJumps(doc, next);
  // The links are the wrapped text, the picture, "x" and "y". With a start of 7 they get 7 to 10
  // and the counter ends at 11, while the count stays 4 whatever the start.
  EXPECT_EQ(JumpIds(doc), (std::vector<Integer>{start, start + 1, start + 2, start + 3}));
  EXPECT_EQ(doc.nJmps, 4);
  EXPECT_EQ(next, start + 4);
}

INSTANTIATE_TEST_SUITE_P(Starts, FlatJumps, ::testing::Values(0, 1, 7));

TEST(BuildJumps, NothingWithoutStyleSheetOrHyperlinks) {
  TJumpDoc doc;
  doc.Text(u"plain");
  doc.Format();
  Integer next = 3;
  BuildJumps(doc, next);
  EXPECT_EQ(next, 3);
  EXPECT_EQ(doc.nJmps, 0);

  doc.Text(u"go", TJumpDoc::kJump);
  doc.Format();
  // One link could never give 9, so finding it afterwards shows that the call returned before
  // writing the count.
  doc.nJmps = 9;
  doc.style = nullptr;
  next = 3;
  BuildJumps(doc, next);
  EXPECT_EQ(next, 3);
  EXPECT_EQ(doc.nJmps, 9);  // untouched
}

// Root: link, cells [link link | link], link: ids follow document order through the cells.
class CellJumps : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.Text(u"a", TJumpDoc::kJump);
    auto box = std::make_unique<TCellsBox>(doc, 2);
    // The box is moved into the document below, which then owns it; this pointer stays usable as
    // long as the item does.
    cells = box.get();
    Cell(0).Text(u"c", TJumpDoc::kJump);
    Cell(0).Cont(u"d");
    Cell(0).Text(u"e", TJumpDoc::kJump);
    Cell(1).Text(u"plain");
    Cell(1).Cont(u"f", TJumpDoc::kJump);
    doc.AddItem(u"", std::move(box));
    doc.Cont(u"z", TJumpDoc::kJump);
    FormatAll();
  }
  TCellDoc& Cell(int i) { return *cells->cells[i]; }
  void FormatAll() {
    for (auto& c : cells->cells) c->Format();
    doc.Format();
    Integer next = 0;
    BuildJumps(doc, next);
    // One link before the table, two and one in the cells, one after it: 5. This is the last step
    // of SetUp, so a failure here also keeps the test body from running.
    ASSERT_EQ(next, 5);
  }
  TJumpDoc doc;
  TCellsBox* cells = nullptr;
};

TEST_F(CellJumps, IdsRunThroughCellsInOrder) {
  EXPECT_EQ(JumpIds(doc), (std::vector<Integer>{0, 4}));
  EXPECT_EQ(JumpIds(Cell(0)), (std::vector<Integer>{1, 2}));
  EXPECT_EQ(JumpIds(Cell(1)), (std::vector<Integer>{3}));
  // The root's count includes the links in its cells, 2 + 2 + 1, while each cell counts its own.
  EXPECT_EQ(doc.nJmps, 5);
  EXPECT_EQ(Cell(0).nJmps, 2);
  EXPECT_EQ(Cell(1).nJmps, 1);
}

TEST_F(CellJumps, LocationFindsTheHoldingDocument) {
  struct TCase {
    Integer id;
    TCustomZTFormattedData* data;
    Integer itemNo;
  };
  // Item numbers count within the document found. Id 2 is item 2 of the first cell, after "c" and
  // "d"; id 4 is item 2 of the root, because the table is item 1.
  for (const TCase& c : {TCase{0, &doc, 0}, TCase{1, &Cell(0), 0}, TCase{2, &Cell(0), 2}, TCase{3, &Cell(1), 1},
                         TCase{4, &doc, 2}, TCase{5, nullptr, -1}, TCase{-1, nullptr, -1}}) {
    TCustomZTFormattedData* data = &doc;
    // Both outputs start with wrong values, so an unknown id must overwrite them with null and -1
    // to pass.
    Integer itemNo = 77;
    GetJumpPointLocation(doc, c.id, data, itemNo);
    EXPECT_EQ(data, c.data) << c.id;
    EXPECT_EQ(itemNo, c.itemNo) << c.id;
  }
  // Item lookups stay inside one document.
  EXPECT_EQ(GetJumpPointItemNo(doc, 4), 2);
  EXPECT_EQ(GetJumpPointItemNo(doc, 2), -1);
  EXPECT_EQ(GetJumpPointItemNo(Cell(0), 2), 2);
}

TEST(CellJumpsExtra, InsertedLinkShiftsTheRest) {
  TJumpDoc doc;
  auto box = std::make_unique<TCellsBox>(doc, 2);
  TCellsBox* cells = box.get();
  cells->cells[0]->Text(u"c", TJumpDoc::kJump);
  cells->cells[1]->Text(u"f", TJumpDoc::kJump);
  doc.AddItem(u"", std::move(box));
  doc.Text(u"z", TJumpDoc::kJump);
  // Ids are given out by BuildJumps and not while editing, so each change is followed by a layout
  // and a fresh numbering from 0.
  auto format = [&] {
    for (auto& c : cells->cells) c->Format();
    doc.Format();
    Integer next = 0;
    BuildJumps(doc, next);
    return next;
  };
  EXPECT_EQ(format(), 3);
  cells->cells[0]->Text(u"new", TJumpDoc::kJump);
  EXPECT_EQ(format(), 4);
  // The new link takes id 1, so the second cell moves from 1 to 2 and the root's link from 2 to 3.
  EXPECT_EQ(JumpIds(*cells->cells[0]), (std::vector<Integer>{0, 1}));
  EXPECT_EQ(JumpIds(*cells->cells[1]), (std::vector<Integer>{2}));
  EXPECT_EQ(JumpIds(doc), (std::vector<Integer>{3}));
}

// ---- Lookups and positions

TEST(JumpPoints, ItemAndTopByIdWithFirstJumpNo) {
  TJumpDoc doc;
  doc.flags.Include(ztflTrim);
  doc.Text(u"aa");
  doc.Text(u"go", TJumpDoc::kJump);  // line 2
  doc.Text(u"x");
  doc.Cont(u"ab cd", TJumpDoc::kJump);  // "ab" on line 3, "cd" on line 4
  doc.Format();
  // Lookups count from this number although the numbering below starts at 0: asking for 10 means
  // hyperlink 0, and a plain 0 finds nothing.
  doc.FirstJumpNo = 10;
  Integer next = 0;
  BuildJumps(doc, next);
  struct TCase {
    Integer id, itemNo, y;
  };
  // Lines are 10 px from the top margin 7.
  for (const TCase& c : {TCase{10, 1, 17}, TCase{11, 3, 27}, TCase{12, -1, -1}, TCase{0, -1, -1},
                         TCase{9, -1, -1}}) {
    EXPECT_EQ(GetJumpPointItemNo(doc, c.id), c.itemNo) << c.id;
    EXPECT_EQ(GetJumpPointY(doc, c.id), c.y) << c.id;
  }
}

TEST(JumpPoints, UnformattedLinkHasNoY) {
  TJumpDoc doc;
  // Neither layout nor numbering has run. The item is still found as id 0, but without a drawing
  // item it has no top.
  doc.Text(u"go", TJumpDoc::kJump);
  EXPECT_EQ(GetJumpPointItemNo(doc, 0), 0);
  EXPECT_EQ(GetJumpPointY(doc, 0), -1);
}

class CheckpointXY : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.flags.Include(ztflTrim);
    doc.Text(u"aaa");
    doc.Cont(u"bb", 1);           // 1: same line at 5 + 30
    doc.Text(u"hide", TJumpDoc::kHidden);  // 2: hidden paragraph
    doc.Text(u"ccc");             // 3: line 2
    doc.AddCheckpointToItem(1, u"", false, u"one");
    doc.AddCheckpointToItem(2, u"", false, u"hidden");
    doc.AddCheckpointToItem(3, u"", true, u"three");
    // This checkpoint is tied to no item; the document hands it out through NotAddedCP(), and it
    // stands for the end of the text.
    doc.AddNamedCheckpointExTag(u"end", false, u"");
  }
  TCheckpointData CP(Integer itemNo) { return doc.GetItemCheckpoint(itemNo); }
  TJumpDoc doc;
};

TEST_F(CheckpointXY, PositionsAfterLayout) {
  doc.Format();
  struct TCase {
    Integer itemNo, x, y;
  };
  // The hidden item answers where the text goes on: the next shown item.
  for (const TCase& c : {TCase{1, 35, 7}, TCase{2, 5, 17}, TCase{3, 5, 17}}) {
    Integer x = -1, y = -1;
    GetCheckpointXY(doc, CP(c.itemNo), x, y);
    EXPECT_EQ(x, c.x) << c.itemNo;
    EXPECT_EQ(y, c.y) << c.itemNo;
    EXPECT_EQ(GetCheckpointYEx(doc, CP(c.itemNo)), c.y) << c.itemNo;
  }
  Integer x = -1, y = -1;
  GetCheckpointXY(doc, doc.NotAddedCP(), x, y);
  // The end checkpoint answers x = 0, not the left margin 5, and y as the full height including
  // the bottom margin: 7 + 20 + 8 = 35.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, doc.DocumentHeight);
  EXPECT_EQ(doc.DocumentHeight, 7 + 20 + 8);
}

TEST_F(CheckpointXY, ErrorsAndTheEndCheckpointBeforeLayout) {
  // Turns the error into its text, so that a null checkpoint and a missing layout can be told
  // apart.
  auto message = [&](TCheckpointData cp) {
    try {
      Integer x = 0, y = 0;
      GetCheckpointXY(doc, cp, x, y);
    } catch (const EZentrovaError& e) {
      return std::string(e.Message());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message(nullptr), "Parameter can't be NIL");
  EXPECT_THROW(GetCheckpointYEx(doc, nullptr), EZentrovaError);
  EXPECT_EQ(message(CP(1)), "Zentrova must be formatted for this operation");
  // The end checkpoint needs only the document height and no drawing item, so it works before any
  // layout.
  EXPECT_EQ(GetCheckpointYEx(doc, doc.NotAddedCP()), doc.DocumentHeight);
  // A checkpoint that belongs to no item of this document.
  TZTCPInfo loose;
  EXPECT_EQ(message(&loose), "Zentrova must be formatted for this operation");
  // Only the head formatted: the tail item has no drawing item yet.
  doc.Format();
  doc.DrawItems.Delete(doc.DrawItems.Count() - 1);
  // Lowered together with the deleted drawing item, so that the document's own record agrees with
  // what is left of the layout.
  doc.LastItemFormatted = 1;
  EXPECT_EQ(message(CP(3)), "Zentrova must be formatted for this operation");
}

TEST(FindRaisingCheckpoint, NearestRaisingAtOrBefore) {
  TZTCPInfo cps[4];
  const bool raise[4] = {true, false, false, true};
  for (int i = 0; i < 4; ++i) {
    cps[i].RaiseEvent = raise[i];
    // Only Prev is linked, because the search goes backwards: from index 2 it passes 1 and stops
    // at 0.
    if (i > 0) cps[i].Prev = &cps[i - 1];
  }
  EXPECT_EQ(FindRaisingCheckpoint(&cps[3]), &cps[3]);
  EXPECT_EQ(FindRaisingCheckpoint(&cps[2]), &cps[0]);
  EXPECT_EQ(FindRaisingCheckpoint(&cps[0]), &cps[0]);
  EXPECT_EQ(FindRaisingCheckpoint(nullptr), nullptr);
  // Nothing at or before index 2 raises now. Index 3 still does, but a later checkpoint must not
  // be returned.
  cps[0].RaiseEvent = false;
  EXPECT_EQ(FindRaisingCheckpoint(&cps[2]), nullptr);
}

}  // namespace
}  // namespace zt::fmt_test
