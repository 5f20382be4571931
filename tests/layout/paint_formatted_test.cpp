// Painting formatted documents laid out with the installed Liberation faces into 32-bit
// bitmaps: golden images of small documents, and what the clip rectangle, the item range and
// the strict edges leave out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layout/draw_item_lookup.h"
#include "layout/selection.h"
#include "model/items/picture_items.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/window_registry.h"
#include "tests/layout/paint_test_support.h"
#include "tests/support/golden_image.h"

namespace zt::fmt_test {
namespace {

// A picture item of a plain colour at the end of the current paragraph.
void AddPicture(TPaintDoc& doc, Integer w, Integer h, platform::TColor color) {
  auto bmp = std::make_unique<platform::TBitmap>(w, h, platform::pf32bit);
  bmp->Canvas()->Brush().SetColor(color);
  bmp->Canvas()->FillRect(platform::TRect{0, 0, w, h});
  auto item = std::make_unique<TZTGraphicItemInfo>(&doc, std::move(bmp), ztvaBaseline);
  item->ParaNo = -1;
  doc.AddItem(u"", std::move(item));
}

std::u16string Sentence(int n) {
  static const char16_t* words[] = {u"quick", u"brown", u"foxes", u"jump", u"over", u"lazy", u"dogs", u"while",
                                    u"the",   u"cat",   u"naps"};
  std::u16string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += u' ';
    s += words[i % 11];
  }
  return s;
}

// Rows top..bottom-1 of the bitmap are all white.
bool RowsWhite(const platform::TBitmap& b, Integer top, Integer bottom) {
  for (Integer y = std::max<Integer>(top, 0); y < std::min(bottom, b.Height()); ++y)
    for (Integer x = 0; x < b.Width(); ++x)
      if (!IsWhite(b, x, y)) return false;
  return true;
}

Integer InkCount(const platform::TBitmap& b, const platform::TRect& r) {
  Integer n = 0;
  for (Integer y = std::max<Integer>(r.top, 0); y < std::min(r.bottom, b.Height()); ++y)
    for (Integer x = std::max<Integer>(r.left, 0); x < std::min(r.right, b.Width()); ++x)
      if (!IsWhite(b, x, y)) ++n;
  return n;
}

platform::TRect Box(const TZTDrawLineInfo* d) {
  return platform::TRect{d->Left, d->Top, d->Left + d->Width, d->Top + d->Height};
}

// Every non-white pixel lies inside the box of some drawing item (grown by `slack`).
void ExpectInkInsideBoxes(TPaintDoc& doc, const platform::TBitmap& b, Integer slack) {
  Integer stray = 0;
  for (Integer y = 0; y < b.Height(); ++y)
    for (Integer x = 0; x < b.Width(); ++x) {
      if (IsWhite(b, x, y)) continue;
      bool inside = false;
      for (Integer i = 0; i < doc.DrawItems.Count() && !inside; ++i) {
        const platform::TRect r = Box(doc.DrawItems[i]);
        inside = x >= r.left - slack && x < r.right + slack && y >= r.top - slack && y < r.bottom + slack;
      }
      if (!inside) ++stray;
    }
  EXPECT_EQ(stray, 0);
}

enum class TPaintDocKind { kPlain, kStyles, kSelection, kList, kPicture, kTabLeader, kHidden, kParaFrame, kSpecial };

void Build(TPaintDoc& doc, TPaintDocKind kind) {
  using enum TPaintDocKind;
  switch (kind) {
    case kPlain:
      doc.Para(Sentence(14));
      doc.Para(u"Second paragraph.");
      break;
    case kStyles:
      doc.Para(u"Plain then ");
      doc.Cont(u"bold red", 1);
      doc.Cont(u" and a ");
      doc.Cont(u"link", 3);
      doc.Cont(u" in one line.");
      break;
    case kSelection:
      doc.Para(Sentence(12));
      doc.Para(u"Another line.");
      break;
    case kList:
      for (const char16_t* s : {u"first entry", u"second entry", u"third entry"}) {
        doc.Marker();
        doc.Cont(s);
      }
      break;
    case kPicture:
      doc.Para(u"Before ");
      AddPicture(doc, 30, 20, 0x00A000);
      doc.Cont(u" after.");
      break;
    case kTabLeader:
      doc.Para(u"Name", 0, 1);
      doc.Tab();
      doc.Cont(u"Value");
      break;
    case kHidden:
      doc.options |= kShowHiddenText;
      doc.Para(u"Shown ");
      doc.Cont(u"hidden", 2);
      doc.Cont(u" shown.");
      break;
    case kParaFrame:
      doc.Para(u"Framed paragraph with a background.", 0, 2);
      doc.Para(u"Plain.");
      break;
    case kSpecial:
      // Paragraph marks, a line break mark and the dropped space at the wrap.
      doc.options |= ztoShowSpecialCharacters;
      doc.Para(Sentence(9));
      doc.Para(u"Break here");
      doc.Para(u"End.");
      doc.GetItem(doc.ItemCount() - 1)->SetBR(true);
      break;
  }
}

struct TGoldenCase {
  TPaintDocKind kind;
  const char* name;
};

class PaintGolden : public testing::TestWithParam<TGoldenCase> {};

TEST_P(PaintGolden, MatchesGoldenImage) {
  SKIP_WITHOUT_LIBERATION();
  TPaintDoc doc;
  Build(doc, GetParam().kind);
  doc.Format();
  ASSERT_TRUE(doc.IsFormatted());
  if (GetParam().kind == TPaintDocKind::kSelection) {
    // From the middle of the first line's piece to the middle of the second paragraph.
    SetSelectionBounds(doc, 0, 8, 1, 5);
  }
  auto bmp = doc.Render();
  EXPECT_EQ(doc.afterItemsCalls, 1);
  // Frames and special-character marks lie beside the boxes.
  const TPaintDocKind kind = GetParam().kind;
  if (kind != TPaintDocKind::kParaFrame && kind != TPaintDocKind::kSpecial) {
    ExpectInkInsideBoxes(doc, *bmp, kind == TPaintDocKind::kPicture ? 1 : 2);
  }
  zt_test::ExpectMatchesGoldenFile(*bmp, zt_test::GoldenPath("layout", std::string("paint_") + GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Documents, PaintGolden,
                         testing::Values(TGoldenCase{TPaintDocKind::kPlain, "plain"},
                                         TGoldenCase{TPaintDocKind::kStyles, "styles"},
                                         TGoldenCase{TPaintDocKind::kSelection, "selection"},
                                         TGoldenCase{TPaintDocKind::kList, "list"},
                                         TGoldenCase{TPaintDocKind::kPicture, "picture"},
                                         TGoldenCase{TPaintDocKind::kTabLeader, "tab_leader"},
                                         TGoldenCase{TPaintDocKind::kHidden, "hidden"},
                                         TGoldenCase{TPaintDocKind::kParaFrame, "para_frame"},
                                         TGoldenCase{TPaintDocKind::kSpecial, "shown_marks"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Five lines of plain text: the line starts and their extents.
struct TLines {
  std::vector<Integer> start, top, bottom;
  explicit TLines(TPaintDoc& doc) {
    for (Integer i = 0; i < doc.DrawItems.Count(); ++i) {
      const TZTDrawLineInfo* d = doc.DrawItems[i];
      if (d->FromNewLine) {
        start.push_back(i);
        top.push_back(d->Top);
        bottom.push_back(d->Top + d->Height);
      } else {
        bottom.back() = std::max(bottom.back(), d->Top + d->Height);
      }
    }
  }
};

class PaintRange : public testing::Test {
 protected:
  void SetUp() override {
    if (!LiberationInstalled()) GTEST_SKIP() << "Liberation fonts are not installed";
    for (int p = 0; p < 5; ++p) doc.Para(u"Line " + std::u16string(1, char16_t(u'A' + p)) + u" of the text.");
    doc.Format();
    ASSERT_TRUE(doc.IsFormatted());
    full = doc.Render();
    lines = std::make_unique<TLines>(doc);
    ASSERT_EQ(lines->start.size(), 5u);
  }
  // Rows top..bottom-1 equal the full render.
  bool RowsAsFull(const platform::TBitmap& b, Integer top, Integer bottom) const {
    for (Integer y = top; y < bottom; ++y)
      for (Integer x = 0; x < b.Width(); ++x)
        if (b.GetPixel(x, y) != full->GetPixel(x, y)) return false;
    return true;
  }
  Integer Top(int line) const { return lines->top[static_cast<std::size_t>(line)]; }
  Integer Bottom(int line) const { return lines->bottom[static_cast<std::size_t>(line)]; }

  TPaintDoc doc;
  std::unique_ptr<platform::TBitmap> full;
  std::unique_ptr<TLines> lines;
};

// A clip band over line C: lines touching the band are painted whole at their place, the
// lines outside it are not walked and stay white.
TEST_F(PaintRange, ClipRectLimitsWhatIsPainted) {
  const platform::TRect clip{0, Top(2) + 2, doc.width, Top(2) + 4};
  auto b = doc.Render(full->Height(), clip, false, false, -clip.top);
  EXPECT_TRUE(RowsAsFull(*b, Top(2), Bottom(2)));
  EXPECT_GT(InkCount(*b, platform::TRect{0, Top(2), doc.width, Bottom(2)}), 50);
  // The walk starts at most one line above the band and ends at the first line start below it.
  EXPECT_EQ(doc.walkedFirst, GetFirstVisible(doc, clip.top));
  EXPECT_GE(doc.walkedFirst, lines->start[1]);
  EXPECT_EQ(doc.walkedLast, lines->start[3]);
  EXPECT_TRUE(RowsWhite(*b, 0, Top(1)));
  EXPECT_TRUE(RowsWhite(*b, Bottom(3), b->Height()));

  // Painted into a bitmap of the band's own size, the band shows the same pixels.
  auto band = doc.Render(clip.bottom - clip.top, clip);
  for (Integer y = 0; y < band->Height(); ++y)
    for (Integer x = 0; x < band->Width(); ++x)
      ASSERT_EQ(band->GetPixel(x, y), full->GetPixel(x, clip.top + y)) << x << "," << y;
}

TEST_F(PaintRange, ItemRangePaintsOnlyThoseItems) {
  auto b = doc.Render(0, {}, false, false, 0, 1, 2);
  EXPECT_TRUE(RowsWhite(*b, 0, Top(1)));
  EXPECT_TRUE(RowsAsFull(*b, Top(1), Bottom(2)));
  EXPECT_TRUE(RowsWhite(*b, Bottom(2), b->Height()));
  EXPECT_EQ(doc.walkedLast, lines->start[2]);
}

// The band cuts line B at the top and line D at the bottom.
TEST_F(PaintRange, StrictTopAndBottomLeaveOutCutLines) {
  const platform::TRect clip{0, Top(1) + 3, doc.width, Bottom(3) - 3};
  struct {
    bool strictTop, strictBottom;
    bool lineB, lineD;
  } cases[] = {{false, false, true, true}, {true, false, false, true}, {false, true, true, false},
               {true, true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "strictTop " << c.strictTop << " strictBottom " << c.strictBottom);
    auto b = doc.Render(full->Height(), clip, c.strictTop, c.strictBottom, -clip.top);
    EXPECT_TRUE(RowsAsFull(*b, Top(2), Bottom(2)));  // line C lies inside
    EXPECT_EQ(RowsAsFull(*b, Top(1), Bottom(1)), c.lineB);
    EXPECT_EQ(RowsWhite(*b, Top(1), Bottom(1)), !c.lineB);
    EXPECT_EQ(RowsAsFull(*b, Top(3), Bottom(3)), c.lineD);
    EXPECT_EQ(RowsWhite(*b, Top(3), Bottom(3)), !c.lineD);
    EXPECT_EQ(doc.walkedFirst, c.strictTop ? lines->start[2] : GetFirstVisible(doc, clip.top));
  }
}

TEST(PaintFormatted, EmptyDocumentPaintsNothingAndSkipsTheHook) {
  TPaintDoc doc;
  doc.Format();
  platform::TBitmap b(20, 20, platform::pf32bit);
  b.Canvas()->Brush().SetColor(kWhite);
  b.Canvas()->FillRect(platform::TRect{0, 0, 20, 20});
  doc.PaintTo(b.Canvas(), {}, false, false, false, false, 0, 0, 0, -1);
  EXPECT_EQ(doc.afterItemsCalls, 0);
  EXPECT_TRUE(RowsWhite(b, 0, 20));
}

// A paragraph of 3,000 words, each a run, alternating between two styles: painting it looks up
// the paragraph of its runs once, not by walking back to the paragraph's start from every run.
// The document's options, asked at each step of such a walk, count the work.
TEST(PaintFormatted, AParagraphOfManyRunsPaintsInLinearTime) {
  SKIP_WITHOUT_LIBERATION();
  class TCountingDoc : public TPaintDoc {
   public:
    TZTOptions GetOptions() override {
      ++optionQueries;
      return TPaintDoc::GetOptions();
    }
    long long optionQueries = 0;
  } doc;
  constexpr Integer kRuns = 3000;
  for (Integer i = 0; i < kRuns; ++i) {
    const std::u16string word = u"ab ";
    i == 0 ? doc.Para(word) : doc.Cont(word, i % 2);
  }
  doc.Format();
  platform::TBitmap b(doc.width, 200, platform::pf32bit);
  doc.optionQueries = 0;
  doc.PaintTo(b.Canvas(), {}, false, false, false, false, 0, 0, 0, doc.ItemCount() - 1);
  EXPECT_LT(doc.optionQueries, 50 * kRuns);
}

// How many text pieces are drawn and which of them selected.
struct TPieceLog {
  struct TEntry {
    std::u16string text;
    TZTTextDrawStates state;
  };
  std::vector<TEntry> entries;
  void Attach(TZTStyle& sheet) {
    sheet.OnDrawStyleText = [this](TZTStyle*, const TZTRawByteString& s, TCanvas*, Integer, Integer, Integer,
                                   Integer, Integer, Integer, TZTTextDrawStates state, bool&) {
      std::u16string text;
      for (std::size_t i = 0; i + 1 < s.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(s[i]) | (static_cast<unsigned char>(s[i + 1]) << 8));
      entries.push_back({text, state});
    };
  }
};

TEST(PaintFormatted, WholeAndPartialSelectionPieces) {
  SKIP_WITHOUT_LIBERATION();
  TPaintDoc doc;
  doc.Para(u"alpha beta");
  doc.Format();
  ASSERT_EQ(doc.DrawItems.Count(), 1);
  TPieceLog log;
  log.Attach(doc.sheet);
  // From offset 1 to after the last character: one selected piece.
  SetSelectionBounds(doc, 0, 1, 0, 11);
  doc.Render();
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_TRUE(log.entries[0].state.Contains(zttsSelected));
  EXPECT_TRUE(log.entries[0].state.Contains(zttsItemStart));
  EXPECT_TRUE(log.entries[0].state.Contains(zttsItemEnd));
  // Inside: the whole piece unselected, then the selected characters over it.
  log.entries.clear();
  SetSelectionBounds(doc, 0, 3, 0, 7);
  doc.Render();
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0].text, u"alpha beta");
  EXPECT_FALSE(log.entries[0].state.Contains(zttsSelected));
  EXPECT_EQ(log.entries[1].text, u"pha ");
  EXPECT_TRUE(log.entries[1].state.Contains(zttsSelected));
  EXPECT_FALSE(log.entries[1].state.Contains(zttsDrawItemStart));
  // In print mode nothing is selected.
  log.entries.clear();
  platform::TBitmap b(doc.width, doc.DocumentHeight, platform::pf32bit);
  doc.PaintTo(b.Canvas(), {}, false, false, false, true, 0, 0, 0, 0);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_FALSE(log.entries[0].state.Contains(zttsSelected));
}

// A non-text item that records the state it is painted with.
class TStateStub : public TFloatStub {
 public:
  using TFloatStub::TFloatStub;
  Integer GetWidth(TZTStyle*) const override { return 12; }
  Integer GetHeight(TZTStyle*) const override { return 12; }
  bool GetBoolValueEx(TZTItemBoolPropertyEx p, TZTStyle* s) const override {
    return p == ztbpPrintToBMP ? false : TFloatStub::GetBoolValueEx(p, s);
  }
  void Paint(Integer, Integer, platform::TCanvas*, TZTItemDrawStates State, TZTStyle*, TZTDrawLineInfo*) override {
    states.push_back(State);
  }
  std::vector<TZTItemDrawStates> states;
};

TEST(PaintFormatted, NonTextItemSelectionEnds) {
  SKIP_WITHOUT_LIBERATION();
  TPaintDoc doc;
  doc.Para(u"ab");
  auto stub = std::make_unique<TStateStub>(&doc);
  stub->StyleNo = -100;
  stub->ParaNo = -1;
  TStateStub* item = stub.get();
  doc.AddItem(u"", std::move(stub));
  doc.Cont(u"cd");
  doc.Format();
  const Integer di = item->DrawItemNo;
  ASSERT_GE(di, 0);
  struct {
    Integer startNo, startOffs, endNo, endOffs;
    bool selected;
  } cases[] = {
      {0, 1, di, 1, true},       // ends after the item
      {di, 0, di + 1, 2, true},  // starts before it
      {di, 1, di + 1, 2, false}, // starts after it
      {0, 1, di, 0, false},      // ends before it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startNo << ":" << c.startOffs << " - " << c.endNo << ":" << c.endOffs);
    doc.FSelStartNo = c.startNo;
    doc.FSelStartOffs = c.startOffs;
    doc.FSelEndNo = c.endNo;
    doc.FSelEndOffs = c.endOffs;
    item->states.clear();
    doc.Render();
    ASSERT_EQ(item->states.size(), 1u);
    EXPECT_EQ(item->states[0].Contains(ztidsSelected), c.selected);
    EXPECT_FALSE(item->states[0].Contains(ztidsPrinting));
  }
  doc.FSelStartNo = doc.FSelEndNo = -1;
  item->states.clear();
  platform::TBitmap b(doc.width, doc.DocumentHeight, platform::pf32bit);
  doc.PaintTo(b.Canvas(), {}, false, false, false, true, 0, 0, 0, doc.ItemCount() - 1);
  ASSERT_EQ(item->states.size(), 1u);
  EXPECT_TRUE(item->states[0].Contains(ztidsPrinting));
}

// Hovered hyperlink pieces take the style's hover colour.
TEST(PaintFormatted, HoveredLinkUsesHoverColour) {
  SKIP_WITHOUT_LIBERATION();
  TPaintDoc doc;
  doc.sheet.TextStyles()->Items(3)->SetHoverColor(0x0000FF);
  doc.Para(u"go ");
  doc.Cont(u"WWWW", 3);
  doc.Format();
  const platform::TRect link = Box(doc.DrawItems[1]);
  auto cold = doc.Render();
  EXPECT_EQ(CountColor(*cold, link, 0x0000FF), 0);
  doc.State.Include(ztstDrawHover);
  doc.LastJumpDIMovedAboveFirst = doc.LastJumpDIMovedAboveLast = 1;
  auto hot = doc.Render();
  EXPECT_GT(CountColor(*hot, link, 0x0000FF), 20);
}

// Repainting goes to the parent control's window, in client coordinates.
TEST(PaintFormatted, InvalidationReachesTheParentControl) {
  SKIP_WITHOUT_LIBERATION();
  platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
  class TControlDoc : public TPaintDoc {
   public:
    platform::TControl* GetParentControl() override { return control; }
    Integer GetVOffs() override { return vOffs; }
    platform::TControl* control = nullptr;
    Integer vOffs = 0;
  } doc;
  doc.Para(u"one ");
  doc.Cont(u"two", 3);
  doc.Format();
  doc.InvalidateRect(platform::TRect{1, 2, 3, 4});  // no control: nothing happens

  platform::TForm form;
  form.SetBounds(0, 0, 300, 200);
  form.Show();
  doc.control = &form;
  const platform::HWND wnd = form.Handle();
  platform::TRect r{};
  platform::ValidateRect(wnd);
  doc.InvalidateRect(platform::TRect{10, 20, 30, 40});
  ASSERT_TRUE(platform::GetUpdateRect(wnd, &r));
  EXPECT_EQ(r, (platform::TRect{10, 20, 30, 40}));

  // A drawing item's box grown by the spacing, moved by the scroll position (the window keeps
  // the part inside its client area).
  doc.vOffs = 3;
  platform::ValidateRect(wnd);
  InvalidateDrawItem(doc, 1, 5);
  const TZTDrawLineInfo* d = doc.DrawItems[1];
  ASSERT_TRUE(platform::GetUpdateRect(wnd, &r));
  EXPECT_EQ(r, (platform::TRect{d->Left - 5, std::max<Integer>(d->Top - 8, 0), d->Left + d->Width + 5,
                                d->Top + d->Height + 2}));

  // The highlighted hyperlink: every drawing item of the range.
  platform::ValidateRect(wnd);
  doc.LastJumpDIMovedAboveFirst = 0;
  doc.LastJumpDIMovedAboveLast = 1;
  InvalidateHighlightedJump(doc);
  ASSERT_TRUE(platform::GetUpdateRect(wnd, &r));
  EXPECT_EQ(r.left, doc.DrawItems[0]->Left - 5);
  EXPECT_EQ(r.right, d->Left + d->Width + 5);
}

}  // namespace
}  // namespace zt::fmt_test
