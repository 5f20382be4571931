// The export interface end to end: pages drawn into metafiles by a page source, played into a
// spy engine that logs every writer hook; units, cancelled dialogs, appending runs, failures.
#include "export/core/interface/export_interface.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/graphics/canvas.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/rtl/codepage.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

using namespace ox;

// Pages of a fixed size, each drawn as a frame and the text "Page N" (or with `text`, that text)
// in 16-pixel Liberation Sans at (20, 30); logs what the interface asked of it. `beforeDrawing`
// runs first with the page's number.
class TFakePages : public IoxNimbaraPages {
 public:
  TFakePages(Integer pages, Integer width, Integer height) : pages_(pages), width_(width), height_(height) {}

  Integer PageCount() const override { return pages_; }
  Integer PageWidth100Pix() const override { return width_; }
  Integer PageHeight100Pix() const override { return height_; }
  // Only a width greater than the height gives landscape, so a square page such as 100x100 counts
  // as portrait.
  TPrinterOrientation Orientation() const override { return width_ > height_ ? poLandscape : poPortrait; }
  void DrawMetafile(Integer PageNo, platform::TMetafile* PicturePage, bool PageNoVisible, bool ClipMargins,
                    bool Printing) override {
    // Runs before the log entry is made, so a hook that throws leaves neither a log line nor a
    // picture for its page.
    if (beforeDrawing) beforeDrawing(PageNo);
    // The flags add text only when they are set, so an expected "DrawMetafile 1 500x300 number
    // clip" also proves that Printing was false and updating was off. canUpdate_ starts out true:
    // unless SetCanUpdate(false) came first, the line would end in " updating!".
    log.push_back("DrawMetafile " + std::to_string(PageNo) + " " + std::to_string(PicturePage->Width()) + "x" +
                  std::to_string(PicturePage->Height()) + (PageNoVisible ? " number" : "") +
                  (ClipMargins ? " clip" : "") + (Printing ? " printing" : "") + (canUpdate_ ? " updating!" : ""));
    platform::TMetafileCanvas canvas(*PicturePage);
    canvas.Brush().SetStyle(platform::bsClear);
    canvas.Rectangle(0, 0, 10, 10);
    canvas.Font().SetName("Liberation Sans");
    canvas.Font().SetHeight(-16);
    canvas.TextOut(20, 30, text.empty() ? u"Page " + platform::UTF8ToUTF16(std::to_string(PageNo)) : text);
  }
  void SetCanUpdate(bool value) override { canUpdate_ = value; }
  void SetUseDrawHyperlinksEvent(bool value) override { hyperlinks = value; }

  std::vector<std::string> log;
  bool hyperlinks = false;
  std::u16string text;
  std::function<void(Integer PageNo)> beforeDrawing;

 private:
  Integer pages_, width_, height_;
  bool canUpdate_ = true;
};

// Turns page settings into one comparable text. Rounding is needed because paper sizes are rarely
// whole pixels: at 96 pixels per inch A4 is 793.70 by 1122.52, which gives "794x1123". A paper
// that is not one of the three named gives "other", so a wrong match shows up in the comparison.
std::string Sheet(const ToxPageSettings& page) {
  const ToxPaperSize paper = page.PaperSize();
  return std::string(paper == ToxPaperSize::A4       ? "A4"
                     : paper == ToxPaperSize::Letter ? "Letter"
                     : paper == ToxPaperSize::Custom ? "Custom"
                                                     : "other") +
         (page.Orientation() == poLandscape ? " landscape " : " portrait ") +
         std::to_string(std::lround(page.PixelWidth())) + "x" + std::to_string(std::lround(page.PixelHeight()));
}

// The spy engine telling which thread renders each page, and when a page has been rendered.
class TThreadSpyEngine : public TSpyEngine {
 public:
  using TSpyEngine::TSpyEngine;
  // True once page PageNo is finished; false when it is not within a generous while.
  bool WaitForFinishedPage(Integer PageNo) {
    std::unique_lock lock(mutex_);
    // The predicate is checked before the first wait, so a page finished earlier is not missed,
    // and >= also accepts a later page. After a timeout wait_for returns the predicate's value,
    // which is what makes the result false.
    return finished_.wait_for(lock, std::chrono::seconds(30), [&] { return finishedPages_ >= PageNo; });
  }
  // One entry for each finished page, in the order of finishing. The mutex covers the writing
  // only; tests read this and `sheets` directly, after RenderDocument has returned or where the
  // pages are rendered on the calling thread.
  std::vector<std::thread::id> renderingThreads;
  // Each rendered page's sheet: "paper orientation WxH" (pixels, rounded).
  std::vector<std::string> sheets;

 protected:
  // The spy's own work comes first and outside the lock. The thread, sheet and page number are
  // then recorded under one lock, so a waiter that wakes for page N finds all of them in place.
  void FinishPage() override {
    TSpyEngine::FinishPage();
    std::lock_guard lock(mutex_);
    renderingThreads.push_back(std::this_thread::get_id());
    // Without current page settings no sheet is recorded, so `sheets` can be shorter than
    // `renderingThreads`.
    if (const ToxPageSettings* page = CurrentPageSettings()) sheets.push_back(Sheet(*page));
    finishedPages_ = CurrentPage();
    finished_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable finished_;
  // Written by the thread that renders and read by the one that waits, both under mutex_. It keeps
  // its last number when a document ends.
  Integer finishedPages_ = 0;
};

// What the writer gets for TFakePages(3, ...): each page's square and its number.
const std::vector<std::string> kThreeFakePagesWritten{
    "StartDocument", "StartPage 1", "Rectangle content 0,0 10,10 brush=000000",
    "Text content 'Page 1' @20,30", "StartPage 2", "Rectangle content 0,0 10,10 brush=000000",
    "Text content 'Page 2' @20,30", "StartPage 3", "Rectangle content 0,0 10,10 brush=000000",
    "Text content 'Page 3' @20,30", "FinishDocument pages=3"};

// Gives each test a new folder, engine and interface, already connected. The interface keeps its
// default of ending the document itself; tests that want it left open call SetDoEndDoc(false).
class ExportInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.processMetafiles = true;
    // Several tests look for this unit afterwards, to see that an export puts it back even when it
    // is cancelled or fails.
    engine.SetMeasurementUnit(muMM);
    engine.SetReferencePoint(rpPage);
    engine.SetFileName(folder.File("out"));
    intf.SetEngine(&engine);
  }
  // The writer's log without the page-border and event lines.
  std::vector<std::string> Written() const {
    std::vector<std::string> lines;
    // rfind with position 0 can match only at the start of a line, so each test here is a "starts
    // with". An event line such as "OnBeforeBeginPage 1" is dropped although it contains a similar
    // word.
    for (const std::string& line : engine.log)
      if (line.rfind("Text", 0) == 0 || line.rfind("Rectangle", 0) == 0 || line.rfind("StartPage", 0) == 0 ||
          line.rfind("FinishDocument", 0) == 0 || line.rfind("StartDocument", 0) == 0)
        lines.push_back(line);
    return lines;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const std::string& line : Written())
      if (line.rfind("Text", 0) == 0) texts.push_back(line);
    return texts;
  }
  // True also when no page was rendered at all, so a test that expects true needs another check
  // that pages were written. Expecting false needs at least one page from another thread.
  bool RenderedHere() const {
    return std::all_of(engine.renderingThreads.begin(), engine.renderingThreads.end(),
                       [](std::thread::id id) { return id == std::this_thread::get_id(); });
  }

  // Members are destroyed in reverse order: the interface goes while its engine still exists, and
  // the engine before the folder its output is in.
  TTempFolder folder;
  TThreadSpyEngine engine;
  ToxNimbaraInterface intf;
};

TEST_F(ExportInterface, EveryPageBecomesOnePageOfItems) {
  TFakePages pages(3, 500, 300);  // landscape: wider than high
  intf.RenderDocument(pages);
  EXPECT_EQ(Written(), kThreeFakePagesWritten);
  // The exact list shows that each page is asked for once, in order, with a metafile of the
  // source's own page size.
  EXPECT_EQ(pages.log, (std::vector<std::string>{"DrawMetafile 1 500x300 number clip", "DrawMetafile 2 500x300 number clip",
                                                 "DrawMetafile 3 500x300 number clip"}));
  // The flag starts out false, so the interface must have switched it on, and it stays on after
  // the export.
  EXPECT_TRUE(pages.hyperlinks);
  EXPECT_EQ(engine.MeasurementUnit(), muMM);
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  EXPECT_FALSE(intf.DocStarted());
  EXPECT_TRUE(engine.MetafileWarnings().Empty());
}

// The engine's pages are the editor's page, in its orientation, on the engine's paper of that
// size (to the pixel) where there is one, whatever paper the engine was set to; the engine's own
// page comes back afterwards.
TEST_F(ExportInterface, TheEnginesPagesAreTheEditorsPage) {
  struct TCase {
    const char* name;
    Integer width, height;
    const char* sheet;
  };
  // The Letter rows show how exact the match must be. Letter is 8.5 by 11 inches, or 816x1056
  // pixels, while 279 mm is 1054.49 pixels high and rounds to 1054, so that page stays Custom
  // instead of being taken to the nearest paper.
  const TCase cases[] = {
      {"A4 landscape", 1123, 794, "A4 landscape 1123x794"},
      {"A4 portrait", 794, 1123, "A4 portrait 794x1123"},
      {"Letter landscape", 1056, 816, "Letter landscape 1056x816"},
      {"Letter portrait", 816, 1056, "Letter portrait 816x1056"},
      {"216 x 279 mm, two pixels short of Letter", 816, 1054, "Custom portrait 816x1054"},
      {"a page of no paper's size", 500, 300, "Custom landscape 500x300"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The engine is shared by all cases; without this the second case would compare four sheets
    // with two.
    engine.sheets.clear();
    TFakePages pages(2, c.width, c.height);
    intf.RenderDocument(pages);
    // Two pages in each case show that the sheet holds for the pages after the first as well.
    EXPECT_EQ(engine.sheets, (std::vector<std::string>{c.sheet, c.sheet}));
    // Checked after every case, so each one also starts from the engine's own A4 portrait page and
    // not from the sheet of the case before.
    EXPECT_EQ(Sheet(engine.Page()), "A4 portrait 794x1123");
    EXPECT_NEAR(engine.Page().Width(), 210, 0.01);  // in the engine's own unit again
  }
}

TEST_F(ExportInterface, NoPagesGiveOneEmptyPage) {
  TFakePages pages(0, 100, 100);
  intf.RenderDocument(pages);
  // The document still gets its one page, but no Rectangle or Text line stands between its start
  // and the end of the document.
  EXPECT_EQ(Written(), (std::vector<std::string>{"StartDocument", "StartPage 1", "FinishDocument pages=1"}));
}

// Cancelling is not an error: RenderDocument returns without throwing. The empty page log shows
// that the dialog is answered before any page is drawn, and the second run uses the same interface
// and engine to show that nothing of the cancelled one is left over.
TEST_F(ExportInterface, ACancelledDialogEndsQuietlyAndTheNextExportWorks) {
  engine.Preferences().SetShowSetupDialog(true);
  engine.dialogResult = platform::mrCancel;
  TFakePages pages(2, 100, 100);
  intf.RenderDocument(pages);
  EXPECT_TRUE(pages.log.empty());
  EXPECT_EQ(engine.MeasurementUnit(), muMM);
  EXPECT_FALSE(intf.DocStarted());
  engine.dialogResult = platform::mrOk;
  intf.RenderDocument(pages);
  EXPECT_EQ(pages.log.size(), 2u);
  EXPECT_EQ(engine.EngineStatus(), esFinished);
}

TEST_F(ExportInterface, RunsAppendToOneDocumentUntilTheCallerEndsIt) {
  int ownHandler = 0;
  // Set before the interface begins to watch the engine, so this is the handler it has to keep
  // calling and later give back.
  engine.OnAfterEndDoc = [&](platform::TObject*) { ++ownHandler; };
  intf.SetDoEndDoc(false);
  TFakePages first(2, 100, 100), second(1, 100, 100);
  intf.RenderDocument(first);
  EXPECT_TRUE(intf.DocStarted());
  intf.RenderDocument(second);  // starts on a new page of the open document
  EXPECT_EQ(engine.MeasurementUnit(), muMM);
  // The caller ends the document directly on the engine, and the interface still has to notice:
  // DocStarted turns false, while the caller's own handler runs exactly once.
  engine.EndDoc();
  EXPECT_FALSE(intf.DocStarted());
  EXPECT_EQ(ownHandler, 1);
  std::vector<std::string> texts;
  for (const std::string& line : Written())
    if (line.rfind("Text", 0) == 0 || line.rfind("Finish", 0) == 0) texts.push_back(line);
  // The third text is "Page 1" again because each source numbers its own pages, while the engine
  // counts all three in "pages=3".
  EXPECT_EQ(texts, (std::vector<std::string>{"Text content 'Page 1' @20,30", "Text content 'Page 2' @20,30",
                                             "Text content 'Page 1' @20,30", "FinishDocument pages=3"}));
  // The engine has its own handler back.
  engine.BeginDoc();
  engine.EndDoc();
  EXPECT_EQ(ownHandler, 2);
}

// Both ways into an export check for the engine first, so no page has been drawn when the
// exception comes.
TEST_F(ExportInterface, WithoutAnEngineAnExportIsAnError) {
  ToxNimbaraInterface alone;
  TFakePages pages(1, 100, 100);
  EXPECT_THROW(alone.RenderDocument(pages), ENoExportEngine);
  EXPECT_THROW(alone.BeginExport(), ENoExportEngine);
  EXPECT_TRUE(pages.log.empty());
}

TEST_F(ExportInterface, AFailureWhileEndingLeavesTheNextExportWorking) {
  // Page 1 is written normally and the writer fails on the text of page 2, so the error strikes in
  // the middle of a document.
  engine.failOnText = "Page 2";
  TFakePages pages(2, 100, 100);
  EXPECT_THROW(intf.RenderDocument(pages), platform::EWriteError);
  EXPECT_EQ(engine.MeasurementUnit(), muMM);
  EXPECT_FALSE(intf.DocStarted());
  EXPECT_EQ(engine.EngineStatus(), esError);
  engine.failOnText.clear();
  engine.log.clear();
  intf.RenderDocument(pages);
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  EXPECT_EQ(Written().back(), "FinishDocument pages=2");
}

// Leaving the document open makes the interface watch the engine, so it holds more than a pointer.
// Both must be dropped when the engine is destroyed, or Engine() would return a dangling pointer.
TEST_F(ExportInterface, AnEngineThatGoesIsForgotten) {
  auto owned = std::make_unique<TSpyEngine>();
  intf.SetEngine(owned.get());
  intf.SetDoEndDoc(false);
  owned.reset();
  EXPECT_EQ(intf.Engine(), nullptr);
}

TEST_F(ExportInterface, TheInterfaceGivesBackTheHandlerItWatchesWith) {
  int ownHandler = 0;
  engine.OnAfterEndDoc = [&](platform::TObject*) { ++ownHandler; };
  {
    // The inner scope destroys this interface while the engine lives on. Its watching handler must
    // be gone by then, since the EndDoc below would otherwise call into a destroyed object.
    ToxNimbaraInterface watching;
    watching.SetEngine(&engine);
    watching.SetDoEndDoc(false);
  }
  engine.BeginDoc();
  engine.EndDoc();
  EXPECT_EQ(ownHandler, 1);
}

TEST_F(ExportInterface, EachPageIsRenderedOnAThreadOfItsOwnWhileTheNextIsDrawn) {
  TFakePages pages(3, 500, 300);
  // Page N is drawn only once page N - 1 is written: drawing and rendering go side by side.
  pages.beforeDrawing = [this](Integer PageNo) {
    if (PageNo > 1) {
      EXPECT_TRUE(engine.WaitForFinishedPage(PageNo - 1)) << PageNo;
    }
  };
  intf.RenderDocument(pages);
  EXPECT_EQ(Written(), kThreeFakePagesWritten);
  // An assertion, because the next line reads the first entry.
  ASSERT_EQ(engine.renderingThreads.size(), 3u);
  EXPECT_NE(engine.renderingThreads[0], std::this_thread::get_id());
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  EXPECT_FALSE(intf.DocStarted());
  // The next export goes the same way.
  engine.log.clear();
  // Emptied so that RenderedHere below judges the second export alone.
  engine.renderingThreads.clear();
  intf.RenderDocument(pages);
  EXPECT_EQ(Texts().size(), 3u);
  EXPECT_FALSE(RenderedHere());
}

TEST_F(ExportInterface, PagesThatAHandlerWatchesAreRenderedAtEndDocOnTheCallersThread) {
  // Each entry installs a single handler. Most of them do nothing, because the mere presence of a
  // handler is what keeps the rendering on the caller's thread.
  const std::vector<std::pair<const char*, std::function<void(TThreadSpyEngine&)>>> watchers = {
      {"page events", [](TThreadSpyEngine& e) { e.LogEvents(); }},
      {"variables", [](TThreadSpyEngine& e) { e.OnCalcVariables = [](platform::TObject*, const UnicodeString&, UnicodeString&) {}; }},
      {"file names", [](TThreadSpyEngine& e) { e.OnNeedFileName = [](platform::TObject*, std::string&, Integer) {}; }},
      {"errors", [](TThreadSpyEngine& e) { e.OnErrorMessage = [](platform::TObject*, const platform::Exception&) {}; }},
      {"cells", [](TThreadSpyEngine& e) {
         e.OnCellDraw = [](platform::TObject*, Integer, Integer, platform::TPen&, platform::TBrush&, platform::TFont&,
                           ToxFrame&, ToxHAlignment&) {};
       }},
  };
  for (const auto& [name, watch] : watchers) {
    SCOPED_TRACE(name);
    // A new engine for each watcher, so that no handler from an earlier pass can be the reason for
    // the result.
    TThreadSpyEngine watched;
    watched.SetFileName(folder.File("watched"));
    watch(watched);
    intf.SetEngine(&watched);
    TFakePages pages(2, 100, 100);
    // Nothing is rendered before EndDoc.
    pages.beforeDrawing = [&watched](Integer) { EXPECT_TRUE(watched.renderingThreads.empty()); };
    intf.RenderDocument(pages);
    // Checked first, since the loop over the thread ids would pass without a single page.
    ASSERT_EQ(watched.renderingThreads.size(), 2u);
    for (std::thread::id id : watched.renderingThreads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(watched.EngineStatus(), esFinished);
    // Lets go of the local engine before the end of the pass destroys it.
    intf.SetEngine(nullptr);
  }
  // Page events keep their order.
  intf.SetEngine(&engine);
  engine.LogEvents();
  TFakePages pages(2, 100, 100);
  intf.RenderDocument(pages);
  std::vector<std::string> events;
  // StartPage comes from the writer and not from an event; it is kept to show where the writer's
  // page start falls among the events.
  for (const std::string& line : engine.log)
    if (line.rfind("On", 0) == 0 || line.rfind("StartPage", 0) == 0) events.push_back(line);
  EXPECT_EQ(events, (std::vector<std::string>{"OnBeforeBeginDoc", "OnAfterBeginDoc", "OnBeforeBeginPage 1", "StartPage 1",
                                              "OnAfterBeginPage 1", "OnBeforeEndPage 1", "OnAfterEndPage 1",
                                              "OnBeforeBeginPage 2", "StartPage 2", "OnAfterBeginPage 2",
                                              "OnBeforeEndPage 2", "OnAfterEndPage 2", "OnBeforeEndDoc", "OnAfterEndDoc"}));
}

TEST_F(ExportInterface, PagesOfADocumentLeftOpenAreRenderedWhenTheCallerEndsIt) {
  intf.SetDoEndDoc(false);
  TFakePages pages(2, 100, 100);
  intf.RenderDocument(pages);
  // No handler is installed by the test here: leaving the document open is enough to hold the
  // rendering back until EndDoc.
  EXPECT_TRUE(engine.renderingThreads.empty());
  engine.EndDoc();
  EXPECT_EQ(engine.renderingThreads.size(), 2u);
  EXPECT_TRUE(RenderedHere());
}

TEST_F(ExportInterface, PageVariablesCountTheWholeDocumentAsAtEndDoc) {
  struct TCase {
    bool eachPage;
    bool watched;
    std::vector<std::string> texts;
  };
  const std::vector<std::string> whole = {"Text content '1 of 3' @20,30", "Text content '2 of 3' @20,30",
                                          "Text content '3 of 3' @20,30"};
  // Processing after each page counts the pages opened so far.
  const std::vector<std::string> sofar = {"Text content '1 of 1' @20,30", "Text content '2 of 2' @20,30",
                                          "Text content '3 of 3' @20,30"};
  // All four combinations of the two settings. With {false, false} page 1 can be written before
  // page 3 is drawn and must still read "1 of 3", so the total cannot be a count of the pages
  // opened so far.
  for (const TCase& c : {TCase{false, false, whole}, TCase{false, true, whole}, TCase{true, false, sofar},
                         TCase{true, true, sofar}}) {
    SCOPED_TRACE(std::to_string(c.eachPage) + std::to_string(c.watched));
    engine.log.clear();
    engine.renderingThreads.clear();
    engine.Preferences().SetProcessAfterEachPage(c.eachPage);
    // An empty handler is enough to count as watching; nullptr takes it off again for the next
    // case.
    engine.OnAfterEndPage = c.watched ? TNotifyEvent([](platform::TObject*) {}) : nullptr;
    TFakePages pages(3, 100, 100);
    pages.text = u"<%Pg#%> of <%PgCnt%>";
    intf.RenderDocument(pages);
    EXPECT_EQ(Texts(), c.texts);
    EXPECT_EQ(RenderedHere(), c.watched);
  }
}

// The two roads are rendering on a page thread and, with a handler watching, rendering on the
// caller's thread at EndDoc. Abandoning at page 3 of 5 ends both as cancelled, without an
// exception.
TEST_F(ExportInterface, AnAbandonedDocumentLeavesNoOutputOnEitherRoad) {
  for (const TSpyEngine::TOutput output : {TSpyEngine::SingleFile, TSpyEngine::FilePerPage}) {
    for (const bool watched : {false, true}) {
      SCOPED_TRACE(std::to_string(output) + std::to_string(watched));
      // A new folder for each pass, so that anything found in it comes from this export. It is
      // declared before the engine and therefore outlives it.
      const TTempFolder out;
      TThreadSpyEngine abandoned(output);
      abandoned.SetFileName(out.File("out"));
      if (watched) abandoned.OnAfterEndPage = [](platform::TObject*) {};
      intf.SetEngine(&abandoned);
      TFakePages pages(5, 100, 100);
      // Set from this thread while the page thread may be rendering.
      pages.beforeDrawing = [&abandoned](Integer PageNo) {
        if (PageNo == 3) abandoned.SetAbortCreation(true);
      };
      intf.RenderDocument(pages);
      EXPECT_EQ(abandoned.EngineStatus(), esCancelled);
      EXPECT_FALSE(abandoned.IsDocumentStarted());
      EXPECT_FALSE(intf.DocStarted());
      EXPECT_TRUE(std::filesystem::is_empty(out.Path()));
      intf.SetEngine(nullptr);
    }
  }
}

TEST_F(ExportInterface, FailuresOnEitherThreadEndTheExportAsOnePageAfterTheOtherDoes) {
  // The writer fails on page 2 (on the page thread): the document fails and leaves no file.
  for (const TSpyEngine::TOutput output : {TSpyEngine::SingleFile, TSpyEngine::FilePerPage}) {
    const TTempFolder out;
    TThreadSpyEngine failing(output);
    failing.SetFileName(out.File("out"));
    failing.processMetafiles = true;
    failing.failOnText = "Page 2";
    intf.SetEngine(&failing);
    TFakePages pages(4, 100, 100);
    // The writer's exception arises on the page thread but has to reach the caller of
    // RenderDocument with its type intact.
    EXPECT_THROW(intf.RenderDocument(pages), platform::EWriteError);
    EXPECT_EQ(failing.EngineStatus(), esError);
    EXPECT_FALSE(intf.DocStarted());
    EXPECT_TRUE(std::filesystem::is_empty(out.Path()));
    intf.SetEngine(nullptr);
  }
  // The drawing of page 3 fails (on this thread): pages 1 and 2 are done and page 3 is open, as
  // when each page is played before the next is drawn; the document stays open for the caller.
  intf.SetEngine(&engine);
  TFakePages pages(4, 100, 100);
  pages.beforeDrawing = [](Integer PageNo) {
    if (PageNo == 3) throw platform::EWriteError("the page cannot be drawn");
  };
  EXPECT_THROW(intf.RenderDocument(pages), platform::EWriteError);
  EXPECT_TRUE(engine.IsDocumentStarted());
  EXPECT_TRUE(intf.DocStarted());
  // Page 3 counts because it was opened before its drawing was asked for.
  EXPECT_EQ(engine.PageCount(), 3);
  engine.EndDoc();
  // The two finished pages survive the failure. Page 3 is written without text, yet the document
  // ends with "pages=3".
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Text content 'Page 1' @20,30", "Text content 'Page 2' @20,30"}));
  EXPECT_EQ(Written().back(), "FinishDocument pages=3");
}

}  // namespace
}  // namespace ox_test
