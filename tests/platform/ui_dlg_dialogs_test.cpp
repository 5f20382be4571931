/*
 * Runs the file, font, colour and message dialogs without a screen and checks what the calling
 * program gets back. A TDialogResponder is given its expectations first; each dialog then takes
 * the next one, and its answer goes through the dialog's own rules for extensions, limits and
 * prompts. A dialog nobody expected, or an answer it cannot take, throws EUnexpectedDialog and is
 * also kept in the responder's list of failures. The file filter helpers are checked directly as
 * well as through the dialogs that use them.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/graphics/graphic.h"
#include "platform/ui/dialogs_picture.h"
#include "platform/ui/responder.h"
#include "tests/platform/ui_test_support.h"

namespace platform::uitest {
namespace {

using UiDlgTest = UiTest;

// Each case scripts the responder, runs a dialog and reports what the program got back.
struct DialogCase {
  const char* name;
  // Queues the answers, so it has to be called before `run`: a dialog looks for its expectation at
  // the moment it is shown.
  std::function<void(TDialogResponder&)> script;
  // Puts what the program can read afterwards into one string, usually the result of Execute
  // followed by the values: "1 /tmp/a.ztf 2" is accepted, the file name and the filter index.
  std::function<std::string()> run;
  std::string expected;
};

TEST_F(UiDlgTest, DialogsAnsweredByTheResponderReturnTheirResultAndValues) {
  // The message box rows expect plain button codes: 7 is IDNO, 2 is IDCANCEL, 1 is IDOK and 10 is
  // mrYesToAll. Closing gives Cancel where it is offered, OK where that is the only button, and No
  // for a message dialog with just Yes and No.
  const std::vector<DialogCase> cases = {
      {"open with filter index",
       [](TDialogResponder& r) { r.ExpectOpenDialog("Open").Answer("/tmp/a.ztf", 2); },
       [] {
         TOpenDialog d;
         d.SetTitle(u"Open document");
         d.SetFilter("Documents|*.ztf|All files|*.*");
         bool ok = d.Execute();
         return std::to_string(ok) + " " + d.FileName() + " " + std::to_string(d.FilterIndex());
       },
       "1 /tmp/a.ztf 2"},
      {"open cancelled keeps the old values",
       [](TDialogResponder& r) { r.ExpectOpenDialog().Cancel(); },
       [] {
         TOpenDialog d;
         // These values are set before Execute so that the row can show a cancelled dialog leaving
         // them untouched.
         d.SetFileName("old.txt");
         d.SetFilter("Text|*.txt|All|*.*");
         d.SetFilterIndex(2);
         bool ok = d.Execute();
         return std::to_string(ok) + " " + d.FileName() + " " + std::to_string(d.FilterIndex());
       },
       "0 old.txt 2"},
      {"save adds the default extension",
       [](TDialogResponder& r) { r.ExpectSaveDialog().Answer("/tmp/report"); },
       [] {
         TSaveDialog d;
         // The extension is given with its dot here and without it in the next row; the dot must
         // not be doubled, so "/tmp/report" becomes "/tmp/report.ztf".
         d.SetDefaultExt(".ztf");
         bool ok = d.Execute();
         return std::to_string(ok) + " " + d.FileName() + " " + std::to_string(d.Options().Contains(ofExtensionDifferent));
       },
       "1 /tmp/report.ztf 0"},
      {"save with another extension",
       [](TDialogResponder& r) { r.ExpectSaveDialog().Answer("/tmp/dir.v2/report.TXT"); },
       [] {
         TSaveDialog d;
         // The dot in "dir.v2" belongs to the folder and is not an extension. ".TXT" differs from
         // "ztf", so the name stays as typed and Execute itself adds ofExtensionDifferent to the
         // options.
         d.SetDefaultExt("ztf");
         bool ok = d.Execute();
         return std::to_string(ok) + " " + d.FileName() + " " + std::to_string(d.Options().Contains(ofExtensionDifferent));
       },
       "1 /tmp/dir.v2/report.TXT 1"},
      {"multi-select gives all files",
       [](TDialogResponder& r) { r.ExpectOpenDialog().AnswerFiles({"/a/1.png", "/a/2.png"}); },
       [] {
         TOpenDialog d;
         // Needed for an answer with two files; without it the dialog refuses them. FileName then
         // gives the first of the list.
         d.Options().Include(ofAllowMultiSelect);
         bool ok = d.Execute();
         return std::to_string(ok) + " " + d.FileName() + " " + std::to_string(d.Files().size());
       },
       "1 /a/1.png 2"},
      {"font dialog",
       [](TDialogResponder& r) {
         // The callback edits the font the dialog is showing, which starts as the program's own,
         // so whatever it leaves alone keeps its value.
         r.ExpectFontDialog().Answer([](TFont& f) {
           EXPECT_EQ(f.Name(), "Arial");  // shows the current font
           f.SetName("Courier New");
           f.SetSize(14);
           f.SetStyle({fsBold});
         });
       },
       [] {
         TFontDialog d;
         d.Font().SetName("Arial");
         bool ok = d.Execute();
         return std::to_string(ok) + " " + d.Font().Name() + " " + std::to_string(d.Font().Size()) + " " +
                std::to_string(d.Font().Style().Contains(fsBold));
       },
       "1 Courier New 14 1"},
      {"font dialog keeps the size limits",
       [](TDialogResponder& r) { r.ExpectFontDialog().Answer([](TFont& f) { f.SetSize(72); }); },
       [] {
         TFontDialog d;
         // The limits count with this option on: the answered size 72 comes back as the maximum,
         // 24.
         d.Options().Include(fdLimitSize);
         d.SetMinFontSize(8);
         d.SetMaxFontSize(24);
         bool ok = d.Execute();
         return std::to_string(ok) + " " + std::to_string(d.Font().Size());
       },
       "1 24"},
      {"font dialog cancelled",
       [](TDialogResponder& r) { r.ExpectFontDialog().Cancel(); },
       [] {
         TFontDialog d;
         d.Font().SetName("Arial");
         return std::to_string(d.Execute()) + " " + d.Font().Name();
       },
       "0 Arial"},
      {"color dialog with custom colours",
       [](TDialogResponder& r) { r.ExpectColorDialog().Answer(clRed, {clBlue, clGreen}); },
       [] {
         TColorDialog d;
         d.SetColor(clBlack);
         bool ok = d.Execute();
         // clRed prints as 255 because a TColor holds red in its lowest byte.
         return std::to_string(ok) + " " + std::to_string(d.Color()) + " " + std::to_string(d.CustomColors().size());
       },
       "1 255 2"},
      {"message box yes/no/cancel",
       [](TDialogResponder& r) { r.ExpectMessageBox("Save changes").Answer(IDNO); },
       [] { return std::to_string(MessageBox(u"Save changes to \"a.ztf\"?", u"Editor", MB_YESNOCANCEL | MB_ICONQUESTION)); },
       "7"},
      {"message box closed answers cancel",
       [](TDialogResponder& r) { r.ExpectMessageBox().Cancel(); },
       [] { return std::to_string(MessageBox(u"Go on?", u"Editor", MB_OKCANCEL)); },
       "2"},
      {"message box OK closed answers OK",
       [](TDialogResponder& r) { r.ExpectMessageBox().Cancel(); },
       [] { return std::to_string(MessageBox(u"Done", u"Editor")); },
       "1"},
      {"message dialog yes to all",
       [](TDialogResponder& r) { r.ExpectMessageBox("Replace").Answer(mrYesToAll); },
       [] { return std::to_string(MessageDlg(u"Replace all?", mtConfirmation, {mbYes, mbNo, mbYesToAll})); },
       "10"},
      {"message dialog closed answers no without cancel",
       [](TDialogResponder& r) { r.ExpectMessageBox("Confirm").Cancel(); },
       [] { return std::to_string(MessageDlg(u"Delete?", mtConfirmation, mbYesNo)); },
       "7"},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new responder for each case, so an expectation left over from one cannot answer the next.
    TDialogResponder responder;
    c.script(responder);
    EXPECT_EQ(c.run(), c.expected);
    EXPECT_EQ(responder.Report(), "");
  }
}

TEST_F(UiDlgTest, MessageBoxRequestsCarryButtonsIconAndDefault) {
  // One flag word carries the button set, the icon and the default button, and the request takes
  // it apart without showing anything.
  TMessageBoxRequest r = MessageBoxRequest(u"x", u"", MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
  EXPECT_EQ(r.buttons, (std::vector<Integer>{IDYES, IDNO, IDCANCEL}));
  // MB_DEFBUTTON2 picks by position: the second of Yes, No, Cancel is No.
  EXPECT_EQ(r.defaultButton, IDNO);
  EXPECT_EQ(r.cancelResult, IDCANCEL);
  EXPECT_EQ(r.icon, TMessageIcon::Warning);
  // A default past the last button falls back to the first; Yes/No cannot be closed.
  r = MessageBoxRequest(u"x", u"c", MB_YESNO | MB_DEFBUTTON4);
  EXPECT_EQ(r.defaultButton, IDYES);
  // Zero means that closing the box stands for no button at all.
  EXPECT_EQ(r.cancelResult, 0);
  // Unknown button codes show OK alone.
  r = MessageBoxRequest(u"x", u"c", 0x0B);
  EXPECT_EQ(r.buttons, (std::vector<Integer>{IDOK}));
}

// A back end that cannot show dialogs answers as if they were closed.
TEST_F(UiDlgTest, BackEndWithoutDialogsAnswersCancel) {
  // Overrides just the clock and the beep, so each dialog call below ends in what TUiBackend
  // itself answers.
  struct Bare : TUiBackend {
    Int64 Now() const override { return 0; }
    void Beep(UINT) override {}
  };
  SetUiBackend(std::make_unique<Bare>());
  EXPECT_EQ(MessageBox(u"q", u"c", MB_OKCANCEL), IDCANCEL);
  // There is no Cancel to fall back on, so the result is No, which is also the default button
  // here.
  EXPECT_EQ(MessageBox(u"q", u"c", MB_YESNO | MB_DEFBUTTON2), IDNO);
  TOpenDialog d;
  EXPECT_FALSE(d.Execute());
  TColorDialog c;
  EXPECT_FALSE(c.Execute());
}

TEST_F(UiDlgTest, UnexpectedDialogsFailWithWhatWasAsked) {
  TDialogResponder responder;
  responder.ExpectMessageBox("Save changes").Answer(IDYES);
  TOpenDialog d;
  d.SetTitle(u"Open template");
  try {
    // Throws because the next expectation is a message box. The mismatch does not use that
    // expectation up.
    d.Execute();
    FAIL() << "no error";
  } catch (const EUnexpectedDialog& e) {
    EXPECT_EQ(std::string(e.what()),
              "Unexpected open dialog \"Open template\"; expected message box containing \"Save changes\"");
  }
  // The expectation stays: the right box still gets its answer.
  EXPECT_EQ(MessageBox(u"Save changes?", u"Editor", MB_YESNO), IDYES);
  // The queue is empty by now, so the message says that no more dialogs were expected instead of
  // naming one.
  EXPECT_THROW(MessageBox(u"Another", u"Editor", MB_OK), EUnexpectedDialog);
  // Both failures are still listed although their exceptions were caught, so a program that
  // swallows the exception cannot hide an unexpected dialog from the report.
  EXPECT_EQ(responder.Report(),
            "Unexpected open dialog \"Open template\"; expected message box containing \"Save changes\"\n"
            "Unexpected message box \"Editor\": \"Another\" [OK]; no more dialogs were expected\n");
}

TEST_F(UiDlgTest, AnswersTheDialogCannotTakeFail) {
  TDialogResponder responder;
  // A Yes/No box offers no Cancel button, so neither this answer nor closing the box, the next
  // one, can be given.
  responder.ExpectMessageBox().Answer(IDCANCEL);
  responder.ExpectMessageBox().Cancel();
  responder.ExpectOpenDialog().AnswerFiles({"a", "b"});
  responder.ExpectOpenDialog().Answer("a", 3);
  responder.ExpectColorDialog();
  EXPECT_THROW(MessageBox(u"q", u"c", MB_YESNO), EUnexpectedDialog);
  EXPECT_THROW(MessageBox(u"q", u"c", MB_YESNO), EUnexpectedDialog);
  TOpenDialog d;
  d.SetFilter("A|*.a|B|*.b");
  EXPECT_THROW(d.Execute(), EUnexpectedDialog);  // no ofAllowMultiSelect
  EXPECT_THROW(d.Execute(), EUnexpectedDialog);  // filter 3 of 2
  EXPECT_EQ(responder.Failures().size(), 4u);
  EXPECT_EQ(responder.Failures()[0], "Button Cancel answered to message box \"c\": \"q\" [Yes, No], which does not offer it");
  // Filter indexes count from 1, so with two filters 3 is the first value past the end upwards.
  EXPECT_EQ(responder.Failures()[3], "Filter index 3 answered to open dialog, which has 2 filters");
  // The four refused answers used up their expectations, unlike a dialog of the wrong kind, which
  // leaves its expectation waiting. Only the colour dialog, never opened, remains.
  EXPECT_EQ(responder.Unanswered(), (std::vector<std::string>{"color dialog"}));
}

TEST_F(UiDlgTest, HeadlessWithoutResponderRefusesDialogs) {
  TSaveDialog d;
  // With no title set, the error names the dialog by its file name.
  d.SetFileName("x.ztf");
  try {
    d.Execute();
    FAIL() << "no error";
  } catch (const EUnexpectedDialog& e) {
    EXPECT_EQ(std::string(e.what()), "Unexpected dialog: save dialog for \"x.ztf\"");
  }
}

TEST_F(UiDlgTest, FilterStringsParseIntoPairs) {
  auto f = ParseFileFilter("Text files|*.txt|Pictures|*.bmp;*.png|All files|*.*");
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[1].description, "Pictures");
  EXPECT_EQ(f[1].masks, "*.bmp;*.png");
  // A trailing name without a mask and empty masks are left out.
  f = ParseFileFilter("Text|*.txt|Empty||Dangling");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].masks, "*.txt");
  EXPECT_TRUE(ParseFileFilter("").empty());

  // Masks ignore case and look only at the last part of the path. "*.*" also matches a name
  // without a dot, and "?" needs exactly one character, so "ab.txt" does not fit "a?b.*".
  EXPECT_TRUE(MatchesFileMasks("/x/Photo.PNG", "*.bmp;*.png"));
  EXPECT_FALSE(MatchesFileMasks("/x.png/photo", "*.png"));
  EXPECT_TRUE(MatchesFileMasks("README", "*.*"));
  EXPECT_TRUE(MatchesFileMasks("a1b.txt", "a?b.*"));
  EXPECT_FALSE(MatchesFileMasks("ab.txt", "a?b.*"));

  // The dialog sends the parsed filters; an index outside them becomes 1.
  TDialogResponder responder;
  // Keeps a reference to the expectation, because the request the dialog sent can be read from it
  // after Execute.
  auto& open = responder.ExpectOpenDialog().Answer("/tmp/x.bmp");
  TOpenDialog d;
  d.SetFilter("Text files|*.txt|Pictures|*.bmp;*.png");
  // Only two filters exist, so 5 is sent as 1; the answer names no filter, and 1 is also what the
  // dialog keeps.
  d.SetFilterIndex(5);
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(open.Request().filters.size(), 2u);
  EXPECT_EQ(open.Request().filterIndex, 1);
  EXPECT_EQ(d.FilterIndex(), 1);
}

// Gives tests a real folder with one existing file, for the options that look at the disk.
class UiDlgFileTest : public UiDlgTest {
 protected:
  void SetUp() override {
    UiDlgTest::SetUp();
    // The process number keeps test programs running at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("ui_dlg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    existing_ = (dir_ / "there.ztf").string();
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test looks for it.
    std::ofstream(existing_) << "x";
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    UiDlgTest::TearDown();
  }
  std::filesystem::path dir_;
  std::string existing_;
};

TEST_F(UiDlgFileTest, OverwritePromptAsksAndNoReturnsToTheDialog) {
  TDialogResponder responder;
  // A single Execute goes through all four expectations: the name, No to overwriting, the dialog
  // once more, then Yes.
  responder.ExpectSaveDialog().Answer(existing_);
  auto& box = responder.ExpectMessageBox("already exists").Answer(IDNO);
  responder.ExpectSaveDialog().Answer(existing_);
  responder.ExpectMessageBox("already exists").Answer(IDYES);
  TSaveDialog d;
  d.Options().Include(ofOverwritePrompt);
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName(), existing_);
  // Read after two more expectations were added behind it, so the responder must not move earlier
  // ones when its list grows.
  EXPECT_EQ(box.Request().buttons, (std::vector<Integer>{IDYES, IDNO}));
  EXPECT_EQ(responder.Report(), "");

  // A new file needs no confirmation.
  responder.ExpectSaveDialog().Answer((dir_ / "new.ztf").string());
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(responder.Report(), "");
}

TEST_F(UiDlgFileTest, FileMustExistRejectsMissingFiles) {
  TDialogResponder responder;
  // This name is never created, so the first answer leads to the message, and the dialog then
  // comes back to be cancelled.
  std::string missing = (dir_ / "missing.ztf").string();
  responder.ExpectOpenDialog().Answer(missing);
  responder.ExpectMessageBox("File not found").Answer(IDOK);
  responder.ExpectOpenDialog().Cancel();
  TOpenDialog d;
  d.Options().Include(ofFileMustExist);
  EXPECT_FALSE(d.Execute());
  // The rejected name must not be left behind in the dialog.
  EXPECT_EQ(d.FileName(), "");
  responder.ExpectOpenDialog().Answer(existing_);
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName(), existing_);
  EXPECT_EQ(responder.Report(), "");
}

// A save dialog's name follows the filter the user picks: an extension some mask names gives
// way to the chosen filter's, once; the user's own extensions stay.
TEST_F(UiDlgTest, ANamesExtensionFollowsTheChosenFilter) {
  const std::vector<TFileFilter> filters =
      ParseFileFilter("PDF (*.pdf)|*.pdf|RTF (*.rtf)|*.rtf|Text|*.txt;*.text|All files|*.*");
  // The first mask of a filter gives its extension; "*.*" names none, so it gives an empty string.
  EXPECT_EQ(FilterExtension(filters[2]), "txt");
  EXPECT_EQ(FilterExtension(filters[3]), "");
  // With RTF chosen, "long.pdf" becomes "long.rtf". "mixed.rtf.pdf" loses only ".pdf" and gets
  // nothing added, since "mixed.rtf" already ends as wanted. "notes.v2" stays because no mask
  // names that extension, "plain" gains none, and ".pdf" stays because nothing would be left
  // before the dot.
  struct Case {
    const char* name;
    // Counts from 0, unlike a dialog's FilterIndex, which starts at 1. A value past the end, such
    // as 9, leaves the name alone.
    std::size_t chosen;
    const char* expected;
  } cases[] = {
      {"/d/long.pdf", 1, "/d/long.rtf"},       {"/d/mixed.rtf.pdf", 1, "/d/mixed.rtf"},
      {"/d/X.PDF", 0, "/d/X.PDF"},             {"/d/y.txt.rtf", 1, "/d/y.txt.rtf"},
      {"/d/notes.TEXT", 0, "/d/notes.pdf"},    {"/d/notes.v2", 0, "/d/notes.v2"},
      {"/d/plain", 2, "/d/plain"},             {"/d/a.pdf", 3, "/d/a.pdf"},
      {"/d/a.pdf", 9, "/d/a.pdf"},             {"/d.pdf/name", 1, "/d.pdf/name"},
      {"/d/.pdf", 1, "/d/.pdf"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameFollowingFilter(c.name, filters, c.chosen), c.expected) << c.name;
}

TEST_F(UiDlgTest, PictureDialogFilterListsTheRegisteredPictureClasses) {
  std::string filter = GraphicFilter();
  // Tests only the beginning, so the list of masks may go on after "*.ico".
  EXPECT_EQ(filter.rfind("All (*.bmp;*.jpg;*.jpeg;*.png;*.ico", 0), 0u) << filter;
  auto filters = ParseFileFilter(filter);
  ASSERT_GE(filters.size(), 6u);
  EXPECT_EQ(filters[1].description, "Bitmaps (*.bmp)");
  EXPECT_EQ(filters[1].masks, "*.bmp");
  EXPECT_TRUE(MatchesFileMasks("photo.JPEG", filters[0].masks));

  // A class registered later with an extension joins the filter.
  RegisterGraphicClass({"TTestPicture", [] { return CreateGraphicByClassName("TBitmap"); }});
  RegisterPictureFileFormat("tpx", "Test pictures", "TTestPicture");
  // No class of this name is registered, so the extension has to stay out of the filter: nothing
  // could load such a file.
  RegisterPictureFileFormat("nope", "Not registered", "TNoSuchClass");
  TOpenPictureDialog d;
  EXPECT_NE(d.Filter().find("|Test pictures (*.tpx)|*.tpx"), std::string::npos);
  EXPECT_EQ(d.Filter().find("nope"), std::string::npos);
  TDialogResponder responder;
  // Filter indexes start at 1, so the number of filters is the index of the last one, which is
  // where the newly registered format stands.
  auto& open = responder.ExpectOpenDialog().Answer("/pics/a.tpx", static_cast<Integer>(ParseFileFilter(d.Filter()).size()));
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(open.Request().filters.back().masks, "*.tpx");
}

}  // namespace
}  // namespace platform::uitest
