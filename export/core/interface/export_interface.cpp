#include "export/core/interface/export_interface.h"

#include <algorithm>

#include "export/core/support/screen_values.h"
#include "pageeditor/page_handler_watch.h"

namespace ox {
namespace {

// The editor's page on the engine: its orientation and size (the engine's paper of that size,
// to the pixel, when it has one), so that the pages played into the engine are sheets of the
// size they were drawn on. The engine's own page comes back when the scope ends; an editor
// without a page size leaves it as it is.
class TEditorPageOnEngine {
 public:
  TEditorPageOnEngine(ToxPageSettings& page, const IoxNimbaraPages& editor) : page_(page) {
    saved_.Assign(page);
    const Integer width = editor.PageWidth100Pix(), height = editor.PageHeight100Pix();
    if (width <= 0 || height <= 0) return;
    const TPrinterOrientation orientation = editor.Orientation();
    const double pixelsPerInch = ScreenPixelsPerInch;
    page.SetOrientation(orientation);
    page.SetPaperSize(PaperSizeOf(width / pixelsPerInch, height / pixelsPerInch, orientation, 1 / pixelsPerInch));
    if (page.PaperSize() != ToxPaperSize::Custom) return;
    page.SetWidth(width / page.NativeFactor());
    page.SetHeight(height / page.NativeFactor());
  }
  ~TEditorPageOnEngine() { page_.Assign(saved_); }
  TEditorPageOnEngine(const TEditorPageOnEngine&) = delete;
  TEditorPageOnEngine& operator=(const TEditorPageOnEngine&) = delete;

 private:
  ToxPageSettings& page_;
  ToxPageSettings saved_;
};

}  // namespace

ToxExportInterface::ToxExportInterface(platform::TComponent* AOwner) : ToxBaseComponent(AOwner) {}

ToxExportInterface::~ToxExportInterface() {
  ReleaseAfterEndDoc();
  if (engine_) engine_->RemoveFreeNotification(this);
}

void ToxExportInterface::SetEngine(ToxCustomDocumentEngine* value) {
  if (value == engine_) return;
  ReleaseAfterEndDoc();
  if (engine_) engine_->RemoveFreeNotification(this);
  engine_ = value;
  if (engine_) engine_->FreeNotification(this);
}

void ToxExportInterface::SetDoEndDoc(bool value) {
  doEndDoc_ = value;
  if (value || !engine_ || watchingEndDoc_) return;
  afterEndDoc_ = engine_->OnAfterEndDoc;
  engine_->OnAfterEndDoc = [self = this](platform::TObject* Sender) { self->EngineAfterEndDoc(Sender); };
  watchingEndDoc_ = true;
}

void ToxExportInterface::EngineAfterEndDoc(platform::TObject* Sender) {
  // The handler given back first: this call runs inside the engine's slot it replaces.
  TNotifyEvent kept = std::move(afterEndDoc_);
  afterEndDoc_ = nullptr;
  watchingEndDoc_ = false;
  docStarted_ = false;
  engine_->OnAfterEndDoc = kept;
  if (kept) kept(Sender);
}

void ToxExportInterface::ReleaseAfterEndDoc() {
  if (!watchingEndDoc_) return;
  if (engine_) engine_->OnAfterEndDoc = std::move(afterEndDoc_);
  afterEndDoc_ = nullptr;
  watchingEndDoc_ = false;
}

void ToxExportInterface::Notification(platform::TComponent* component, platform::TOperation operation) {
  ToxBaseComponent::Notification(component, operation);
  if (operation == platform::opRemove && component == engine_) {
    // The engine is going: its handler slot goes with it.
    afterEndDoc_ = nullptr;
    watchingEndDoc_ = false;
    engine_ = nullptr;
  }
}

IoxDocumentEngine& ToxExportInterface::RequireEngine() const {
  if (!engine_) throw ENoExportEngine();
  return *engine_;
}

void ToxExportInterface::BeginExport() {
  IoxDocumentEngine& engine = RequireEngine();
  if (doBeginDoc_ && !docStarted_)
    engine.BeginDoc();
  else if (docStarted_)
    engine.NewPage();
  docStarted_ = true;
}

void ToxExportInterface::EndExport() {
  IoxDocumentEngine& engine = RequireEngine();
  // Without DoEndDoc the document stays open for the next run to append to; the caller's
  // EndDoc closes it (EngineAfterEndDoc).
  if (!doEndDoc_) return;
  engine.EndDoc();
  docStarted_ = false;
}

ToxNimbaraInterface::~ToxNimbaraInterface() = default;

void ToxNimbaraInterface::RenderDocument(IoxNimbaraPages& ANimbaraEdit) {
  IoxDocumentEngine& engine = RequireEngine();
  ToxCustomDocumentEngine& component = *Engine();
  const ToxUnitType unit = component.MeasurementUnit();
  component.SetMeasurementUnit(muPixels);
  const TEditorPageOnEngine editorPage(component.Page(), ANimbaraEdit);
  try {
    const Integer width = ANimbaraEdit.PageWidth100Pix(), height = ANimbaraEdit.PageHeight100Pix();
    // Pages go ahead only in a document this call makes whole: one begun before may have pages
    // the caller drew, one left open may get more drawing before it ends.
    const bool wholeDocument = DoBeginDoc() && !DocStarted() && DoEndDoc();
    BeginExport();
    if (component.EngineStatus() != esStarted) {
      // A cancelled setup dialog, or no document to add to: nothing more to do.
      SetDocStarted(false);
      component.SetMeasurementUnit(unit);
      return;
    }
    if (wholeDocument && component.CanRenderPagesAhead() && !ANimbaraEdit.DrawingRunsHandlers()) {
      PlayPagesBesideDrawing(ANimbaraEdit, width, height);
    } else {
      const Integer pages = ANimbaraEdit.PageCount();
      for (Integer pageNo = 1; pageNo <= pages; ++pageNo) {
        if (pageNo > 1) engine.NewPage();
        const std::unique_ptr<platform::TMetafile> page = DrawPageMetafile(ANimbaraEdit, pageNo, width, height);
        engine.PlayMetafile(*page);
      }
    }
    EndExport();
  } catch (...) {
    // A failure that closed the engine's document closes this one too.
    if (!component.IsDocumentStarted()) SetDocStarted(false);
    component.SetMeasurementUnit(unit);
    throw;
  }
  component.SetMeasurementUnit(unit);
}

void ToxNimbaraInterface::PlayPagesBesideDrawing(IoxNimbaraPages& ANimbaraEdit, Integer Width, Integer Height) {
  IoxDocumentEngine& engine = RequireEngine();
  ToxCustomDocumentEngine& component = *Engine();
  const Integer pages = ANimbaraEdit.PageCount();
  // EndDoc would render every page of the whole document: as many as this call opens.
  const Integer pageTotal = std::max<Integer>(pages, 1);
  if (!pageThread_) pageThread_ = std::make_unique<ToxSerialWorker>();
  ToxSerialWorker& thread = *pageThread_;
  // The page the thread plays; freed only once the thread is done with it.
  std::unique_ptr<platform::TMetafile> playing;
  // A handler of the application that the editor runs while drawing a page may call the engine
  // (a link annotation where a link is drawn): it runs once the thread is done with the page
  // before, so that it finds the engine idle and the page being drawn its current one, as it
  // does when the pages go one after the other. What the thread threw leaves the drawing.
  const nmb::TNMBPageHandlerWatch handlers([&thread] { thread.Wait(); });
  try {
    for (Integer pageNo = 1; pageNo <= pages; ++pageNo) {
      std::unique_ptr<platform::TMetafile> page = DrawPageMetafile(ANimbaraEdit, pageNo, Width, Height);
      thread.Wait();
      // A document the engine ended (abandoned, or failed in a way it reports itself) takes
      // no more pages.
      if (!component.IsDocumentStarted()) break;
      playing = std::move(page);
      // The next page is opened here as well, as it is before that page is drawn one page after
      // the other: a drawing that fails leaves the engine with the same pages.
      thread.Start([&engine, &component, metafile = playing.get(), last = pageNo == pages, pageTotal] {
        engine.PlayMetafile(*metafile);
        component.RenderPageNow(pageTotal);
        if (!last) engine.NewPage();
      });
    }
    thread.Wait();
  } catch (...) {
    // The engine is this thread's again only once the page thread is done with it; a failure
    // there ended the document already, and what stopped this loop is reported.
    try {
      thread.Wait();
    } catch (...) {
    }
    throw;
  }
}

std::unique_ptr<platform::TMetafile> ToxNimbaraInterface::DrawPageMetafile(IoxNimbaraPages& ANimbaraEdit, Integer PageNo,
                                                                           Integer Width, Integer Height) {
  auto metafile = std::make_unique<platform::TMetafile>();
  metafile->SetSize(Width, Height);
  ANimbaraEdit.SetCanUpdate(false);
  ANimbaraEdit.SetUseDrawHyperlinksEvent(true);
  try {
    ANimbaraEdit.DrawMetafile(PageNo, metafile.get(), true, true, false);
  } catch (...) {
    ANimbaraEdit.SetCanUpdate(true);
    throw;
  }
  ANimbaraEdit.SetCanUpdate(true);
  return metafile;
}

}  // namespace ox
