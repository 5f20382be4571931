// The export interface end to end: pages drawn into metafiles by a page source, played into a
// spy engine that logs every writer hook; units, cancelled dialogs, appending runs, failures.
#include "export/core/interface/export_interface.h"

#include "platform/graphics/canvas.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/rtl/codepage.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

using namespace ox;

// Pages of a fixed size, each drawn as a frame and the text "Page N" in 16-pixel Liberation Sans
// at (20, 30); logs what the interface asked of it.
class TFakePages : public IoxNimbaraPages {
 public:
  TFakePages(Integer pages, Integer width, Integer height) : pages_(pages), width_(width), height_(height) {}

  Integer PageCount() const override { return pages_; }
  Integer PageWidth100Pix() const override { return width_; }
  Integer PageHeight100Pix() const override { return height_; }
  TPrinterOrientation Orientation() const override { return width_ > height_ ? poLandscape : poPortrait; }
  void DrawMetafile(Integer PageNo, platform::TMetafile* PicturePage, bool PageNoVisible, bool ClipMargins,
                    bool Printing) override {
    log.push_back("DrawMetafile " + std::to_string(PageNo) + " " + std::to_string(PicturePage->Width()) + "x" +
                  std::to_string(PicturePage->Height()) + (PageNoVisible ? " number" : "") +
                  (ClipMargins ? " clip" : "") + (Printing ? " printing" : "") + (canUpdate_ ? " updating!" : ""));
    platform::TMetafileCanvas canvas(*PicturePage);
    canvas.Brush().SetStyle(platform::bsClear);
    canvas.Rectangle(0, 0, 10, 10);
    canvas.Font().SetName("Liberation Sans");
    canvas.Font().SetHeight(-16);
    canvas.TextOut(20, 30, u"Page " + platform::UTF8ToUTF16(std::to_string(PageNo)));
  }
  void SetCanUpdate(bool value) override { canUpdate_ = value; }
  void SetUseDrawHyperlinksEvent(bool value) override { hyperlinks = value; }

  std::vector<std::string> log;
  bool hyperlinks = false;

 private:
  Integer pages_, width_, height_;
  bool canUpdate_ = true;
};

class ExportInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.processMetafiles = true;
    engine.SetMeasurementUnit(muMM);
    engine.SetReferencePoint(rpPage);
    engine.SetFileName(folder.File("out"));
    intf.SetEngine(&engine);
  }
  // The writer's log without the page-border and event lines.
  std::vector<std::string> Written() const {
    std::vector<std::string> lines;
    for (const std::string& line : engine.log)
      if (line.rfind("Text", 0) == 0 || line.rfind("Rectangle", 0) == 0 || line.rfind("StartPage", 0) == 0 ||
          line.rfind("FinishDocument", 0) == 0 || line.rfind("StartDocument", 0) == 0)
        lines.push_back(line);
    return lines;
  }

  TTempFolder folder;
  TSpyEngine engine;
  ToxNimbaraInterface intf;
};

TEST_F(ExportInterface, EveryPageBecomesOnePageOfItems) {
  TFakePages pages(3, 500, 300);  // landscape: wider than high
  intf.RenderDocument(pages);
  EXPECT_EQ(Written(), (std::vector<std::string>{
                           "StartDocument", "StartPage 1", "Rectangle content 0,0 10,10 brush=000000",
                           "Text content 'Page 1' @20,30", "StartPage 2", "Rectangle content 0,0 10,10 brush=000000",
                           "Text content 'Page 2' @20,30", "StartPage 3", "Rectangle content 0,0 10,10 brush=000000",
                           "Text content 'Page 3' @20,30", "FinishDocument pages=3"}));
  EXPECT_EQ(pages.log, (std::vector<std::string>{"DrawMetafile 1 500x300 number clip", "DrawMetafile 2 500x300 number clip",
                                                 "DrawMetafile 3 500x300 number clip"}));
  EXPECT_TRUE(pages.hyperlinks);
  EXPECT_EQ(engine.MeasurementUnit(), muMM);
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  EXPECT_FALSE(intf.DocStarted());
  EXPECT_TRUE(engine.MetafileWarnings().Empty());
}

TEST_F(ExportInterface, NoPagesGiveOneEmptyPage) {
  TFakePages pages(0, 100, 100);
  intf.RenderDocument(pages);
  EXPECT_EQ(Written(), (std::vector<std::string>{"StartDocument", "StartPage 1", "FinishDocument pages=1"}));
}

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
  engine.OnAfterEndDoc = [&](platform::TObject*) { ++ownHandler; };
  intf.SetDoEndDoc(false);
  TFakePages first(2, 100, 100), second(1, 100, 100);
  intf.RenderDocument(first);
  EXPECT_TRUE(intf.DocStarted());
  intf.RenderDocument(second);  // starts on a new page of the open document
  EXPECT_EQ(engine.MeasurementUnit(), muMM);
  engine.EndDoc();
  EXPECT_FALSE(intf.DocStarted());
  EXPECT_EQ(ownHandler, 1);
  std::vector<std::string> texts;
  for (const std::string& line : Written())
    if (line.rfind("Text", 0) == 0 || line.rfind("Finish", 0) == 0) texts.push_back(line);
  EXPECT_EQ(texts, (std::vector<std::string>{"Text content 'Page 1' @20,30", "Text content 'Page 2' @20,30",
                                             "Text content 'Page 1' @20,30", "FinishDocument pages=3"}));
  // The engine has its own handler back.
  engine.BeginDoc();
  engine.EndDoc();
  EXPECT_EQ(ownHandler, 2);
}

TEST_F(ExportInterface, WithoutAnEngineAnExportIsAnError) {
  ToxNimbaraInterface alone;
  TFakePages pages(1, 100, 100);
  EXPECT_THROW(alone.RenderDocument(pages), ENoExportEngine);
  EXPECT_THROW(alone.BeginExport(), ENoExportEngine);
  EXPECT_TRUE(pages.log.empty());
}

TEST_F(ExportInterface, AFailureWhileEndingLeavesTheNextExportWorking) {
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
    ToxNimbaraInterface watching;
    watching.SetEngine(&engine);
    watching.SetDoEndDoc(false);
  }
  engine.BeginDoc();
  engine.EndDoc();
  EXPECT_EQ(ownHandler, 1);
}

}  // namespace
}  // namespace ox_test
