// The page-layout editor's public operations over a document whose table runs over several
// pages (fixed-advance font, 17 lines of 15 pixels a page): page navigation into table pages.
#include <gtest/gtest.h>

#include "interchange/rtf/rtf_import.h"
#include "layout/selection.h"
#include "pageeditor/rect_utils.h"
#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/ui_clipboard.h"
#include "tables/table_inplace_edit.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// Five lines, a table of 30 one-line rows, five lines: the table starts on page 1 and goes on
// over pages 2 and 3.
class TablePagesTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->ViewProperty().SetZoomPercent(100);
    Lines(5);
    tableItemNo = doc().ItemCount();
    table = &Table(std::vector<Integer>(30, 1));
    Lines(20);
    Paginate();
    ASSERT_GE(edit->PageCount(), 4);
    ASSERT_LT(edit->GetPageStartTableItem(1), 0);
    ASSERT_EQ(edit->GetPageStartTableItem(2), tableItemNo);
    ASSERT_EQ(edit->GetPageStartTableItem(3), tableItemNo);
  }
  // "page: cell row" while a cell of the table is edited, "page: main item" otherwise.
  std::string Where() {
    Integer row = -1, col = -1;
    if (table->GetEditedCell(row, col) && main().TopLevelEditor() != &main())
      return std::to_string(edit->CurrentPage()) + ": cell " + std::to_string(row);
    return std::to_string(edit->CurrentPage()) + ": main " + std::to_string(main().CurItemNo());
  }
  // The expected place after moving to a page: its start table row, or its first item.
  std::string StartOf(Integer pageNo) {
    if (edit->GetPageStartTableItem(pageNo) >= 0)
      return std::to_string(pageNo) + ": cell " + std::to_string(edit->GetPageStartTableRow(pageNo));
    Integer itemNo = -1, offs = -1;
    edit->GetPageStartItemNo(pageNo, itemNo, offs);
    return std::to_string(pageNo) + ": main " + std::to_string(itemNo);
  }
  std::vector<std::string> Starts(Integer from, Integer to) {
    std::vector<std::string> out;
    for (Integer p = from; from <= to ? p <= to : p >= to; p += from <= to ? 1 : -1) out.push_back(StartOf(p));
    return out;
  }

  zt::TZTTableItemInfo* table = nullptr;
  Integer tableItemNo = -1;
};

TEST_F(TablePagesTest, NextAndPriorPageGoThroughThePagesOfTheTable) {
  const Integer pages = edit->PageCount();
  edit->SetCurPage(1);
  std::vector<std::string> forward{Where()};
  for (Integer i = 1; i < pages; ++i) {
    edit->NextCurPage();
    forward.push_back(Where());
  }
  EXPECT_EQ(forward, Starts(1, pages));
  std::vector<std::string> backward{Where()};
  for (Integer i = 1; i < pages; ++i) {
    edit->PriorCurPage();
    backward.push_back(Where());
  }
  EXPECT_EQ(backward, Starts(pages, 1));
}

TEST_F(TablePagesTest, SetCurPageShowsEachPageAndPutsTheCaretAtItsStart) {
  SetSize(850, 317);  // the client area is a page high: each page needs a scroll
  for (Integer page : {2, 4, 3, 1, 2}) {
    edit->SetCurPage(page);
    EXPECT_EQ(Where(), StartOf(page));
    // The page's top shows in the client area, and the caret with it.
    const TRect r = edit->GetPageClientRect(page);
    EXPECT_GE(r.top, -edit->ZentrovaEdit()->VSmallStep()) << "page " << page;
    EXPECT_LT(r.top, edit->GetClientHeight() / 2) << "page " << page;
    EXPECT_TRUE(edit->IsCaretVisible(page, true, true)) << "page " << page;
  }
}

}  // namespace
}  // namespace nmb::test

namespace nmb::test {
namespace {

TEST_F(TablePagesTest, ScrollToItemShowsTheItemAtTheTopOrTheCentre) {
  SetSize(850, 317);  // 300 pixels high: the view can reach items down to page 4
  const Integer step = main().VSmallStep();
  const Integer line = tableItemNo + 3;  // on page 3
  ASSERT_TRUE(edit->ScrollToItem(&doc(), line, true, true, false));
  EXPECT_EQ(main().CurItemNo(), line);
  EXPECT_EQ(main().OffsetInCurItem(), doc().GetOffsAfterItem(line));
  TRect r = edit->ItemClientRect(&doc(), line);
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.top, 2 * step);
  // Centred: the item's middle at the client area's middle, to a step.
  ASSERT_TRUE(edit->ScrollToItem(&doc(), line + 10, false, false, true));
  r = edit->ItemClientRect(&doc(), line + 10);
  EXPECT_NEAR((r.top + r.bottom) / 2, edit->GetClientHeight() / 2, 2 * step);
  EXPECT_EQ(main().CurItemNo(), line);  // the caret stays without SetCaret
  // An item in a cell of row 25 (page 3): its cell editor opens with the caret before it.
  zt::TZTTableCellData* cell = table->GetCells(25, 0);
  ASSERT_TRUE(edit->ScrollToItem(cell, 0, true, false, false));
  Integer row = -1, col = -1;
  ASSERT_NE(table->GetEditedCell(row, col), nullptr);
  EXPECT_EQ(row, 25);
  EXPECT_EQ(main().TopLevelEditor()->OffsetInCurItem(), 1);
  EXPECT_EQ(edit->CurrentPage(), 3);
  r = edit->ItemClientRect(cell, 0);
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.top, 2 * step);
  EXPECT_FALSE(edit->ScrollToItem(nullptr, 0, true, false, false));
  EXPECT_FALSE(edit->ScrollToItem(&doc(), -1, true, false, false));
}

// Lines on pages, a heading, hyperlinks (text style 1 jumps) and checkpoints, some of them in
// the cells of a table: the item navigation selects what it finds in the cell's own editor.
class ItemNavigationTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
    style.ParaStyles()->Items(kKeepNext)->SetOutlineLevel(1);
    style.TextStyles()->Items(1)->SetJump(true);
    main().AddNL(u"intro", 0, kPlain);       // 0
    main().AddNL(u"Heading", 0, kKeepNext);  // 1
    table = &Table({1, 1});                  // 2
    zt::TZTTableCellData& first = *table->GetCells(0, 0);
    first.Clear();
    first.AddNL(u"link", 1, 0);
    first.AddNL(u"plain", 0, 0);
    zt::TZTTableCellData& second = *table->GetCells(1, 0);
    second.Clear();
    second.AddNL(u"mark", 0, 0);
    second.AddNL(u"Cell head", 0, kKeepNext);
    second.AddCheckpointToItem(0, u"", false, u"in cell");
    main().AddNL(u"after", 0, kPlain);  // 3
    doc().AddCheckpointToItem(3, u"", false, u"after");
    Lines(40);                          // 4 to 43
    main().AddNL(u"link2", 1, kPlain);  // 44, on page 3
    main().AddNL(u"Second", 0, kKeepNext);  // 45
    Paginate();
    ASSERT_EQ(edit->GetPageNo(&doc(), 45, 1), 3);
    zt::SetSelectionBounds(doc(), 0, 1, 0, 1);
  }
  // "main s:so-e:eo" or "cell r s:so-e:eo" of the innermost editor's selection ("s:so" for
  // none).
  std::string Selection() {
    zt::TCustomZentrovaEdit* inner = main().TopLevelEditor();
    Integer s = -1, so = 0, e = -1, eo = 0;
    zt::GetSelectionBounds(*inner->ZTData, s, so, e, eo, true);
    std::string where = "main ";
    Integer row = -1, col = -1;
    if (inner != &main() && table->GetEditedCell(row, col)) where = "cell " + std::to_string(row) + " ";
    where += std::to_string(s) + ":" + std::to_string(so);
    if (s != e || so != eo) where += "-" + std::to_string(e) + ":" + std::to_string(eo);
    return where;
  }
  // What each call selects until it finds nothing; the last selection stays.
  std::vector<std::string> Walk(const std::function<bool()>& step) {
    std::vector<std::string> seen;
    for (int i = 0; i < 10 && step(); ++i) {
      seen.push_back(Selection());
      EXPECT_TRUE(edit->IsCaretVisible(edit->CurrentPage(), true, true)) << seen.back();
    }
    if (!seen.empty()) {
      EXPECT_EQ(Selection(), seen.back());
    }
    return seen;
  }
  zt::TZTTableItemInfo* table = nullptr;
};

TEST_F(ItemNavigationTest, EachSearchVisitsItsItemsInReadingOrderAndBack) {
  struct Case {
    const char* name;
    std::function<bool(TNimbaraEdit&)> next, prior;
    std::vector<std::string> forward, backward;
  };
  const std::vector<Case> cases = {
      {"hyperlinks", [](TNimbaraEdit& e) { return e.NextCurHyperlink(); },
       [](TNimbaraEdit& e) { return e.PriorCurHyperlink(); },
       {"cell 0 0:1-0:5", "main 44:1-44:6"},
       {"cell 0 0:1-0:5"}},
      {"checkpoints", [](TNimbaraEdit& e) { return e.NextCurCheckpoint(); },
       [](TNimbaraEdit& e) { return e.PriorCurCheckpoint(); },
       {"cell 1 0:1-0:5", "main 3:1-3:6"},
       {"cell 1 0:1-0:5"}},
      {"headings", [](TNimbaraEdit& e) { return e.NextCurHeading(); },
       [](TNimbaraEdit& e) { return e.PriorCurHeading(); },
       {"main 1:1", "cell 1 1:1", "main 45:1"},
       {"cell 1 1:1", "main 1:1"}},
      {"items of text style 1", [](TNimbaraEdit& e) { return e.NextCurItem({1}); },
       [](TNimbaraEdit& e) { return e.PriorCurItem({1}); },
       {"cell 0 0:1-0:5", "main 44:1-44:6"},
       {"cell 0 0:1-0:5"}},
      {"any item", [](TNimbaraEdit& e) { return e.NextCurItem({}); }, nullptr,
       {"main 1:1-1:8", "cell 0 0:1-0:5", "cell 0 1:1-1:6", "cell 1 0:1-0:5", "cell 1 1:1-1:10",
        "main 3:1-3:6", "main 4:1-4:5", "main 5:1-5:5", "main 6:1-6:5", "main 7:1-7:5"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetCurPage(1);
    zt::SetSelectionBounds(doc(), 0, 1, 0, 1);
    EXPECT_EQ(Walk([&] { return c.next(*edit); }), c.forward);
    if (c.prior) {
      EXPECT_EQ(Walk([&] { return c.prior(*edit); }), c.backward);
    }
  }
}

TEST_F(ItemNavigationTest, TheLastHeadingIsShownOnItsPage) {
  ASSERT_TRUE(edit->NextCurHeading());
  ASSERT_TRUE(edit->NextCurHeading());
  ASSERT_TRUE(edit->NextCurHeading());
  EXPECT_EQ(Selection(), "main 45:1");
  EXPECT_EQ(edit->CurrentPage(), 3);
  EXPECT_FALSE(edit->NextCurHeading());
}

// 60 one-line paragraphs on pages of 17 lines; the client area is 300 pixels high.
class CaretViewTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    SetSize(850, 317);
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
    for (Integer i = 0; i < 60; ++i) main().AddNL(u"line", 0, 0);
    Paginate();
    step = main().VSmallStep();
    ASSERT_GT(step, 0);
  }
  void CaretAt(Integer itemNo) {
    zt::SetSelectionBounds(doc(), itemNo, 1, itemNo, 1);
    edit->CalculateCaretPos();
  }
  bool WhollyVisible() { return edit->IsCaretVisible(edit->CurrentPage(), true, true); }
  Integer step = 0;
};

TEST_F(CaretViewTest, ACaretCutByTheClientTopIsScrolledToAndOneInViewIsNot) {
  CaretAt(20);
  ASSERT_TRUE(edit->ScrollToCaret() || WhollyVisible());
  EXPECT_FALSE(edit->ScrollToCaret());  // wholly visible now
  // Scroll the view down a pixel step at a time until the caret's top leaves the client area.
  const Integer v = edit->VScrollPos();
  Integer k = 0;
  while (edit->CaretRect().top >= 0 && k < 100) edit->SetVScrollPos(v + ++k);
  ASSERT_LT(edit->CaretRect().top, 0);
  ASSERT_GT(edit->CaretRect().bottom, 0);
  EXPECT_TRUE(edit->ScrollToCaret());
  EXPECT_TRUE(WhollyVisible());
  // Centring scrolls also when the caret is in view: its middle comes to the client middle.
  EXPECT_TRUE(edit->ScrollCaretToCenter());
  const TRect c = edit->CaretRect();
  EXPECT_NEAR((c.top + c.bottom) / 2, edit->GetClientHeight() / 2, 2 * step);
}

TEST_F(CaretViewTest, ACaretOutOfViewIsBroughtInByTheLeastSteps) {
  struct Case {
    const char* name;
    Integer line, scroll;  // the view moves by steps of `scroll` until the caret is out
  };
  for (const Case& c : {Case{"below the bottom", 30, -1}, Case{"above the top", 30, 1},
                        Case{"half below the bottom", 30, -1}}) {
    SCOPED_TRACE(c.name);
    CaretAt(c.line);
    edit->ScrollCaretToCenter();
    for (int i = 0; i < 100 && WhollyVisible(); ++i) edit->SetVScrollPos(edit->VScrollPos() + c.scroll);
    ASSERT_FALSE(WhollyVisible());
    if (std::string(c.name) != "half below the bottom") {
      // Wholly out of view.
      for (int i = 0; i < 100 && edit->IsCaretVisible(edit->CurrentPage(), true, false); ++i)
        edit->SetVScrollPos(edit->VScrollPos() + c.scroll);
    }
    edit->KeepCaretVisible(true);
    const TRect r = edit->CaretRect();
    EXPECT_TRUE(WhollyVisible());
    if (c.scroll < 0)
      EXPECT_GT(r.bottom, edit->GetClientHeight() - step);
    else
      EXPECT_LT(r.top, step);
  }
}

TEST_F(CaretViewTest, TheDownKeyPastTheLastLineScrollsOnlyAStep) {
  main().SetFocus();
  // The caret on the last line wholly in view.
  Integer item = 0;
  while (item < 59 && edit->ItemClientRect(&doc(), item + 1).bottom <= edit->GetClientHeight()) ++item;
  CaretAt(item++);
  ASSERT_TRUE(WhollyVisible());
  H().PressKey(VK_DOWN);
  H().Pump();
  ASSERT_EQ(main().CurItemNo(), item);
  EXPECT_TRUE(WhollyVisible());
  EXPECT_GT(edit->CaretRect().bottom, edit->GetClientHeight() - step);
}

TEST_F(CaretViewTest, ASelectedPictureOutOfViewIsShownFromItsTop) {
  main().Clear();
  Lines(30);
  auto picture =
      std::make_unique<zt::TZTGraphicItemInfo>(&doc(), std::make_unique<TBitmap>(98, 48, pf24bit), zt::ztvaBaseline);
  picture->ParaNo = 0;
  main().AddItem(u"", std::move(picture));
  Lines(30);
  Paginate();
  zt::SetSelectionBounds(doc(), 30, 0, 30, 1);
  edit->SetVScrollPos(0);
  // In view, the selected picture is left where it is.
  for (int i = 0; i < 100 && edit->ItemClientRect(&doc(), 30).bottom > edit->GetClientHeight(); ++i)
    edit->SetVScrollPos(edit->VScrollPos() + 1);
  const Integer v = edit->VScrollPos();
  EXPECT_FALSE(edit->ScrollToCaret());
  EXPECT_EQ(edit->VScrollPos(), v);
  // Half of it below the client area: it is brought up to the top.
  for (int i = 0; i < 100 && edit->ItemClientRect(&doc(), 30).top + 25 < edit->GetClientHeight(); ++i)
    edit->SetVScrollPos(edit->VScrollPos() - 1);
  EXPECT_TRUE(edit->ScrollToCaret());
  const TRect r = edit->ItemClientRect(&doc(), 30);
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.top, 2 * step);
}

TEST_F(CaretViewTest, TheVisiblePagesAndTheCaretsLineAndColumnOnItsPage) {
  // 683 pixels: page 2 comes where a single page would stand centred, below the end of page 1;
  // page 3 reaches the bottom.
  SetSize(850, 700);
  edit->SetCurPage(2);
  ASSERT_GT(edit->GetPageClientRect(2).top, 0);
  EXPECT_EQ(edit->GetFirstVisiblePage(), 1);
  EXPECT_EQ(edit->GetLastVisiblePage(), 3);
  zt::SetSelectionBounds(doc(), 20, 3, 20, 3);  // page 2 starts with line 17
  edit->CalculateCaretPos();
  Integer line = 0, column = 0;
  edit->GetCurrentLineCol(line, column);
  EXPECT_EQ(line, 4);
  EXPECT_EQ(column, 3);
  // Freely placed pages: the first and last in page order that meet the client area.
  edit->ViewProperty().SetFreePosPage(true);
  Paginate();
  edit->SetCurPage(3);
  const Integer first = edit->GetFirstVisiblePage(), last = edit->GetLastVisiblePage();
  const TRect client{0, 0, edit->GetClientWidth(), edit->GetClientHeight()};
  auto meets = [&](Integer page) { return RectsMeet(edit->GetPageClientRect(page), client); };
  ASSERT_GE(first, 1);
  ASSERT_GE(last, first);
  EXPECT_TRUE(meets(first));
  EXPECT_TRUE(meets(last));
  for (Integer page = 1; page <= edit->PageCount(); ++page)
    if (page < first || page > last) {
      EXPECT_FALSE(meets(page)) << "page " << page;
    }
}

TEST_F(CaretViewTest, CopyAndAPageBreakAtTheCaret) {
  // Two lines copied come back in by a paste at the document's end.
  main().Clear();
  main().AddNL(u"one", 0, 0);
  main().AddNL(u"two", 0, 0);
  main().AddNL(u"three", 0, 0);
  Paginate();
  zt::SetSelectionBounds(doc(), 0, 1, 1, 4);
  Clipboard().Clear();
  edit->Copy();
  zt::SetSelectionBounds(doc(), 2, 6, 2, 6);
  edit->Paste();
  ASSERT_EQ(doc().ItemCount(), 4);
  EXPECT_EQ(doc().GetItemTextW(2), u"threeone");
  EXPECT_EQ(doc().GetItemTextW(3), u"two");
  main().Clear();
  for (Integer i = 0; i < 60; ++i) main().AddNL(u"line", 0, 0);
  Paginate();
  const Integer pages = edit->PageCount();
  zt::SetSelectionBounds(doc(), 5, 3, 5, 3);
  edit->InsertPageBreak();
  H().Pump();
  // The line is split; its second half opens a page.
  EXPECT_EQ(doc().ItemCount(), 61);
  EXPECT_TRUE(doc().GetItem(6)->PageBreakBefore());
  Integer itemNo = -1, offs = -1;
  edit->GetPageStartItemNo(2, itemNo, offs);
  EXPECT_EQ(itemNo, 6);
  EXPECT_GT(edit->PageCount(), pages);
  EXPECT_TRUE(main().Focused());
}

TEST_F(CaretViewTest, MenuSettingsAreCopiedIn) {
  TNimbaraEdit other;
  other.MenuHorizontal().SetButtonWidth(40);
  other.MenuVertical().SetButtonHeight(30);
  other.MenuHButtons().Add()->SetCaption(u"one");
  other.MenuVButtons().Add();
  other.MenuVButtons().Add();
  edit->SetMenuHorizontal(other.MenuHorizontal());
  edit->SetMenuVertical(other.MenuVertical());
  edit->SetMenuHButtons(other.MenuHButtons());
  edit->SetMenuVButtons(other.MenuVButtons());
  EXPECT_EQ(edit->MenuHorizontal().ButtonWidth(), 40);
  EXPECT_EQ(edit->MenuVertical().ButtonHeight(), 30);
  EXPECT_EQ(edit->MenuHButtons().Count(), 1);
  EXPECT_EQ(edit->MenuVButtons().Count(), 2);
}

// What the rich-text core asks the page editor, and the RTF settings handed through it.
class CoreQuestionsTest : public PaginatorTest {
 protected:
  // The RTF read into the main editor and laid out; False when the reader failed.
  bool LoadRTF(const std::string& rtf) {
    TMemoryStream stream;
    stream.WriteBuffer(rtf.data(), static_cast<Integer>(rtf.size()));
    stream.SetPosition(0);
    main().Clear();
    const bool ok = main().LoadRTFFromStream(stream);
    Paginate();
    return ok;
  }
  std::string Text(zt::TCustomZTData& data) {
    std::string text;
    for (Integer i = 0; i < data.ItemCount(); ++i) text += Utf8(data.GetItemTextW(i)) + "|";
    return text;
  }
};

TEST_F(CoreQuestionsTest, AnAnimatedPictureIsToldItsPagesZoomUnrounded) {
  edit->ViewProperty().SetZoomPercent(37.5);
  main().AddNL(u"line", 0, 0);
  Paginate();
  const TRect slice = edit->RectRich(1);
  TRect r{slice.left + 10, slice.top + 20, slice.left + 50, slice.top + 40};
  float zoom = 0;
  ASSERT_TRUE(edit->NimbaraInterface()->IsAniRectVisible(edit->ZentrovaEdit(), r, zoom));
  EXPECT_EQ(zoom, 37.5f);
}

TEST_F(CoreQuestionsTest, APictureFileOfTheRTFIsAskedOfThePageEditorsHandlerOnly) {
  const std::string rtf = R"({\rtf1\ansi\pard a{\field{\*\fldinst INCLUDEPICTURE "no-such.png"}{\fldrslt}}b\par})";
  auto* settings = dynamic_cast<zt::TZTRTFReaderProperties*>(edit->RTFReadProperties());
  ASSERT_NE(settings, nullptr);
  settings->SetAllowPictureFiles(true);
  settings->BasePath = "/nonexistent/folder/";
  zt::IZTNimbaraInterface& core = *edit->NimbaraInterface();
  EXPECT_FALSE(core.IsOnImportPictureAssigned());
  ASSERT_TRUE(LoadRTF(rtf));
  EXPECT_EQ(Text(doc()), "ab|");  // no file, no handler: no picture
  std::vector<std::string> asked;
  edit->OnImportPicture = [&](zt::TCustomZentrova*, const std::u16string& location, Integer, Integer,
                              std::unique_ptr<TGraphic>& graphic) {
    asked.push_back(Utf8(location));
    graphic = std::make_unique<TBitmap>(20, 10, pf24bit);
  };
  EXPECT_TRUE(core.IsOnImportPictureAssigned());
  ASSERT_TRUE(LoadRTF(rtf));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "/nonexistent/folder/no-such.png");
  ASSERT_EQ(doc().ItemCount(), 3);
  EXPECT_EQ(doc().GetItemStyle(1), zt::ztsnPicture);
}

TEST_F(CoreQuestionsTest, RTFSettingsGivenToThePageEditorReachTheRead) {
  const std::string rtf = R"({\rtf1\ansi{\header\pard Head\par}\pard a{\v hidden}b\par})";
  ASSERT_NE(edit->RTFReadProperties(), nullptr);
  ASSERT_TRUE(LoadRTF(rtf));
  EXPECT_EQ(Text(doc()), "ab|");  // hidden text is skipped by default
  zt::TZTRTFReaderProperties settings;
  settings.SetSkipHiddenText(false);
  edit->SetRTFReadProperties(&settings);
  edit->SetRTFReadProperties(nullptr);  // changes nothing
  ASSERT_TRUE(LoadRTF(rtf));
  EXPECT_EQ(Text(doc()), "ahiddenb|");
  // The header still goes to the header editor.
  EXPECT_EQ(Text(*edit->ZTHeader()->ZTData), "Head|");
}

// Thirty lines, a footnote at the end of the last, ten lines, and a table whose cell holds a
// footnote too; the client area is 300 pixels high.
class NoteEditingTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    SetSize(850, 317);
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
    Lines(30);
    Footnote(1);
    Lines(10);
    table = &Table({1});
    zt::TZTTableCellData& cell = *table->GetCells(0, 0);
    auto note = zt::TZTFootnoteItemInfo::CreateEx(&cell, 0, 0, false);
    note->ParaNo = -1;
    note->Document()->AddNL(u"cell note", 0, 0);
    cell.AddItem(u"", std::move(note));
    Paginate();
    edit->OnChange = [this](TObject*) { ++changes; };
  }
  TZentrovaEdit* EditNote(zt::TCustomZTData* data, Integer itemNo) {
    TZentrovaEdit* noteEditor = edit->StartEditNote(data, itemNo, false);
    if (noteEditor) noteEditor->AddNL(u"typed", 0, 0);
    changes = 0;
    return noteEditor;
  }
  zt::TZTTableItemInfo* table = nullptr;
  int changes = 0;
};

TEST_F(NoteEditingTest, ReturningFromANoteShowsItsReferenceWithTheCaretAfterIt) {
  edit->SetVScrollPos(0);
  ASSERT_NE(EditNote(&doc(), 30), nullptr);
  ASSERT_TRUE(edit->ReturnToNote());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edit->ActiveEditor(), &main());
  EXPECT_EQ(main().CurItemNo(), 30);
  EXPECT_EQ(main().OffsetInCurItem(), doc().GetOffsAfterItem(30));
  // The reference's line at the top of the view.
  const TRect r = edit->ItemClientRect(&doc(), 30);
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.top, 2 * main().VSmallStep());
}

TEST_F(NoteEditingTest, ReturningFromANoteInACellOpensTheCellsEditor) {
  zt::TZTTableCellData* cell = table->GetCells(0, 0);
  const Integer noteItemNo = cell->ItemCount() - 1;
  ASSERT_NE(EditNote(cell, noteItemNo), nullptr);
  ASSERT_TRUE(edit->ReturnToNote());
  Integer row = -1, col = -1;
  ASSERT_NE(table->GetEditedCell(row, col), nullptr);
  EXPECT_EQ(row, 0);
  zt::TCustomZentrovaEdit* inner = main().TopLevelEditor();
  ASSERT_NE(inner, &main());
  EXPECT_EQ(inner->CurItemNo(), noteItemNo);
  EXPECT_EQ(inner->OffsetInCurItem(), 1);
  EXPECT_EQ(edit->CurrentPage(), edit->GetPageNo(&doc(), doc().ItemCount() - 1, 0));
}

TEST_F(NoteEditingTest, EnteringTheHeaderIsAChangeOfTheDocument) {
  ASSERT_TRUE(edit->StartEditing(nmbzteHeader));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(main().Modified());
  EXPECT_TRUE(edit->ZTHeader()->Focused());
}

}  // namespace
}  // namespace nmb::test
