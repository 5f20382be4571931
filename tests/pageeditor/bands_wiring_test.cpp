// The header and footer editors report to the page-layout editor like the main editor: a band
// change is a change of the document, RTF read into the main editor fills the bands, editors
// given from outside lose the control's handlers when they go, and printed footnotes keep to
// the printed items.
#include <gtest/gtest.h>

#include <algorithm>

#include "layout/selection.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "platform/ui/application.h"
#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

class BandsWiringTest : public PaginatorTest {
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
  static bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // A note whose document holds one line of `text`.
  zt::TZTFootnoteItemInfo* NamedFootnote(const std::u16string& text) {
    zt::TZTFootnoteItemInfo* note = Footnote(0);
    note->Document()->AddNL(text, 0, 0);
    return note;
  }
};

TEST_F(BandsWiringTest, AHeaderChangeIsAChangeOfTheDocument) {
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

TEST_F(BandsWiringTest, RTFReadIntoTheMainEditorFillsTheBandsOnEveryPage) {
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

TEST_F(BandsWiringTest, AnExternalBandEditorLosesTheControlsHandlersWhenItGoes) {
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

TEST_F(BandsWiringTest, WhileTheApplicationEndsAGoneBandIsNotReplaced) {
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
TEST_F(BandsWiringTest, PrintedFootnotesKeepToThePrintedItems) {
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

}  // namespace
}  // namespace nmb::test
