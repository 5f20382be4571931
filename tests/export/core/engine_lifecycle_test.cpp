// A document from BeginDoc to EndDoc through an engine that records every writer hook and
// event: the order of events, hooks and bands in both rendering modes, output files, opening
// the result, aborted and failed documents.
#include <gtest/gtest.h>

#include "export/core/support/doc_utils.h"
#include "platform/rtl/streams.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

using Log = std::vector<std::string>;

// Runs whole documents through TSpyEngine and compares its log, its status, the files in a
// temporary folder and the list from OpenedFiles() with what the scenario calls for. DrawTwoPages
// opens, draws and closes a document in one go, so an engine has to be configured before it is
// called. By default pages are kept until EndDoc and then rendered in order; with
// ProcessAfterEachPage a page is rendered by the NewPage that closes it and the last one by
// EndDoc. Several tests set OutputToUserStream and look at the engine alone. The later tests check
// what failed and abandoned documents leave behind.
class EngineLifecycle : public ::testing::Test {
 protected:
  // The list is reached through a free function and outlives a single test, so entries from an
  // earlier test must be cleared or the checks on opened files would see them.
  void SetUp() override { OpenedFiles().clear(); }

  // Two pages: a header line, a page-number text on page 1, a red rectangle and a text on
  // page 2.
  void DrawTwoPages(TSpyEngine& engine) {
    engine.BeginDoc();
    // What is drawn between BeginHeader and EndHeader belongs to the header band, and the logs
    // show the line on both pages although it is drawn once.
    engine.BeginHeader();
    AddLine(engine, 10, 20, 300, 20);
    engine.EndHeader();
    // The tags are filled in when the page is rendered, not here, so the count depends on the
    // mode: "Page 1 of 2" at EndDoc, "Page 1 of 1" when pages are processed one by one.
    AddText(engine, u"Page <%Pg#%> of <%PgCnt%>", 100, 200);
    engine.NewPage();
    AddFilledRectangle(engine, 50, 60, 150, 160, platform::clRed);
    AddText(engine, u"second", 100, 300);
    engine.EndDoc();
  }

  TTempFolder folder;
};

TEST_F(EngineLifecycle, TwoPagesAreRenderedAtEndDocInOrder) {
  TSpyEngine engine;
  // Adds the On... events to the log; without this call it holds the writer hooks alone.
  engine.LogEvents();
  engine.SetFileName(folder.File("report.SPY"));
  DrawTwoPages(engine);

  // Both canvases are processed before the first page starts, and the page count is already final
  // by then. The size 794x1123 matches A4 at 96 pixels per inch: 210 / 25.4 * 96 = 793.7 and 297 /
  // 25.4 * 96 = 1122.5, rounded up.
  const Log expected = {
      "OnBeforeBeginDoc",
      "StartDocument",
      "OnAfterBeginDoc",
      "ProcessMetafile 794x1123 at 0,0",  // page 1's canvas, at NewPage
      "ProcessMetafile 794x1123 at 0,0",  // page 2's canvas, at EndDoc
      "OnBeforeBeginPage 1",
      "StartPage 1",
      "OnAfterBeginPage 1",
      "Line header 10,20 300,20 pen=1/000000",
      "Text content 'Page 1 of 2' @100,200",
      "OnBeforeEndPage 1",
      "FinishPage 1",
      "OnAfterEndPage 1",
      "OnBeforeBeginPage 2",
      "StartPage 2",
      "OnAfterBeginPage 2",
      "Line header 10,20 300,20 pen=1/000000",
      "Rectangle content 50,60 150,160 brush=0000FF",
      "Text content 'second' @100,300",
      "OnBeforeEndPage 2",
      "FinishPage 2",
      "OnAfterEndPage 2",
      "OnBeforeEndDoc",
      "FinishDocument pages=2",
      "OnAfterEndDoc",
  };
  EXPECT_EQ(engine.log, expected);
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  EXPECT_FALSE(engine.IsDocumentStarted());
  // EndDoc drops the pages and the canvas, so after it the status is what still tells how the
  // document ended.
  EXPECT_EQ(engine.PageCount(), 0);
  EXPECT_EQ(engine.Canvas(), nullptr);

  // The name's own extension, typed in capitals, names the file as typed.
  EXPECT_EQ(folder.Files(), Log{"report.SPY"});
  EXPECT_EQ(platform::ReadFileBytes(folder.File("report.SPY")),
            "Line header 10,20 300,20 pen=1/000000\nText content 'Page 1 of 2' @100,200\nFinishPage 1\n"
            "Line header 10,20 300,20 pen=1/000000\nRectangle content 50,60 150,160 brush=0000FF\n"
            "Text content 'second' @100,300\nFinishPage 2\nFinishDocument pages=2\n");
  // No preference was set here, so opening the finished file is the default; tests that do not
  // want it switch OpenAfterCreate off.
  EXPECT_EQ(OpenedFiles(), Log{folder.File("report.SPY")});
}

// The engine's own extension in any case is kept as typed, for a file a page too; a name
// without it gets the engine's own. The engine tells the document's (first) file as written.
TEST_F(EngineLifecycle, TheNamesExtensionIsKeptAsTypedAndOtherwiseTheEnginesOwn) {
  struct Case {
    TSpyEngine::TOutput output;
    const char* name;
    Log files;
  };
  // Just the last extension counts, so "c.spy.SPY" is kept whole. With a file per page the number
  // goes in front of a recognised extension, d + 1 + .SPY, while "e.spx" is all name and gives
  // "e.spx1.spy".
  const Case cases[] = {
      {TSpyEngine::SingleFile, "a.Spy", {"a.Spy"}},
      {TSpyEngine::SingleFile, "b", {"b.spy"}},
      {TSpyEngine::SingleFile, "c.spy.SPY", {"c.spy.SPY"}},
      {TSpyEngine::FilePerPage, "d.SPY", {"d1.SPY", "d2.SPY"}},
      {TSpyEngine::FilePerPage, "e.spx", {"e.spx1.spy", "e.spx2.spy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for the case, so that Files() lists nothing from the cases before it.
    TTempFolder names;
    TSpyEngine engine(c.output);
    engine.Preferences().SetOpenAfterCreate(false);
    engine.SetFileName(names.File(c.name));
    // The written name is empty until a document has been made; the name the user set does not
    // show up here.
    EXPECT_EQ(engine.WrittenDocumentFileName(), "");
    DrawTwoPages(engine);
    EXPECT_EQ(names.Files(), c.files);
    EXPECT_EQ(engine.WrittenDocumentFileName(), names.File(c.files.front()));
  }
}

// Side files (a picture beside a page) made before the document's own file are not what the
// user chose: the first page's file is opened.
TEST_F(EngineLifecycle, OpeningAfterCreationOpensTheDocumentNotASideFile) {
  TSpyEngine engine(TSpyEngine::FilePerPage);
  engine.sideFilePerPage = true;
  engine.SetFileName(folder.File("pages.spy"));
  DrawTwoPages(engine);
  EXPECT_EQ(folder.Files(), (Log{"pages1.spy", "pages2.spy", "pages_side1.dat", "pages_side2.dat"}));
  // The side file of page 1 must not be taken for the document, and page 2 is not opened either.
  EXPECT_EQ(OpenedFiles(), Log{folder.File("pages1.spy")});
}

TEST_F(EngineLifecycle, ProcessingAfterEachPageRendersEveryPageAtTheNewPageThatClosesIt) {
  TSpyEngine engine;
  engine.LogEvents();
  engine.Preferences().SetProcessAfterEachPage(true);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.SetFileName(folder.File("report"));
  DrawTwoPages(engine);

  // In this mode OnBeforeBeginPage comes before the canvas is processed, the reverse of rendering
  // at EndDoc. Page 2 does not exist yet when page 1 is written, which is why the text says "1 of
  // 1".
  const Log expected = {
      "OnBeforeBeginDoc",
      "StartDocument",
      "OnAfterBeginDoc",
      "OnBeforeBeginPage 1",  // inside NewPage
      "ProcessMetafile 794x1123 at 0,0",
      "StartPage 1",
      "OnAfterBeginPage 1",
      "Line header 10,20 300,20 pen=1/000000",
      "Text content 'Page 1 of 1' @100,200",  // the page count so far
      "OnBeforeEndPage 1",
      "FinishPage 1",
      "OnAfterEndPage 1",
      "OnBeforeBeginPage 2",  // inside EndDoc
      "ProcessMetafile 794x1123 at 0,0",
      "StartPage 2",
      "OnAfterBeginPage 2",
      "Line header 10,20 300,20 pen=1/000000",
      "Rectangle content 50,60 150,160 brush=0000FF",
      "Text content 'second' @100,300",
      "OnBeforeEndPage 2",
      "FinishPage 2",
      "OnAfterEndPage 2",
      "OnBeforeEndDoc",
      "FinishDocument pages=2",
      "OnAfterEndDoc",
  };
  EXPECT_EQ(engine.log, expected);
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  EXPECT_EQ(folder.Files(), Log{"report.spy"});
  EXPECT_TRUE(OpenedFiles().empty());
}

TEST_F(EngineLifecycle, FilePerPageEnginesNameTheirFilesByPageAndAsk) {
  TSpyEngine engine(TSpyEngine::FilePerPage);
  engine.SetFileName(folder.File("page.txt"));  // another extension stays part of the name
  // The handler gets the name with its page number but without the extension, so "page.txt2"
  // becomes "page.txt2-two" and ".spy" is added afterwards.
  engine.OnNeedFileName = [](platform::TObject*, std::string& name, Integer pageNo) {
    if (pageNo == 2) name += "-two";
  };
  DrawTwoPages(engine);
  EXPECT_EQ(folder.Files(), (Log{"page.txt1.spy", "page.txt2-two.spy"}));
  // A page's file holds its own lines, with no FinishDocument line at the end as in the single
  // file.
  EXPECT_EQ(platform::ReadFileBytes(folder.File("page.txt2-two.spy")),
            "Line header 10,20 300,20 pen=1/000000\nRectangle content 50,60 150,160 brush=0000FF\n"
            "Text content 'second' @100,300\nFinishPage 2\n");
  EXPECT_EQ(OpenedFiles(), Log{folder.File("page.txt1.spy")});  // the first file only
}

TEST_F(EngineLifecycle, CanvasDrawingReachesTheMetafileOfItsPage) {
  TSpyEngine engine;
  engine.Preferences().SetOutputToUserStream(true);
  engine.BeginDoc();
  ASSERT_NE(engine.Canvas(), nullptr);
  // Drawn on the canvas directly and not through the engine's calls, so it reaches the writer as
  // metafile records.
  engine.Canvas()->Rectangle(10, 10, 200, 100);
  engine.NewPage();
  engine.EndDoc();
  // There is one metafile for each page, including page 2, on which nothing was drawn.
  ASSERT_EQ(engine.metafileRecords.size(), 2u);
  EXPECT_GT(engine.metafileRecords[0], engine.metafileRecords[1]);  // page 2 holds header and EOF only
  EXPECT_EQ(engine.metafileRecords[1], 2u);
}

TEST_F(EngineLifecycle, AnEmptyDocumentHasOnePageAndASecondBeginDocChangesNothing) {
  TSpyEngine engine;
  engine.Preferences().SetOutputToUserStream(true);
  engine.BeginDoc();
  // Clears the hooks of the first BeginDoc, so that whatever the second one does would stand alone
  // in the log.
  engine.log.clear();
  engine.LogEvents();
  engine.BeginDoc();
  EXPECT_TRUE(engine.log.empty());
  EXPECT_EQ(engine.EngineStatus(), esStarted);
  engine.EndDoc();
  // A document without a drawing call still goes through the full cycle for its single page.
  EXPECT_EQ(engine.log, (Log{"ProcessMetafile 794x1123 at 0,0", "OnBeforeBeginPage 1", "StartPage 1",
                             "OnAfterBeginPage 1", "OnBeforeEndPage 1", "FinishPage 1", "OnAfterEndPage 1",
                             "OnBeforeEndDoc", "FinishDocument pages=1", "OnAfterEndDoc"}));
  engine.log.clear();
  // Neither call reaches a hook or an event once the document is closed.
  engine.NewPage();
  engine.EndDoc();
  EXPECT_TRUE(engine.log.empty());  // outside a document
}

TEST_F(EngineLifecycle, ACancelledSetupDialogOpensNoDocument) {
  TSpyEngine engine;
  engine.LogEvents();
  engine.Preferences().SetShowSetupDialog(true);
  // The dialog comes after OnBeforeBeginDoc and before StartDocument, so a cancelled one leaves
  // the writer untouched and there is no output to remove.
  engine.dialogResult = platform::mrCancel;
  engine.BeginDoc();
  EXPECT_EQ(engine.log, (Log{"OnBeforeBeginDoc", "ExecuteSetupDialog"}));
  EXPECT_EQ(engine.EngineStatus(), esCancelled);
  EXPECT_FALSE(engine.IsDocumentStarted());
}

TEST_F(EngineLifecycle, FileNameAndUserStreamStayWhileADocumentIsOpen) {
  TSpyEngine engine;
  engine.SetFileName(folder.File("first"));
  platform::TStringStream before, during;
  engine.SetUserStream(&before);
  engine.BeginDoc();
  // Both setters are ignored while the document is open: the file is still called "first.spy" at
  // the end and the stream is still the one set before BeginDoc.
  engine.SetFileName(folder.File("second"));
  engine.SetUserStream(&during);
  EXPECT_EQ(engine.FileName(), folder.File("first"));
  EXPECT_EQ(engine.UserStream(), &before);
  engine.EndDoc();
  EXPECT_EQ(folder.Files(), Log{"first.spy"});
  // After EndDoc a new name is accepted again, and FileName() returns it as given, with no
  // extension taken off or added.
  engine.SetFileName(folder.File("a.pdf.bak"));
  EXPECT_EQ(engine.FileName(), folder.File("a.pdf.bak"));
}

// Pages to export that select no page of the document: an error names the range, no file is
// left behind and the document does not end finished; without a handler the error is raised.
TEST_F(EngineLifecycle, PagesToRenderThatSelectNoPageEndInAnErrorAndNoFile) {
  // The three inputs fail in different ways: a page beyond the document's two, a list without
  // entries and text that is no number. They must end in the same error.
  for (const std::string pages : {"9", ",", "abc"}) {
    for (const bool handler : {true, false}) {
      TSpyEngine engine;
      engine.SetFileName(folder.File("none"));
      engine.SetPagesToRender(pages);
      std::vector<std::string> errors;
      // With a handler the error goes there and DrawTwoPages returns normally. Without one it is
      // thrown and lands in the catch below.
      if (handler)
        engine.OnErrorMessage = [&](platform::TObject*, const platform::Exception& e) { errors.push_back(e.Message()); };
      try {
        DrawTwoPages(engine);
        // Reached when nothing was thrown, which is right only if a handler took the error.
        EXPECT_TRUE(handler) << pages;
      } catch (const platform::Exception& e) {
        errors.push_back(e.Message());
      }
      // Exactly one message: an error that was both handed to the handler and thrown would be
      // counted twice.
      ASSERT_EQ(errors.size(), 1u) << pages;
      EXPECT_EQ(errors[0], "The pages to export (\"" + pages + "\") select none of the document's 2 pages");
      EXPECT_EQ(engine.EngineStatus(), esError) << pages;
      EXPECT_FALSE(engine.IsDocumentStarted());
      EXPECT_EQ(folder.Files(), Log{}) << pages;
    }
  }
}

TEST_F(EngineLifecycle, PagesToRenderSkipsPagesButFreesTheirItems) {
  TSpyEngine engine;
  engine.Preferences().SetOutputToUserStream(true);
  engine.SetPagesToRender("2");
  DrawTwoPages(engine);
  // The canvas of page 1 is still processed, but no StartPage follows for it. FinishDocument
  // reports the document's two pages, not the one that was written.
  EXPECT_EQ(engine.log, (Log{"StartDocument", "ProcessMetafile 794x1123 at 0,0", "ProcessMetafile 794x1123 at 0,0",
                             "StartPage 2", "Line header 10,20 300,20 pen=1/000000",
                             "Rectangle content 50,60 150,160 brush=0000FF", "Text content 'second' @100,300",
                             "FinishPage 2", "FinishDocument pages=2"}));
}

TEST_F(EngineLifecycle, AnEngineThatRepeatsTheHeaderGetsItOnPageOneOnly) {
  TSpyEngine engine;
  engine.Preferences().SetOutputToUserStream(true);
  // With this capability the engine passes the header on once instead of once a page, so the line
  // is logged a single time where the same drawing otherwise logs two.
  engine.SetCapability(ckHeader);
  DrawTwoPages(engine);
  EXPECT_EQ(std::count(engine.log.begin(), engine.log.end(), "Line header 10,20 300,20 pen=1/000000"), 1);
}

TEST_F(EngineLifecycle, TheDrawingStateIsBackAfterEndDoc) {
  TSpyEngine engine;
  engine.Preferences().SetOutputToUserStream(true);
  engine.Font().SetName("Liberation Serif");
  engine.Pen().SetWidth(3);
  // The state from before this call is the one that returns. The font, the pen and the margin
  // changed below last until EndDoc, so the next document does not inherit them.
  engine.BeginDoc();
  engine.Font().SetName("Liberation Mono");
  engine.Pen().SetWidth(7);
  engine.Page().SetLeftMargin(2);
  engine.EndDoc();
  EXPECT_EQ(engine.Font().Name(), "Liberation Serif");
  EXPECT_EQ(engine.Pen().Width(), 3);
  EXPECT_EQ(engine.Page().LeftMargin(), 0);
}

// ---- output that cannot be written ----

TEST_F(EngineLifecycle, AnUnwritableFolderFailsTheDocumentAtBeginDoc) {
  // A plain file stands where the path needs a folder, so creating anything below it fails
  // whatever rights the user running the test has.
  platform::WriteFileReplacing(folder.File("not-a-folder"), "x");
  TSpyEngine engine;
  engine.LogEvents();
  engine.SetFileName(folder.File("not-a-folder") + "/report");
  try {
    engine.BeginDoc();
    // Reached only if BeginDoc returned without an exception.
    FAIL() << "no error";
  } catch (const EFileCreateError& error) {
    EXPECT_EQ(error.Message(), "File could not be created!\r\n\r\nPossible cause: It could be in use by some other application");
  }
  EXPECT_EQ(engine.EngineStatus(), esError);
  EXPECT_FALSE(engine.IsDocumentStarted());
  // The failure arises while the writer starts, so OnAfterBeginDoc is not raised for a document
  // that never opened.
  EXPECT_EQ(engine.log, (Log{"OnBeforeBeginDoc", "StartDocument"}));
  EXPECT_EQ(folder.Files(), Log{"not-a-folder"});
  EXPECT_TRUE(OpenedFiles().empty());
}

TEST_F(EngineLifecycle, AFileThatCannotBeCreatedLaterRemovesTheFilesMadeBefore) {
  platform::WriteFileReplacing(folder.File("not-a-folder"), "x");
  // Both modes must end alike, although page 1 is already on disk when page 2 fails in one of them
  // and not in the other.
  for (const bool eachPage : {false, true}) {
    TSpyEngine engine(TSpyEngine::FilePerPage);
    engine.Preferences().SetProcessAfterEachPage(eachPage);
    engine.SetFileName(folder.File("page"));
    // Replaces the whole path for page 2 and leaves page 1 alone, so the first file can be made
    // and the second cannot.
    engine.OnNeedFileName = [&](platform::TObject*, std::string& name, Integer pageNo) {
      if (pageNo == 2) name = folder.File("not-a-folder") + "/page";
    };
    engine.BeginDoc();
    engine.Font().SetName("Liberation Mono");
    engine.NewPage();
    // Page 1 is written as it ends only when each page is processed at once.
    EXPECT_EQ(folder.Files(), (eachPage ? Log{"not-a-folder", "page1.spy"} : Log{"not-a-folder"})) << eachPage;
    // Page 2 is written by EndDoc in either mode, so the error comes from here and not from
    // NewPage.
    EXPECT_THROW(engine.EndDoc(), EFileCreateError);
    EXPECT_EQ(engine.EngineStatus(), esError);
    EXPECT_FALSE(engine.IsDocumentStarted());
    EXPECT_EQ(folder.Files(), Log{"not-a-folder"}) << eachPage;
    // The drawing state is restored after a failure too, just as after a document that finished.
    EXPECT_NE(engine.Font().Name(), "Liberation Mono");
    EXPECT_TRUE(OpenedFiles().empty());
    // The engine takes the next document.
    engine.OnNeedFileName = nullptr;
    engine.BeginDoc();
    engine.EndDoc();
    EXPECT_EQ(engine.EngineStatus(), esFinished);
    EXPECT_EQ(folder.Files(), (Log{"not-a-folder", "page1.spy"}));
    // The folder serves both rounds, so the file of this successful document must go before the
    // next round checks the folder. The list of opened files is cleared for the same reason.
    std::filesystem::remove(folder.File("page1.spy"));
    OpenedFiles().clear();
  }
}

TEST_F(EngineLifecycle, AWriterFailureEndsTheDocumentAndRemovesItsOutput) {
  TSpyEngine engine;
  engine.SetFileName(folder.File("report"));
  // Makes the writer fail at the text of page 2, when page 1 has already gone into the same file.
  // The whole file is removed, not just the unfinished part.
  engine.failOnText = "second";
  EXPECT_THROW(DrawTwoPages(engine), platform::EWriteError);
  EXPECT_EQ(engine.EngineStatus(), esError);
  EXPECT_FALSE(engine.IsDocumentStarted());
  EXPECT_TRUE(folder.Files().empty());
  EXPECT_TRUE(OpenedFiles().empty());
}

// ---- abandoned documents ----

TEST_F(EngineLifecycle, AbortCreationStopsWritingRemovesTheOutputAndReportsCancelled) {
  for (const bool eachPage : {false, true}) {
    TSpyEngine engine(TSpyEngine::FilePerPage);
    engine.LogEvents();
    engine.Preferences().SetProcessAfterEachPage(eachPage);
    engine.SetFileName(folder.File("page"));
    engine.BeginDoc();
    AddText(engine, u"one", 10, 10);
    engine.NewPage();
    AddText(engine, u"two", 10, 10);
    // This proves that there is something to remove in one mode and nothing yet in the other,
    // before the document is abandoned.
    EXPECT_EQ(folder.Files(), eachPage ? Log{"page1.spy"} : Log{}) << eachPage;
    engine.log.clear();
    // Setting the flag does not end anything by itself; the next NewPage or EndDoc acts on it.
    engine.SetAbortCreation(true);
    engine.NewPage();

    // No page is rendered any more; the writer only closes its output.
    EXPECT_EQ(engine.log, Log{"FinishDocument pages=2"}) << eachPage;
    EXPECT_EQ(engine.EngineStatus(), esCancelled);
    EXPECT_FALSE(engine.IsDocumentStarted());
    // The flag is reset with the document, so it does not cancel the next one. OpenAfterCreate, in
    // contrast, has been switched off and stays off until it is set again.
    EXPECT_FALSE(engine.AbortCreation());
    EXPECT_FALSE(engine.Preferences().OpenAfterCreate());
    EXPECT_TRUE(folder.Files().empty());
    EXPECT_TRUE(OpenedFiles().empty());
  }
}

TEST_F(EngineLifecycle, AbortCreationBeforeEndDocAbandonsTheDocumentToo) {
  TSpyEngine engine;
  engine.SetFileName(folder.File("report"));
  engine.BeginDoc();
  // A single-file engine creates its file in BeginDoc, so it exists before a page is rendered and
  // has to be deleted when the document is abandoned.
  EXPECT_EQ(folder.Files(), Log{"report.spy"});
  engine.SetAbortCreation(true);
  engine.EndDoc();
  EXPECT_EQ(engine.EngineStatus(), esCancelled);
  EXPECT_TRUE(folder.Files().empty());
  // No page was rendered on the way out, even though EndDoc is where the pages would normally be
  // written.
  EXPECT_EQ(std::count(engine.log.begin(), engine.log.end(), "StartPage 1"), 0);
}

}  // namespace
}  // namespace ox_test
