// The demo's main form headless: scripted open and save dialogs, the engines' setup dialogs
// and opening after creation off. The sample is copied into a folder standing for the
// program's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/form_render.h"
#include "platform/ui/window_registry.h"
#include "tests/app/demo_form_fixture.h"
#include "tests/support/short_bitmap_metafile.h"

namespace demo {
namespace {

using platform::Integer;

std::string ReadStart(const std::string& path, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

class DemoFormTest : public DemoFormFixture {
 protected:
  // Clicks a button as the user does: through the queue, so that the application's handler
  // takes what the click raises.
  void UserClick(platform::TControl& button) {
    H().Click(platform::mbLeft, button.ClientToScreen(platform::TPoint{5, 5}));
    H().Pump();
  }

  Integer ItemCount() const { return form->NimbaraEdit1->ZentrovaEdit()->ItemCount(); }
  // The text of every item, one per line.
  std::u16string DocumentText() const {
    std::u16string text;
    nmb::TZentrovaEdit& inner = *form->NimbaraEdit1->ZentrovaEdit();
    for (Integer i = 0; i < inner.ItemCount(); ++i) text += inner.GetItemText(i) + u"\n";
    return text;
  }

};

TEST_F(DemoFormTest, TheFormIsLaidOutAsDesigned) {
  MakeForm(false);
  EXPECT_EQ(form->Caption(), u"Pelloric Ombrexa - Nimbara Interface Demo");
  EXPECT_EQ(form->WindowState(), platform::wsMaximized);
  EXPECT_EQ(form->Font().Name(), "Tahoma");
  EXPECT_EQ(form->Panel1->Height(), 41);
  EXPECT_EQ(form->Panel1->Align(), platform::alTop);
  EXPECT_EQ(form->Panel2->Align(), platform::alClient);
  EXPECT_EQ(form->NimbaraEdit1->Parent(), form->Panel2);
  EXPECT_EQ(form->Button1->Caption(), u"Load ZTF/RTF File...");
  EXPECT_EQ(form->Button1->BoundsRect(), (platform::TRect{16, 10, 145, 35}));
  EXPECT_EQ(form->Button2->Caption(), u"Export Report");
  EXPECT_EQ(form->Button2->BoundsRect(), (platform::TRect{160, 11, 289, 36}));
  EXPECT_EQ(form->OpenDialog1->Filter(), "ZTF Files (*.ztf) |*.ztf|RTF files (*.rtf) |*.rtf");
  EXPECT_EQ(form->OpenDialog1->FileName(), programDir.File("Nimbara.ztf"));
  EXPECT_EQ(form->oxNimbaraInterface1->Engine(), nullptr);

  nmb::TNMBPageProperty& page = form->NimbaraEdit1->PageProperty();
  EXPECT_EQ(page.LeftMargin(), 35);
  EXPECT_EQ(page.RightMargin(), 15);
  EXPECT_EQ(page.TopMargin(), 25);
  EXPECT_EQ(page.BottomMargin(), 25);
  EXPECT_EQ(page.HeaderY(), 10);
  EXPECT_EQ(page.FooterY(), 10);
  EXPECT_EQ(page.PageBreak().Text(), u"Page break");
  EXPECT_EQ(page.PageNoFont().Name(), "Arial");
  EXPECT_FLOAT_EQ(form->NimbaraEdit1->ViewProperty().ZoomPercent(), 83);
  EXPECT_EQ(form->NimbaraEdit1->ViewProperty().HeaderTitle(), u"Header");
  EXPECT_EQ(form->NimbaraEdit1->CaretBlinkTime(), 530u);
  EXPECT_EQ(form->NimbaraEdit1->Color(), 10070188);
}

// Every engine in the save dialog's order; each mask names the extension its engine writes.
TEST_F(DemoFormTest, TheSaveFilterListsEveryEngineInOrder) {
  MakeForm(false);
  const std::vector<std::string> expected = {
      "Adobe PDF Files (*.pdf)|*.pdf",
      "Rich Text Format (*.rtf)|*.rtf",
      "HyperText Markup Language (*.htm)|*.htm",
      "Extended HyperText Markup Language (*.htm)|*.htm",
      "Scalable Vector Graphics (*.svg)|*.svg",
      "Text Document (*.txt)|*.txt",
      "Microsoft Excel Workbook (*.xls)|*.xls",
      "Data Interchange Format (*.dif)|*.dif",
      "Quattro Pro for Windows (*.wb1)|*.wb1",
      "Lotus 1-2-3 (*.wk1)|*.wk1",
      "Symbolic Link (*.slk)|*.slk",
      "Portable Network Graphics (*.png)|*.png",
      "Tagged Image File Format (*.tif)|*.tif",
      "Windows Bitmap (*.bmp)|*.bmp",
      "JPEG File Interchange Format (*.jpg)|*.jpg",
      "Enhanced Metafiles (*.emf)|*.emf",
      "Windows Metafiles (*.wmf)|*.wmf",
      "Graphics Interchange Format (*.gif)|*.gif",
  };
  std::vector<std::string> listed;
  std::string filterText;
  for (const TExportFilter& filter : form->Engines().Filters()) {
    listed.push_back(filter.description + "|" + filter.mask);
    filterText += filter.description + "|" + filter.mask + "|";
    std::string extension = filter.engine->FileExtension();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ("*." + extension, filter.mask) << filter.description;
  }
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(form->Engines().FilterText(), filterText);
  EXPECT_EQ(form->Engines().EngineForFile("report.WK1"), form->Engines().EngineOfFilter(10));
  EXPECT_EQ(form->Engines().EngineForFile("report.htm"), form->Engines().EngineOfFilter(3));
  // ".html" as users type it names the HTML engine too.
  EXPECT_EQ(form->Engines().EngineForFile("report.html"), form->Engines().EngineOfFilter(3));
  EXPECT_EQ(form->Engines().EngineForFile("Report.HTML"), form->Engines().EngineOfFilter(3));
  EXPECT_EQ(form->Engines().EngineForFile("report.doc"), nullptr);
  EXPECT_EQ(form->Engines().EngineOfFilter(19), nullptr);
}

TEST_F(DemoFormTest, WithoutTheSampleTheEditorStartsEmptyAndSilent) {
  MakeForm(false);
  EXPECT_EQ(DocumentText(), u"\n");
}

TEST_F(DemoFormTest, TheSampleOpensAtStartAsPages) {
  MakeForm(true);
  EXPECT_GT(ItemCount(), 10);
  EXPECT_GE(form->NimbaraEdit1->PageCount(), 2);
}

// Upper-case ".PDF" is the engine's own extension: one file named as the user typed it, as is
// "x.wk1" for the engine whose extension is "WK1". Another extension stays in front of the
// engine's.
TEST_F(DemoFormTest, ExportNamesTheFileByTheEnginesExtension) {
  MakeForm(true);
  Export("X.PDF", 1);
  EXPECT_EQ(ReadStart(out.File("X.PDF"), 5), "%PDF-");
  // The sample holds characters that the Lotus labels' code page lacks: the export says so.
  Export("x.wk1", 10, [&] { responder().ExpectMessageBox("lacks were written as \"?\"").Answer(platform::IDOK); });
  Export("y.txt.rtf", 2);
  EXPECT_EQ(out.Files(), (std::vector<std::string>{"X.PDF", "x.wk1", "y.txt.rtf"}));
  EXPECT_EQ(form->oxNimbaraInterface1->Engine(), form->Engines().EngineOfFilter(2));
}

// The save dialog proposes the last export's name ("long.pdf", its stem selected): its
// extension is the dialog's, and it gives way to the chosen filter's, once, and the next export
// proposes that name. An extension no filter names is the user's and stays in front of the
// engine's.
TEST_F(DemoFormTest, TheNamesExtensionFollowsTheChosenFilter) {
  MakeForm(true);
  struct Case {
    const char* typed;
    int filter;
    const char* written;
    const char* proposedNext;
    bool codePageWarning = false;  // the sample holds characters the text file's code page lacks
  } cases[] = {
      {"mixed.rtf.pdf", 2, "mixed.rtf", "mixed.rtf"},  // "mixed.rtf" typed over the stem, RTF chosen
      {"long.pdf", 2, "long.rtf", "long.rtf"},          // only the filter changed
      {"plain.PDF", 6, "plain.txt", "plain.txt", true},
      {"y.txt.rtf", 2, "y.txt.rtf", "y.txt.rtf"},       // the engine's own extension, a format's in front
      {"notes.v2", 1, "notes.v2.pdf", "notes.v2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Export(c.typed, c.filter, [&] {
      if (c.codePageWarning) responder().ExpectMessageBox("lacks were written as \"?\"").Answer(platform::IDOK);
    });
    EXPECT_TRUE(std::filesystem::exists(out.File(c.written))) << "files: " << ::testing::PrintToString(out.Files());
    EXPECT_EQ(form->SaveDialog1->FileName(), out.File(c.proposedNext));
  }
  EXPECT_EQ(out.Files().size(), std::size(cases));
}

TEST_F(DemoFormTest, CancellingTheSaveDialogKeepsTheEngine) {
  MakeForm(true);
  responder().ExpectSaveDialog().Cancel();
  platform::ClickNamedControl(*form, "Button2");
  EXPECT_EQ(form->oxNimbaraInterface1->Engine(), nullptr);
  Export("a.svg", 5);
  responder().ExpectSaveDialog().Cancel();
  platform::ClickNamedControl(*form, "Button2");
  EXPECT_EQ(form->oxNimbaraInterface1->Engine(), form->Engines().EngineOfFilter(5));
  EXPECT_TRUE(out.Files().size() >= 1);
}

// The setup dialog's Cancel ends the export without a file; the next export runs.
TEST_F(DemoFormTest, CancellingAnEnginesSetupDialogWritesNothing) {
  MakeForm(true);
  ox::ToxCustomDocumentEngine& pdf = *form->Engines().EngineOfFilter(1);
  pdf.Preferences().SetShowSetupDialog(true);
  responder().ExpectSaveDialog().Answer(out.File("first.pdf"), 1);
  responder().ExpectModalForm().Cancel();
  platform::ClickNamedControl(*form, "Button2");
  EXPECT_TRUE(out.Files().empty());
  pdf.Preferences().SetShowSetupDialog(false);
  Export("second.pdf", 1);
  EXPECT_EQ(out.Files(), std::vector<std::string>{"second.pdf"});
}

TEST_F(DemoFormTest, AnEngineFailureReachesTheHandlerAndTheFormStaysUsable) {
  MakeForm(true);
  responder().ExpectSaveDialog().Answer(out.File("no-such-folder/x.pdf"), 1);
  UserClick(*form->Button2);
  EXPECT_NE(platform::Application().LastException().find("File could not be created"), std::string::npos)
      << platform::Application().LastException();
  responder().ExpectSaveDialog().Answer(out.File("x.pdf"), 1);
  UserClick(*form->Button2);
  EXPECT_EQ(ReadStart(out.File("x.pdf"), 5), "%PDF-");
}

// An RTF document brings its page set-up (the file asks for 1-inch margins on a landscape Letter
// page, its section for 1.5 inches at the top) and the view keeps its zoom; a ZTF document brings
// its own.
TEST_F(DemoFormTest, LoadingADocumentAppliesItsPageSetUp) {
  MakeForm(true);
  const std::string rtf = out.File("letter.rtf");
  std::ofstream(rtf) << "{\\rtf1\\ansi\\paperw15840\\paperh12240\\landscape\\margl1440\\margr1440\\margt1440"
                        "\\margb1440\\sectd\\lndscpsxn\\margtsxn2160{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Letter text\\par}";
  nmb::TNMBPageProperty& page = form->NimbaraEdit1->PageProperty();
  page.SetLeftMargin(20);
  const float zoom = form->NimbaraEdit1->ViewProperty().ZoomPercent();
  responder().ExpectOpenDialog().Answer(rtf, 2);
  platform::ClickNamedControl(*form, "Button1");
  H().Pump();
  EXPECT_NEAR(static_cast<double>(page.LeftMargin()), 25.4, 0.01);
  EXPECT_NEAR(static_cast<double>(page.TopMargin()), 38.1, 0.01);
  EXPECT_EQ(page.PageFormat(), nmb::nmbfmLetter);
  EXPECT_EQ(page.Orientation(), zt::poLandscape);
  EXPECT_NEAR(static_cast<double>(page.PageWidth()), 279.4, 1e-9);
  EXPECT_NEAR(static_cast<double>(page.PageHeight()), 215.9, 1e-9);
  EXPECT_EQ(form->NimbaraEdit1->ViewProperty().ZoomPercent(), zoom);
  EXPECT_EQ(form->NimbaraEdit1->PageCount(), 1);
  EXPECT_EQ(form->NimbaraEdit1->ZentrovaEdit()->GetItemText(0), u"Letter text");

  responder().ExpectOpenDialog().Answer(SamplePath(), 1);
  platform::ClickNamedControl(*form, "Button1");
  H().Pump();
  EXPECT_EQ(page.Orientation(), zt::poPortrait);
  EXPECT_EQ(page.PageWidth(), 210);
  EXPECT_NE(page.LeftMargin(), 20);
  EXPECT_GE(form->NimbaraEdit1->PageCount(), 2);
}

// A document loaded over one scrolled down opens at the top of its first page, ZTF and RTF
// alike.
TEST_F(DemoFormTest, ALoadedDocumentOpensAtTheTopOfPageOne) {
  MakeForm(true);
  const std::string rtf = out.File("short.rtf");
  std::ofstream(rtf) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 First line\\par Second line\\par}";
  nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
  for (const auto& [file, filterIndex] : {std::pair{SamplePath(), 1}, std::pair{rtf, 2}}) {
    SCOPED_TRACE(file);
    edit.SetVScrollPos(3);
    H().Pump();
    ASSERT_EQ(edit.VScrollPos(), 3);
    responder().ExpectOpenDialog().Answer(file, filterIndex);
    platform::ClickNamedControl(*form, "Button1");
    H().Pump();
    EXPECT_EQ(edit.VScrollPos(), 0);
    EXPECT_GE(edit.GetPageClientRect(1).top, 0);
  }
}

// A file that does not load says which file and why, and leaves the document shown as it was:
// one that cannot be opened or is plainly no document of its kind (missing, a folder, empty, not
// RTF), and one of which no part reads as ZTF.
TEST_F(DemoFormTest, AFailedLoadSaysWhy) {
  MakeForm(true);
  const std::u16string sample = DocumentText();
  const Integer samplePages = form->NimbaraEdit1->PageCount();
  ASSERT_GT(samplePages, 1);
  struct Case {
    const char* name;
    Integer filterIndex;
    std::optional<std::string> bytes;  // nullopt: the file is missing
    const char* reason;
    bool keepsDocument;
  };
  // A program's bytes: an ELF header with text after it, as a binary file renamed .rtf holds.
  const std::string binary = std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10) + "GNU text in a program";
  std::filesystem::create_directory(out.File("folder.rtf"));
  for (const Case& c : {Case{"missing.rtf", 2, std::nullopt, "it does not exist.", true},
                        Case{"missing.ztf", 1, std::nullopt, "it does not exist.", true},
                        Case{"folder.rtf", 2, std::nullopt, "it is not a readable RTF document.", true},
                        Case{"empty.rtf", 2, "", "the file is empty.", true},
                        Case{"empty.ztf", 1, "", "the file is empty.", true},
                        Case{"program.rtf", 2, binary, "it is not an RTF document.", true},
                        Case{"text.rtf", 2, "Just some text\n", "it is not an RTF document.", true},
                        Case{"garbage.ztf", 1, "not a document", "it is not a readable ZTF document.", true},
                        Case{"program.ztf", 1, binary, "it is not a readable ZTF document.", true}}) {
    SCOPED_TRACE(c.name);
    const std::string file = out.File(c.name);
    if (c.bytes) std::ofstream(file, std::ios::binary) << *c.bytes;
    responder().ExpectOpenDialog().Answer(file, c.filterIndex);
    platform::TMessageBoxExpectation& box = responder().ExpectMessageBox(c.reason).Answer(platform::IDOK);
    platform::ClickNamedControl(*form, "Button1");
    H().Pump();
    EXPECT_TRUE(box.Answered()) << responder().Report();
    EXPECT_NE(box.Asked().find(file), std::string::npos) << box.Asked();
    if (c.keepsDocument) {
      EXPECT_EQ(DocumentText(), sample);
      EXPECT_EQ(form->NimbaraEdit1->PageCount(), samplePages);
    } else {
      EXPECT_EQ(DocumentText(), u"\n");
    }
  }
}

// A cut-off RTF file shows all that could be read, its unfinished last paragraph too, and says
// that the file ends early.
TEST_F(DemoFormTest, ATruncatedRtfShowsWhatCouldBeReadAndSaysSo) {
  MakeForm(true);
  struct Case {
    const char* bytes;
    std::u16string text;  // an item a line
  };
  for (const Case& c : {Case{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 First part\\par Second {\\b bo",
                             u"First part\nSecond \nbo\n"},
                        Case{"{\\rtf1 First part\\par Second {\\", u"First part\nSecond \n"},
                        Case{"{\\rtf1\\ansi Hello {\\b bold}\\par world", u"Hello \nbold\nworld\n"},
                        Case{"{\\rtf1\\ansi Hello\\par wor\\pa", u"Hello\nwor\n"}}) {
    SCOPED_TRACE(c.bytes);
    const std::string file = out.File("cut.rtf");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    responder().ExpectOpenDialog().Answer(file, 2);
    platform::TMessageBoxExpectation& box =
        responder().ExpectMessageBox("the file ends early: what could be read is shown.").Answer(platform::IDOK);
    platform::ClickNamedControl(*form, "Button1");
    H().Pump();
    ASSERT_TRUE(box.Answered()) << responder().Report();
    EXPECT_NE(box.Asked().find(file), std::string::npos) << box.Asked();
    EXPECT_EQ(DocumentText(), c.text);
  }
}

// Under "ZTF Files": a file that cannot be read says why and leaves the document shown (a short
// RTF one here) as it was; the sample cut short shows the part of it that could be read and says
// so, as a cut RTF file does; the whole sample opens without a word.
TEST_F(DemoFormTest, OpeningAZtfFileReplacesTheDocumentOnlyWithWhatItReads) {
  MakeForm(true);
  std::vector<std::u16string> sample;
  for (Integer i = 0; i < ItemCount(); ++i) sample.push_back(form->NimbaraEdit1->ZentrovaEdit()->GetItemText(i));
  const std::string rtf = out.File("shown.rtf");
  std::ofstream(rtf) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Shown before\\par}";
  responder().ExpectOpenDialog().Answer(rtf, 2);
  platform::ClickNamedControl(*form, "Button1");
  H().Pump();
  const std::u16string shown = DocumentText();
  ASSERT_EQ(shown, u"Shown before\n");
  const Integer shownPages = form->NimbaraEdit1->PageCount();
  const std::string whole = ReadStart(SamplePath(), 1 << 20);
  ASSERT_GT(whole.size(), 50000u);
  enum class TOutcome { Kept, Part, Whole };
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // nullopt: the file is missing
    const char* box;                   // what the box says after the file's name; nullptr: no box
    TOutcome outcome;
  };
  for (const Case& c :
       {Case{"text.ztf", "Just some text\nand a second line\n",
             "\" could not be loaded: it is not a readable ZTF document.", TOutcome::Kept},
        Case{"cut.ztf", whole.substr(0, 50000),
             "\" could not be loaded whole: the file ends early or is damaged: what could be read is shown.",
             TOutcome::Part},
        Case{"empty.ztf", "", "\" could not be loaded: the file is empty.", TOutcome::Kept},
        Case{"missing.ztf", std::nullopt, "\" could not be loaded: it does not exist.", TOutcome::Kept},
        Case{"whole.ztf", whole, nullptr, TOutcome::Whole}}) {
    SCOPED_TRACE(c.name);
    const std::string file = out.File(c.name);
    if (c.bytes) std::ofstream(file, std::ios::binary) << *c.bytes;
    responder().ExpectOpenDialog().Answer(file, 1);
    platform::TMessageBoxExpectation* box =
        c.box ? &responder().ExpectMessageBox(file + c.box).Answer(platform::IDOK) : nullptr;
    platform::ClickNamedControl(*form, "Button1");
    H().Pump();
    if (box) EXPECT_TRUE(box->Answered()) << responder().Report();
    std::vector<std::u16string> items;
    for (Integer i = 0; i < ItemCount(); ++i) items.push_back(form->NimbaraEdit1->ZentrovaEdit()->GetItemText(i));
    switch (c.outcome) {
      case TOutcome::Kept:
        EXPECT_EQ(DocumentText(), shown);
        EXPECT_EQ(form->NimbaraEdit1->PageCount(), shownPages);
        break;
      case TOutcome::Part:
        // The sample's first items, all but the last of them whole.
        ASSERT_GT(items.size(), 1u);
        ASSERT_LT(items.size(), sample.size());
        items.pop_back();
        EXPECT_EQ(items, std::vector<std::u16string>(sample.begin(), sample.begin() + items.size()));
        break;
      case TOutcome::Whole: EXPECT_EQ(items, sample); break;
    }
    // The next case starts from the short document again.
    responder().ExpectOpenDialog().Answer(rtf, 2);
    platform::ClickNamedControl(*form, "Button1");
    H().Pump();
    ASSERT_EQ(DocumentText(), shown);
  }
}

// An export that had to change or leave out something of the document says so in one warning
// box once it is written, naming the file written: the characters the text file's code page
// (1252 in the tests' locale) lacks, the first of them by code and page. An export that kept
// everything says nothing.
TEST_F(DemoFormTest, AnExportEndingWithWarningsShowsThemInOneWarningBox) {
  MakeForm(true);
  const std::string greek = out.File("greek.rtf");
  std::ofstream(greek, std::ios::binary) << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0 Greek "
                                            "\\u922?\\u945?\\u955?\\u951? end.\\par}";
  responder().ExpectOpenDialog().Answer(greek, 2);
  platform::ClickNamedControl(*form, "Button1");
  H().Pump();

  platform::TMessageBoxExpectation* box = nullptr;
  Export("greek.txt", 6, [&] {
    box = &responder()
               .ExpectMessageBox("4 characters that code page 1252 lacks were written as \"?\": "
                                 "U+039A \"\u039A\", U+03B1 \"\u03B1\", U+03BB \"\u03BB\" on page 1 and more")
               .Answer(platform::IDOK);
  });
  ASSERT_TRUE(box->Answered()) << responder().Report();
  EXPECT_EQ(box->Request().icon, platform::TMessageIcon::Warning);
  EXPECT_NE(box->Asked().find("\"" + out.File("greek.txt") + "\" was exported"), std::string::npos) << box->Asked();

  // A name typed without an extension: the box names the file the engine wrote.
  Export("rows", 10, [&] {
    box = &responder().ExpectMessageBox("that code page 850 lacks were written as \"?\"").Answer(platform::IDOK);
  });
  ASSERT_TRUE(box->Answered()) << responder().Report();
  EXPECT_TRUE(std::filesystem::exists(out.File("rows.WK1")));
  EXPECT_NE(box->Asked().find("\"" + out.File("rows.WK1") + "\" was exported"), std::string::npos) << box->Asked();

  // The PDF engine writes the letters: no box (the fixture fails on one nobody expected).
  Export("greek.pdf", 1);
  EXPECT_EQ(ReadStart(out.File("greek.pdf"), 5), "%PDF-");
}

// Twelve pictures whose bitmaps cannot be drawn give twelve warnings: the box shows the first
// ten and says how many more there are.
TEST_F(DemoFormTest, AnExportWithManyWarningsShowsTheFirstTenAndCountsTheRest) {
  MakeForm(true);
  std::string hex;
  for (const unsigned char byte : zt_test::MetafileWithShortBitmap()) {
    static constexpr char kDigits[] = "0123456789abcdef";
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0 Pictures:";
  for (int i = 0; i < 12; ++i) rtf += " {\\pict\\emfblip\\picwgoal900\\pichgoal450\n" + hex + "}";
  const std::string pictures = out.File("pictures.rtf");
  std::ofstream(pictures, std::ios::binary) << rtf + "\\par}";
  responder().ExpectOpenDialog().Answer(pictures, 2);
  platform::ClickNamedControl(*form, "Button1");
  H().Pump();

  platform::TMessageBoxExpectation* box = nullptr;
  Export("pictures.pdf", 1,
         [&] { box = &responder().ExpectMessageBox("\n... and 2 more.").Answer(platform::IDOK); });
  ASSERT_TRUE(box->Answered()) << responder().Report();
  const std::string text = platform::UTF16ToUTF8(box->Request().text);
  std::size_t shown = 0;
  for (std::size_t at = text.find("\nA picture was left out of a page: "); at != std::string::npos;
       at = text.find("\nA picture was left out of a page: ", at + 1))
    ++shown;
  EXPECT_EQ(shown, 10u) << text;
}

// The setup dialog disables the form while it is up, and the button that lost the focus to it
// repaints meanwhile in the disabled look; once the form is enabled again its caption is drawn
// in the enabled look.
TEST_F(DemoFormTest, ExportReportLooksEnabledAfterAnExport) {
  MakeForm(true);
  form->Engines().EngineOfFilter(1)->Preferences().SetShowSetupDialog(true);
  responder().ExpectSaveDialog().Answer(out.File("a.pdf"), 1);
  bool disabledMeanwhile = false;
  responder().ExpectModalForm().Answer([&](platform::TCustomForm& dialog) {
    disabledMeanwhile = !form->Enabled();
    H().Pump();  // the screen catches up while the dialog is up
    dialog.SetModalResult(platform::mrOk);
  });
  UserClick(*form->Button2);
  ASSERT_EQ(out.Files(), std::vector<std::string>{"a.pdf"});
  EXPECT_TRUE(disabledMeanwhile);
  ASSERT_TRUE(form->Enabled());

  platform::TBitmap shot;
  platform::RenderControl(*form->Button2, shot);
  // The caption's band, inside the button's frame and focus rectangle: the enabled look's
  // text is black, the disabled look's no darker than the shadow grey.
  int dark = 0;
  for (Integer y = 6; y < form->Button2->Height() - 6; ++y)
    for (Integer x = 6; x < form->Button2->Width() - 6; ++x) {
      const std::uint32_t c = platform::ColorToRGB(shot.GetPixel(x, y));
      dark += platform::GetRValue(c) < 80 && platform::GetGValue(c) < 80 && platform::GetBValue(c) < 80;
    }
  EXPECT_GT(dark, 20);
}

// Once the setup dialog closes, OK or Cancel, the focus is where it was before the export:
// on Export Report after a click on it, in the page editor when the export started from there.
TEST_F(DemoFormTest, TheFocusReturnsWhereItWasAfterTheSetupDialog) {
  MakeForm(true);
  form->Engines().EngineOfFilter(1)->Preferences().SetShowSetupDialog(true);
  struct Case {
    const char* name;
    bool fromEditor;
    platform::TModalResult answer;
  };
  for (const Case& c : {Case{"click, OK", false, platform::mrOk}, Case{"click, Cancel", false, platform::mrCancel},
                        Case{"from the editor, OK", true, platform::mrOk}}) {
    SCOPED_TRACE(c.name);
    responder().ExpectSaveDialog().Answer(out.File("focus.pdf"), 1);
    responder().ExpectModalForm().Answer([&](platform::TCustomForm& dialog) {
      H().Pump();
      dialog.SetModalResult(c.answer);
    });
    platform::TWinControl* expected = form->Button2;
    if (c.fromEditor) {
      form->NimbaraEdit1->SetFocus();
      H().Pump();
      expected = platform::FindControl(platform::GetFocus());
      ASSERT_NE(expected, nullptr);
      form->Button2->Click();
      H().Pump();
    } else {
      UserClick(*form->Button2);
    }
    ASSERT_TRUE(form->Enabled());
    platform::TWinControl* focused = platform::FindControl(platform::GetFocus());
    EXPECT_EQ(focused, expected) << (focused ? focused->Name() : "none") << " instead of " << expected->Name();
    EXPECT_EQ(form->ActiveControl(), expected);
  }
}

}  // namespace
}  // namespace demo
