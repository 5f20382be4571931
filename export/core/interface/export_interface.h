// Feeds the pages of a paginated page-layout editor to one export engine.
//
// ToxExportInterface opens and closes the engine's document through IoxDocumentEngine;
// ToxNimbaraInterface adds RenderDocument, which draws every page of the editor into an
// enhanced metafile of the page's size and plays it into the engine.
//
// What holds:
// - The interface is either with no document open or with one open. With DoBeginDoc and
//   DoEndDoc set (the defaults) every RenderDocument is one whole engine document; with DoEndDoc
//   off, RenderDocument calls append their pages to one document (each later run starts on a
//   new page) until the caller ends the engine's document, which closes the interface's too.
// - RenderDocument gives the engine's pages the editor's page size and orientation (on the
//   engine's paper of that size where it has one), and gives the engine back its own page and
//   measurement unit however it ends (a cancelled setup dialog, an exception out of the
//   engine); an exception that closed the engine's document closes the interface's, so the
//   next export starts afresh.
// - The engine is not owned; its removal clears Engine, and an interface that goes away gives
//   the engine back its own OnAfterEndDoc handler.
#pragma once

#include <memory>

#include "export/core/engine/document_engine.h"
#include "export/core/interface/nimbara_pages.h"
#include "export/core/support/base_component.h"
#include "export/core/support/serial_worker.h"

namespace ox {

// "No export engine is set": an export was asked of an interface without an engine.
class ENoExportEngine : public platform::Exception {
 public:
  ENoExportEngine() : platform::Exception("No export engine is set") {}
};

class ToxExportInterface : public ToxBaseComponent {
 public:
  explicit ToxExportInterface(platform::TComponent* AOwner = nullptr);
  ~ToxExportInterface() override;

  ToxCustomDocumentEngine* Engine() const { return engine_; }
  void SetEngine(ToxCustomDocumentEngine* value);
  // Stored only.
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  // Start the engine's document when none is open.
  bool DoBeginDoc() const { return doBeginDoc_; }
  void SetDoBeginDoc(bool value) { doBeginDoc_ = value; }
  // End the engine's document after the pages. Off: the interface watches the engine's
  // OnAfterEndDoc (calling the handler it had) until the caller's EndDoc.
  bool DoEndDoc() const { return doEndDoc_; }
  void SetDoEndDoc(bool value);
  bool DocStarted() const { return docStarted_; }

  // BeginDoc when DoBeginDoc is set and no document is open; NewPage when one is open; then a
  // document is open. ENoExportEngine without an engine.
  void BeginExport();
  // EndDoc when DoEndDoc is set, and then no document is open; without DoEndDoc the document
  // stays open.
  void EndExport();

  void Notification(platform::TComponent* component, platform::TOperation operation) override;

 protected:
  IoxDocumentEngine& RequireEngine() const;
  void SetDocStarted(bool value) { docStarted_ = value; }

 private:
  void EngineAfterEndDoc(platform::TObject* Sender);
  void ReleaseAfterEndDoc();

  bool visible_ = true;
  ToxCustomDocumentEngine* engine_ = nullptr;
  bool doBeginDoc_ = true;
  bool doEndDoc_ = true;
  bool docStarted_ = false;
  TNotifyEvent afterEndDoc_;
  bool watchingEndDoc_ = false;  // EngineAfterEndDoc is installed on the engine
};

class ToxNimbaraInterface : public ToxExportInterface {
 public:
  using ToxExportInterface::ToxExportInterface;
  ~ToxNimbaraInterface() override;

  // Every page of the editor through Engine, in pixels of the page at 100 % zoom. When this
  // call opens the engine's document and ends it, the engine can render pages ahead (no
  // handler watches pages being rendered) and the pages do not say that their drawing runs
  // code of the application, each page is played and rendered on a thread of the interface
  // while the editor draws the next one: the engine's calls, hooks, output files and bytes are
  // those of the pages played one after the other on this thread. A handler of the application
  // that the editor runs while it draws a page (OnPaintPage, OnDrawHyperlink, OnPaintComponent)
  // runs once that thread is done with the page before: the engine is idle then, and the page
  // being drawn is its current page.
  void RenderDocument(IoxNimbaraPages& ANimbaraEdit);
  // A new metafile of Width x Height holding page PageNo; the caller owns it.
  std::unique_ptr<platform::TMetafile> DrawPageMetafile(IoxNimbaraPages& ANimbaraEdit, Integer PageNo, Integer Width,
                                                        Integer Height);

 private:
  // The pages drawn here and played and rendered on the page thread, one page apart.
  void PlayPagesBesideDrawing(IoxNimbaraPages& ANimbaraEdit, Integer Width, Integer Height);

  // Lives with the interface, so that what it keeps per thread (fonts, buffers) serves every
  // later export.
  std::unique_ptr<ToxSerialWorker> pageThread_;
};

}  // namespace ox
