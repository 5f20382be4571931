// Headers, footers and notes of the page-layout editor: how much of a page the bands take, which
// editor a point belongs to, moving the edit between the editors, note indexes and places on
// their pages, editing a note and saving it back, and the note separator on a page. The header
// and footer editors report to the page-layout editor like the main editor: a band change is a
// change of the document, RTF read into the main editor fills the bands, editors given from
// outside lose the control's handlers when they go, and printed footnotes keep to the printed
// items.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "layout/selection.h"
#include "pageeditor/rect_utils.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "platform/ui/application.h"
#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

class HeadersNotesTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->SetExternalZTStyleHeader(&style);
    edit->SetExternalZTStyleFooter(&style);
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
  }
  void TearDown() override {
    if (!edit) {  // the control went first
      NimbaraTest::TearDown();
      return;
    }
    edit->SetExternalZTStyleHeader(nullptr);
    edit->SetExternalZTStyleFooter(nullptr);
    PaginatorTest::TearDown();
  }
  // `lines` lines of text in the header (footer) editor, laid out (an empty one gets its
  // empty paragraph).
  void Band(TZentrovaEdit* band, Integer lines) {
    band->Clear();
    for (Integer l = 0; l < lines; ++l) band->AddNL(u"band", 0, 0);
    band->Format();
  }
  static bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // A note whose document holds one line of `text`.
  zt::TZTFootnoteItemInfo* NamedFootnote(const std::u16string& text) {
    zt::TZTFootnoteItemInfo* note = Footnote(0);
    note->Document()->AddNL(text, 0, 0);
    return note;
  }
  std::string NoteTextOf(zt::TCustomZTNoteItemInfo* note) {
    std::string s;
    for (Integer i = 0; i < note->Document()->ItemCount(); ++i) s += Utf8(note->Document()->GetItemTextW(i)) + "|";
    return s;
  }
};

TEST_F(HeadersNotesTest, TheBandsTakeTheMarginOrTheirHeight) {
  // A header of one empty paragraph counts as empty.
  Band(edit->ZTHeader(), 0);
  ASSERT_EQ(edit->ZTHeader()->ItemCount(), 1);
  EXPECT_TRUE(TNimbaraEdit::IsEmpty(edit->ZTHeader()));
  EXPECT_FALSE(TNimbaraEdit::IsEmpty(nullptr));
  EXPECT_EQ(edit->GetHeaderOffs(), 20);
  // Three lines (45 + margins of 5 and 5) 38 below the page top: the text starts at 83.
  Band(edit->ZTHeader(), 3);
  EXPECT_EQ(edit->GetHeaderY100Pix(), 38);
  EXPECT_EQ(edit->GetHeaderOffs(), 83);
  // In the page view a tall header takes all it needs (38 + 150) while the body keeps an eighth
  // of the page (37 of 300); its place stops at a quarter of the page.
  Band(edit->ZTHeader(), 10);
  EXPECT_EQ(edit->GetHeaderOffs(), 38 + 150);
  edit->PageProperty().SetHeaderY(90);
  EXPECT_EQ(edit->GetHeaderY100Pix(), 75);
  EXPECT_EQ(edit->GetHeaderOffs(), 75 + 150);
  // Taller than the page less the body's eighth and the footer's margin (300 - 37 - 20): cut there.
  Band(edit->ZTHeader(), 20);
  EXPECT_EQ(edit->GetHeaderOffs(), 243);
  edit->PageProperty().SetPageViewMode(false);
  EXPECT_EQ(edit->GetHeaderY100Pix(), 90);
  EXPECT_EQ(edit->GetHeaderOffs(), 90 + 300);
  edit->PageProperty().SetPageViewMode(true);
  // Two tall bands share what the body leaves: half each (131).
  Band(edit->ZTFooter(), 20);
  EXPECT_EQ(edit->GetHeaderOffs(), 131);
  EXPECT_EQ(edit->GetFooterOffs(), 131);
  // A hidden header takes only the margin; the footer works the same way.
  edit->PageProperty().SetHeaderVisible(false);
  EXPECT_EQ(edit->GetHeaderOffs(), 20);
  Band(edit->ZTFooter(), 2);
  EXPECT_EQ(edit->GetFooterOffs(), 30 + 38);
}

TEST_F(HeadersNotesTest, AnEmptyHeaderCountsWhileTheBandsAreEdited) {
  Band(edit->ZTHeader(), 0);
  EXPECT_EQ(edit->GetHeaderOffs(), 20);
  ASSERT_TRUE(edit->StartEditing(nmbzteHeader));
  EXPECT_EQ(edit->ActiveEditor(), edit->ZTHeader());
  // Its one empty line counts now: 38 + 15.
  EXPECT_EQ(edit->GetHeaderOffs(), 53);
  EXPECT_FALSE(edit->StartEditing(nmbzteHeader));  // already active
  EXPECT_TRUE(edit->StartEditing(nmbzteMain));
  EXPECT_EQ(edit->ActiveEditor(), edit->ZentrovaEdit());
  edit->PageProperty().SetFooterVisible(false);
  EXPECT_FALSE(edit->StartEditing(nmbzteFooter));  // a hidden footer: the main editor, already active
}

// While the page editor gives the focus to the band it starts editing, the main document says so
// (a data-aware container writes nothing back as the main editor loses the focus).
TEST_F(HeadersNotesTest, StartingABandMovesTheFocusWithoutAnExitUpdate) {
  TZentrovaEdit& main = *edit->ZentrovaEdit();
  main.SetFocus();
  H().Pump();
  ASSERT_TRUE(main.Focused());
  std::vector<bool> noExitUpdate;
  main.OnExit = [&](platform::TObject*) { noExitUpdate.push_back(main.ZTData->State.Contains(zt::ztstNoDBExitUpdate)); };
  ASSERT_TRUE(edit->StartEditing(nmbzteHeader));
  H().Pump();
  main.OnExit = nullptr;
  EXPECT_EQ(noExitUpdate, std::vector<bool>{true});
  EXPECT_FALSE(main.ZTData->State.Contains(zt::ztstNoDBExitUpdate));
}

TEST_F(HeadersNotesTest, TheHeaderShortensThePages) {
  Band(edit->ZTHeader(), 3);
  Lines(40);
  Paginate();
  // 300 - 83 - 20 = 197 pixels: 13 lines a page.
  EXPECT_EQ(Dump()[0], "d0 i0-12 y19-216");
}

TEST_F(HeadersNotesTest, EditorsAtPoints) {
  Band(edit->ZTHeader(), 3);
  Lines(5);
  Footnote(2);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 1);
  const TRect page = edit->GetPageClientRect(1);
  EXPECT_EQ(edit->GetEditorAt(page.left + 100, page.top + 50, false), edit->ZTHeader());
  EXPECT_EQ(edit->GetEditorAt(page.left + 100, page.top + 150, false), edit->ZentrovaEdit());
  EXPECT_EQ(edit->GetEditorAt(page.left + 100, page.bottom - 5, false), edit->ZTFooter());
  EXPECT_EQ(edit->GetEditorAt(page.left - 50, page.top + 150, false), nullptr);  // off the page
  // The footnote's lines lie above the footer: 300 - 20 - 40 + 10 = 250 to 280.
  zt::TCustomZTNoteItemInfo* note = edit->GetFootnoteAt(page.left + 100, page.top + 255);
  ASSERT_NE(note, nullptr);
  TZentrovaEdit* noteEditor = edit->GetEditorAt(page.left + 100, page.top + 255, true);
  ASSERT_NE(noteEditor, nullptr);
  EXPECT_EQ(noteEditor, edit->ZTNote());
  EXPECT_EQ(edit->ActiveEditor(), noteEditor);
  EXPECT_EQ(edit->CurrentNote(), note);
  // A point elsewhere closes the note editor; the main editor is active again.
  EXPECT_EQ(edit->GetEditorAt(page.left + 100, page.top + 150, true), edit->ZentrovaEdit());
  EXPECT_EQ(edit->ZTNote(), nullptr);
  EXPECT_EQ(edit->CurrentNote(), nullptr);
  EXPECT_EQ(edit->ActiveEditor(), edit->ZentrovaEdit());
}

TEST_F(HeadersNotesTest, NoteIndexes) {
  Lines(2);
  zt::TZTFootnoteItemInfo* f1 = Footnote(1);
  zt::TZTEndnoteItemInfo* e1 = Endnote(1);
  zt::TZTFootnoteItemInfo* f2 = Footnote(1);
  EXPECT_EQ(edit->FootnoteCount(), 2);
  EXPECT_EQ(edit->EndnoteCount(), 1);
  EXPECT_EQ(edit->GetFootnoteIndex(f1), 0);
  EXPECT_EQ(edit->GetFootnoteIndex(f2), 1);
  EXPECT_EQ(edit->GetEndnoteIndex(e1), 0);
  EXPECT_EQ(edit->GetFootnoteIndex(nullptr), -1);
  EXPECT_EQ(edit->GetFootnoteIndex(e1), -1);  // not a footnote
  // A note of another document is not found: -1, not the last index.
  zt::TZTFootnoteItemInfo other(nullptr);
  EXPECT_EQ(edit->GetFootnoteIndex(&other), -1);
  EXPECT_EQ(edit->GetFootnote(1), f2);
  EXPECT_EQ(edit->GetFootnote(2), nullptr);
  EXPECT_EQ(edit->GetFootnote(-1), nullptr);
  EXPECT_EQ(edit->GetEndnote(0), e1);
}

TEST_F(HeadersNotesTest, NotesOnTheirPages) {
  Lines(20);
  zt::TZTFootnoteItemInfo* a = Footnote(1);
  zt::TZTFootnoteItemInfo* b = Footnote(2);
  Lines(3);
  zt::TZTEndnoteItemInfo* e = Endnote(2);
  edit->UpdateNotes();
  Paginate();
  ASSERT_EQ(edit->PageCount(), 2);
  Integer pageNo = 0;
  TRect r;
  // Page 2 reserves 10 + 15 + 30: a's lines from 300 - 20 - 55 + 10 = 235, then b's.
  ASSERT_TRUE(edit->GetCoordsNoteAtPage100Pix(a, pageNo, r));
  EXPECT_EQ(pageNo, 2);
  EXPECT_EQ(r, (TRect{20, 235, 380, 250}));
  ASSERT_TRUE(edit->GetCoordsNoteAtPage100Pix(b, pageNo, r));
  EXPECT_EQ(r, (TRect{20, 250, 380, 280}));
  // The endnote follows the text of the last page, 10 below it.
  ASSERT_TRUE(edit->GetCoordsNoteAtPage100Pix(e, pageNo, r));
  EXPECT_EQ(pageNo, 2);
  const TRect slice = edit->RectRich(2);
  EXPECT_EQ(r.top, 20 + slice.Height() + 10);
  // On the screen, a's span ends where b's begins: that point belongs to b.
  const TRect page = edit->GetPageClientRect(2);
  EXPECT_EQ(edit->GetFootnoteAt(page.left + 50, page.top + 249), a);
  EXPECT_EQ(edit->GetFootnoteAt(page.left + 50, page.top + 250), b);
  EXPECT_EQ(edit->GetFootnoteAt(page.left + 50, page.top + 280), nullptr);
  EXPECT_EQ(edit->GetEndnoteAt(page.left + 50, page.top + r.top + 1), e);
  ASSERT_TRUE(edit->GetNoteCoords(b, pageNo, r));
  EXPECT_EQ(r, (TRect{page.left + 20, page.top + 250, page.left + 380, page.top + 280}));
  zt::TZTFootnoteItemInfo stray(nullptr);
  EXPECT_FALSE(edit->GetCoordsNoteAtPage100Pix(&stray, pageNo, r));
  EXPECT_EQ(pageNo, -1);
}

TEST_F(HeadersNotesTest, EditingANoteAndReturning) {
  Lines(2);
  zt::TZTFootnoteItemInfo* note = Footnote(1);
  Lines(2);
  Paginate();
  zt::TCustomZTData* data = nullptr;
  Integer itemNo = -1;
  ASSERT_TRUE(edit->GetNoteInfo(note, data, itemNo));
  EXPECT_EQ(itemNo, 2);
  TZentrovaEdit* noteEditor = edit->StartEditNote(data, itemNo, false);
  ASSERT_NE(noteEditor, nullptr);
  EXPECT_EQ(edit->ActiveEditor(), noteEditor);
  EXPECT_EQ(Utf8(noteEditor->ZTData->GetItemTextW(0)), "note");
  // Saving the main document stores what the note editor holds.
  noteEditor->Clear();
  noteEditor->AddNL(u"changed", 0, 0);
  noteEditor->Format();
  TMemoryStream saved;
  main().SaveZTFToStream(saved, false);
  EXPECT_EQ(NoteTextOf(note), "changed|");
  noteEditor->AddNL(u"more", 0, 0);
  noteEditor->Format();
  ASSERT_TRUE(edit->ReturnToNote());
  EXPECT_EQ(NoteTextOf(note), "changed|more|");
  EXPECT_EQ(edit->ActiveEditor(), edit->ZentrovaEdit());
  EXPECT_EQ(edit->ZTNote(), nullptr);
  EXPECT_FALSE(edit->ReturnToNote());
  // The caret stands just after the note's reference.
  EXPECT_EQ(main().CurItemNo(), 2);
  // Any other item closes the note editor and gives nil.
  EXPECT_EQ(edit->StartEditNote(data, 0, false), nullptr);
}

TEST_F(HeadersNotesTest, TheCaretLeavingANoteGoesToTheNeighbouringNote) {
  Lines(1);
  zt::TZTFootnoteItemInfo* first = Footnote(1);
  Lines(1);
  zt::TZTFootnoteItemInfo* second = Footnote(1);
  Paginate();
  std::vector<zt::TZTGetOutDirection> relayed;
  edit->OnCaretGetOut = [&](zt::TCustomZentrovaEdit*, zt::TZTGetOutDirection d) { relayed.push_back(d); };
  zt::TCustomZTData* data = nullptr;
  Integer itemNo = -1;
  edit->GetNoteInfo(first, data, itemNo);
  TZentrovaEdit* noteEditor = edit->StartEditNote(data, itemNo, false);
  ASSERT_NE(noteEditor, nullptr);
  // Up at the top of the first footnote stays in it.
  noteEditor->OnCaretGetOut(noteEditor, zt::ztdUp);
  EXPECT_EQ(edit->CurrentNote(), first);
  noteEditor->OnCaretGetOut(noteEditor, zt::ztdDown);
  EXPECT_EQ(edit->CurrentNote(), second);
  edit->ZTNote()->OnCaretGetOut(edit->ZTNote(), zt::ztdTop);
  EXPECT_EQ(edit->CurrentNote(), first);
  edit->ZTNote()->OnCaretGetOut(edit->ZTNote(), zt::ztdBottom);
  EXPECT_EQ(edit->CurrentNote(), second);
  EXPECT_EQ(relayed.size(), 4u);
}

TEST_F(HeadersNotesTest, AnExternalHeaderReplacesTheMadeOneUntilItGoes) {
  Band(edit->ZTHeader(), 3);
  auto external = std::make_unique<TZentrovaEdit>();
  external->SetStyle(&style);
  external->SetParent(form.get());
  external->HandleNeeded();
  edit->SetExternalZTH(external.get());
  EXPECT_EQ(edit->ZTHeader(), external.get());
  EXPECT_EQ(external->LeftMargin(), 20);
  EXPECT_EQ(external->MinTextWidth(), 360);
  external.reset();  // freed while installed
  EXPECT_EQ(edit->ExternalZTH(), nullptr);
  EXPECT_EQ(edit->ZTHeader(), edit->HeaderEditorMade());
  EXPECT_EQ(edit->GetHeaderOffs(), 83);
}

TEST_F(HeadersNotesTest, FootnotesAreDrawnBelowASeparator) {
  Lines(3);
  Footnote(1);
  Paginate();
  TBitmap bitmap;
  bitmap.SetSize(400, 300);
  bitmap.Canvas()->Brush().SetColor(clWhite);
  bitmap.Canvas()->FillRect(TRect{0, 0, 400, 300});
  edit->DrawFootnotes(*bitmap.Canvas(), 1, TRect{0, 0, 400, 300}, false, 1, 1, 0, 0);
  // The note was laid out in the note painter to be painted.
  EXPECT_EQ(Utf8(edit->NotePainter()->ZTData->GetItemTextW(0)), "note");
  // Nothing on a page without footnotes or outside the pages.
  TBitmap empty;
  empty.SetSize(10, 10);
  edit->DrawFootnotes(*empty.Canvas(), 2, TRect{0, 0, 10, 10}, false, 1, 1, 0, 0);
  edit->DrawEndnotes(*empty.Canvas(), 1, TRect{0, 0, 10, 10}, false, 1, 1, 0, 0);
}

// A footnote an endnote references is drawn at the bottom of the page that shows the endnote,
// below the footnotes of the page's text, which move up to make room for it.
TEST_F(HeadersNotesTest, FootnotesOfEndnotesAreDrawnAtTheBottomOfTheirPage) {
  Lines(5);
  zt::TZTFootnoteItemInfo* a = NamedFootnote(u"bodynote");
  Lines(5);
  EndnoteWithFootnote(1, 2);
  edit->UpdateNotes();
  Paginate();
  ASSERT_EQ(edit->PageCount(), 1);
  // 300 - 20 - (10 + 15 + 30) + 10.
  Integer pageNo = 0;
  TRect r;
  ASSERT_TRUE(edit->GetCoordsNoteAtPage100Pix(a, pageNo, r));
  EXPECT_EQ(r, (TRect{20, 235, 380, 250}));
  const TRect page = edit->GetPageClientRect(1);
  EXPECT_EQ(edit->GetFootnoteAt(page.left + 50, page.top + 240), a);
  EXPECT_EQ(edit->GetFootnoteAt(page.left + 50, page.top + 255), nullptr);

  // Printed or exported: the endnote, the text's footnote, then the endnote's footnote's lines.
  std::vector<Integer> note, body, foot;
  for (const TPageText& t : PageTextPlaces(PageMetafile(*edit, 1))) {
    if (t.text == "note") note.push_back(t.at.y);
    if (t.text == "bodynote") body.push_back(t.at.y);
    if (t.text == "foot") foot.push_back(t.at.y);
  }
  ASSERT_EQ(note.size(), 1u);
  ASSERT_EQ(body.size(), 1u);
  ASSERT_EQ(foot.size(), 2u);
  EXPECT_LT(note[0], body[0]);
  EXPECT_EQ(foot[0], body[0] + 15);
  EXPECT_EQ(foot[1], body[0] + 30);
}

// Footnotes numbered through the document are laid out as they are read; those of an endnote's
// text copied into the note painter are copies, and the endnote is laid out whole.
TEST_F(HeadersNotesTest, AnEndnoteReferencingAFootnoteIsLaidOutWithIt) {
  style.SetFootnotePageReset(false);
  Lines(2);
  zt::TZTFootnoteItemInfo* footnote = EndnoteWithFootnote(2, 2);
  zt::TZTEndnoteItemInfo* endnote = edit->GetEndnote(0);
  edit->UpdateNotes();
  EXPECT_EQ(endnote->Document()->NMBHeight, 30);
  EXPECT_EQ(footnote->Document()->NMBHeight, 30);
  Paginate();
  TBitmap bitmap;
  bitmap.SetSize(400, 300);
  edit->DrawEndnotes(*bitmap.Canvas(), 1, TRect{0, 0, 400, 300}, false, 1, 1, 0, 0);
  EXPECT_EQ(Utf8(edit->NotePainter()->ZTData->GetItemTextW(0)), "note");
}

// A footnote written into an endnote's text in the note editor is laid out as the text goes
// back into the endnote, also with footnotes numbered page by page: it takes its room on the
// endnote's page (10 + 15).
TEST_F(HeadersNotesTest, AFootnoteWrittenIntoAnEndnoteTakesItsRoom) {
  ASSERT_TRUE(style.FootnotePageReset());
  Lines(10);
  zt::TZTEndnoteItemInfo* endnote = Endnote(1);
  edit->UpdateNotes();
  Paginate();
  zt::TCustomZTData* data = nullptr;
  Integer itemNo = -1;
  ASSERT_TRUE(edit->GetNoteInfo(endnote, data, itemNo));
  TZentrovaEdit* noteEditor = edit->StartEditNote(data, itemNo, false);
  ASSERT_NE(noteEditor, nullptr);
  auto footnote = zt::TZTFootnoteItemInfo::CreateEx(noteEditor->ZTData, 0, 0, false);
  footnote->ParaNo = -1;
  footnote->Document()->AddNL(u"foot", 0, 0);
  noteEditor->ZTData->AddItem(u"", std::move(footnote));
  noteEditor->Format();
  ASSERT_TRUE(edit->ReturnToNote());
  Paginate();
  EXPECT_EQ(Dump(), (std::vector<std::string>{"d0 i0-10 y19-171 e[i..i] ef25"}));
}

TEST_F(HeadersNotesTest, AHeaderChangeIsAChangeOfTheDocument) {
  Lines(3);
  Paginate();
  TZentrovaEdit& header = *edit->ZTHeader();
  header.Clear();
  header.AddNL(u"head", 0, 0);
  header.Format();
  ASSERT_TRUE(edit->StartEditing(nmbzteHeader));
  main().SetModified(false);
  int changes = 0;
  edit->OnChange = [&](TObject* sender) {
    ++changes;
    EXPECT_EQ(sender, edit.get());
  };
  zt::SetSelectionBounds(*header.ZTData, 0, 1, 0, 1);
  header.InsertText(u"x");
  EXPECT_EQ(Utf8(header.ZTData->GetItemTextW(0)), "xhead");
  EXPECT_TRUE(main().Modified());
  EXPECT_EQ(changes, 1);
  // The header's caret is the control's caret, on the page being edited.
  EXPECT_EQ(edit->CaretRect().left == -1, false);
}

TEST_F(HeadersNotesTest, RTFReadIntoTheMainEditorFillsTheBandsOnEveryPage) {
  std::string rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\header\pard Head text\par}{\footer\pard Foot text\par})";
  for (int i = 0; i < 40; ++i) rtf += R"(\pard body\par)";
  rtf += "}";
  TMemoryStream stream;
  stream.WriteBuffer(rtf.data(), static_cast<Integer>(rtf.size()));
  stream.SetPosition(0);
  ASSERT_TRUE(main().LoadRTFFromStream(stream));
  main().Format();
  H().Pump();
  ASSERT_EQ(edit->ZTHeader()->ItemCount(), 1);
  EXPECT_EQ(Utf8(edit->ZTHeader()->ZTData->GetItemTextW(0)), "Head text");
  EXPECT_EQ(Utf8(edit->ZTFooter()->ZTData->GetItemTextW(0)), "Foot text");
  // Laid out with the main document: the bands take their room on the pages.
  EXPECT_GT(edit->ZTHeader()->DocumentHeight(), 0);
  EXPECT_GT(edit->GetHeaderOffs(), 20);
  ASSERT_GE(edit->PageCount(), 3);
  for (Integer page = 1; page <= edit->PageCount(); ++page) {
    SCOPED_TRACE(page);
    const std::vector<std::string> texts = PageTexts(PageMetafile(*edit, page));
    EXPECT_TRUE(Holds(texts, "Head text"));
    EXPECT_TRUE(Holds(texts, "Foot text"));
  }
  // A document without bands empties them.
  const std::string plain = R"({\rtf1\ansi\pard only body\par})";
  TMemoryStream second;
  second.WriteBuffer(plain.data(), static_cast<Integer>(plain.size()));
  second.SetPosition(0);
  main().Clear();
  ASSERT_TRUE(main().LoadRTFFromStream(second));
  main().Format();
  EXPECT_TRUE(TNimbaraEdit::IsEmpty(edit->ZTHeader()) || edit->ZTHeader()->ItemCount() == 0);
  EXPECT_EQ(edit->GetHeaderOffs(), 20);
}

TEST_F(HeadersNotesTest, AnExternalBandEditorLosesTheControlsHandlersWhenItGoes) {
  auto external = std::make_unique<TZentrovaEdit>();
  external->SetStyle(&style);
  external->SetParent(form.get());
  external->HandleNeeded();
  bool ownCalled = false;
  external->OnCaretMove = [&](TObject*) { ownCalled = true; };
  edit->SetExternalZTF(external.get());
  ASSERT_EQ(edit->ZTFooter(), external.get());
  ownCalled = false;  // installing may move its caret before the control's handlers are on
  // Its own handler was replaced, not kept; it now reports to the control.
  EXPECT_TRUE(external->OnGetNimbaraInterface);
  EXPECT_TRUE(external->OnChange);
  external->OnCaretMove(external.get());
  EXPECT_FALSE(ownCalled);
  edit->SetExternalZTF(nullptr);
  EXPECT_EQ(edit->ZTFooter(), edit->FooterEditorMade());
  EXPECT_FALSE(external->OnGetNimbaraInterface);
  EXPECT_FALSE(external->OnChange);
  EXPECT_FALSE(external->OnCaretMove);
  // Installed again, then the control goes first: the editor keeps no handler of it.
  edit->SetExternalZTF(external.get());
  edit.reset();
  EXPECT_FALSE(external->OnChange);
  EXPECT_FALSE(external->OnKeyDown);
  external->Clear();
  external->AddNL(u"after", 0, 0);
  external->Format();
}

TEST_F(HeadersNotesTest, WhileTheApplicationEndsAGoneBandIsNotReplaced) {
  auto external = std::make_unique<TZentrovaEdit>();
  external->SetStyle(&style);
  external->SetParent(form.get());
  edit->SetExternalZTH(external.get());
  Application().Terminate();
  edit->SetExternalZTH(nullptr);
  Application().ResetTerminated();
  EXPECT_EQ(edit->ZTHeader(), nullptr);
  EXPECT_EQ(edit->GetHeaderOffs(), 20);
  EXPECT_FALSE(external->OnChange);
  // Outside the ending the made header comes back.
  edit->SetExternalZTH(external.get());
  edit->SetExternalZTH(nullptr);
  EXPECT_EQ(edit->ZTHeader(), edit->HeaderEditorMade());
}

// A line with the footnote "alpha", a line with the footnote "beta", all on page 1.
TEST_F(HeadersNotesTest, PrintedFootnotesKeepToThePrintedItems) {
  Lines(1);
  zt::TZTFootnoteItemInfo* alpha = NamedFootnote(u"alpha");
  Lines(1);
  NamedFootnote(u"beta");
  Lines(2);
  Paginate();
  zt::TCustomZTData* data = nullptr;
  Integer alphaItem = -1;
  ASSERT_TRUE(edit->GetNoteInfo(alpha, data, alphaItem));
  ASSERT_NE(edit->Pages().PageFootnoteStart[0], nullptr);
  auto printed = [&] {
    TMetafile mf;
    mf.SetSize(edit->PageWidth100Pix(), edit->PageHeight100Pix());
    edit->DrawMetafile(1, &mf, false, true, true);
    return PageTexts(mf.EnhMetaFile()->Bytes());
  };
  // Separator pixels: a page printed onto a bitmap at its own size.
  auto separator = [&] {
    TBitmap page;
    page.SetSize(edit->PageWidth100Pix(), edit->PageHeight100Pix());
    page.Canvas()->Brush().SetColor(clWhite);
    page.Canvas()->FillRect(TRect{0, 0, page.Width(), page.Height()});
    edit->DrawPage(1, page.Width(), page.Height(), 0, 0, page.Canvas(), false, true, true);
    const Integer y = edit->PageHeight100Pix() - edit->GetFooterOffs() - edit->Pages().PageFootnoteHeight[0] + 5;
    return page.GetPixel(edit->LeftMargin100Pix() + 10, y) == clBlack;
  };
  std::vector<std::string> texts = printed();
  EXPECT_TRUE(Holds(texts, "alpha"));
  EXPECT_TRUE(Holds(texts, "beta"));
  EXPECT_TRUE(separator());
  // From the item after the first note on: its reference is not printed, nor is the note.
  edit->SetMinPrintedItemNo(alphaItem + 1);
  texts = printed();
  EXPECT_FALSE(Holds(texts, "alpha"));
  EXPECT_TRUE(Holds(texts, "beta"));
  EXPECT_FALSE(separator());
  // Up to the first note: that note only.
  edit->SetMinPrintedItemNo(0);
  edit->SetMaxPrintedItemNo(alphaItem);
  texts = printed();
  EXPECT_TRUE(Holds(texts, "alpha"));
  EXPECT_FALSE(Holds(texts, "beta"));
  EXPECT_TRUE(separator());
  // The screen shows every note whatever is printed.
  TMetafile screen;
  screen.SetSize(edit->PageWidth100Pix(), edit->PageHeight100Pix());
  edit->DrawMetafile(1, &screen, false, true, false);
  texts = PageTexts(screen.EnhMetaFile()->Bytes());
  EXPECT_TRUE(Holds(texts, "alpha"));
  EXPECT_TRUE(Holds(texts, "beta"));
}

// Each way the main document is emptied or replaced while a footnote is edited: the edit goes
// back to the main editor and the note editor closes without writing into the note of the
// document that went; a click on the page afterwards edits the new document.
struct ReplaceCase {
  const char* name;
  std::function<void(TNimbaraEdit&, TZentrovaEdit&)> replace;
};

TEST_F(HeadersNotesTest, ReplacingTheDocumentWhileANoteIsEditedClosesTheNoteEditor) {
  const ReplaceCase cases[] = {
      {"Clear", [](TNimbaraEdit& e, TZentrovaEdit&) { e.Clear(); }},
      {"LoadZTFFromStream",
       [](TNimbaraEdit& e, TZentrovaEdit&) {
         TZentrovaEdit source;
         source.SetParent(e.Parent());
         source.AddNL(u"loaded", 0, 0);
         TMemoryStream ztf;
         source.SaveZTFToStream(ztf, false);
         ztf.SetPosition(0);
         EXPECT_TRUE(e.LoadZTFFromStream(ztf));
       }},
      {"LoadRTFFromStream",
       [](TNimbaraEdit&, TZentrovaEdit& main) {
         const std::string rtf = R"({\rtf1\ansi\pard loaded\par})";
         TMemoryStream stream;
         stream.WriteBuffer(rtf.data(), static_cast<Integer>(rtf.size()));
         stream.SetPosition(0);
         main.Clear();
         EXPECT_TRUE(main.LoadRTFFromStream(stream));
         main.Format();
       }},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    main().Clear();
    Lines(2);
    zt::TZTFootnoteItemInfo* note = Footnote(1);
    Lines(2);
    Paginate();
    zt::TCustomZTData* data = nullptr;
    Integer itemNo = -1;
    ASSERT_TRUE(edit->GetNoteInfo(note, data, itemNo));
    TZentrovaEdit* noteEditor = edit->StartEditNote(data, itemNo, false);
    ASSERT_NE(noteEditor, nullptr);
    noteEditor->AddNL(u"typed", 0, 0);
    noteEditor->Format();

    c.replace(*edit, main());
    EXPECT_EQ(edit->ActiveEditor(), edit->ZentrovaEdit());
    EXPECT_EQ(edit->CurrentNote(), nullptr);
    EXPECT_EQ(edit->ZTNote(), nullptr);
    main().Format();
    H().Pump();
    const TRect page = edit->GetPageClientRect(1);
    ASSERT_FALSE(IsRectEmpty(page));
    H().Click(mbLeft, edit->ClientToScreen(TPoint{page.left + 30, page.top + 25}));
    H().Pump();
    EXPECT_EQ(edit->ActiveEditor(), edit->ZentrovaEdit());
    EXPECT_EQ(edit->CurrentNote(), nullptr);
  }
}

// Formatting the whole document while a footnote is edited renumbers it: the note editor shows
// the note's new reference and keeps what was typed into it.
TEST_F(HeadersNotesTest, FormattingWhileANoteIsEditedShowsItsNewNumber) {
  Lines(1);
  zt::TZTFootnoteItemInfo* first = Footnote(1);
  Lines(1);
  zt::TZTFootnoteItemInfo* second = Footnote(1);
  Lines(1);
  Paginate();
  zt::TCustomZTData* data = nullptr;
  Integer itemNo = -1;
  ASSERT_TRUE(edit->GetNoteInfo(second, data, itemNo));
  TZentrovaEdit* noteEditor = edit->StartEditNote(data, itemNo, false);
  ASSERT_NE(noteEditor, nullptr);
  const std::u16string before = noteEditor->NoteText();
  noteEditor->AddNL(u"typed", 0, 0);
  noteEditor->Format();
  Integer firstItem = -1;
  ASSERT_TRUE(edit->GetNoteInfo(first, data, firstItem));
  main().ZTData->DeleteItems(firstItem, 1);
  edit->Format();
  ASSERT_NE(second->Text(), before) << "the note kept its number";
  ASSERT_EQ(edit->ZTNote(), noteEditor);
  EXPECT_EQ(noteEditor->NoteText(), second->Text());
  const Integer last = noteEditor->ItemCount() - 1;
  EXPECT_EQ(Utf8(noteEditor->ZTData->GetItemTextW(last)), "typed");
}

}  // namespace
}  // namespace nmb::test
