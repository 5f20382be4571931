// BeginDoc, NewPage and EndDoc, the set-up and tear-down of a document, and output files.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "export/core/engine/document_engine.h"
#include "export/core/dialogs/base_dlg.h"
#include "export/core/support/doc_utils.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/unicode_props.h"
#include "platform/shell/shell.h"

namespace ox {

// Carries a document from BeginDoc through NewPage to EndDoc, with CleanupDocument bringing the
// engine back to idle. Steps that can fail run inside RunDocumentStep: an exception fails the
// document and is thrown on, while a closePending_ set on the way leads to a clean-up once the
// step has returned. isDocumentStarted_ guards the entry points, so NewPage and EndDoc do nothing
// without a document. Drawing is recorded on a metafile canvas, which DecomposeCanvas closes and
// passes to ProcessMetafile. Pages are rendered as each one ends or together in EndDoc, depending
// on ProcessAfterEachPage.
template <class F>
void ToxCustomDocumentEngine::RunDocumentStep(F step) {
  try {
    step();
  } catch (...) {
    FailDocument();
    throw;
  }
  if (closePending_) CleanupDocument();
}

void ToxCustomDocumentEngine::FailDocument() {
  // Steps nest, as NewPage runs within BeginDoc's step: the inner one has cleaned up by the time
  // the exception reaches the outer one, and this test makes the second call do nothing. It also
  // keeps the finished files when EndDoc reports an error after its own clean-up.
  if (!isDocumentStarted_) return;
  engineStatus_ = esError;
  // Must come before the clean-up, which clears the list of file names.
  DeleteOutputFileList();
  CleanupDocument();
}

void ToxCustomDocumentEngine::BeginDoc() {
  if (isDocumentStarted_) return;
  if (OnBeforeBeginDoc) OnBeforeBeginDoc(this);
  if (preferences_->ShowSetupDialog()) {
    platform::TModalResult result;
    if (setupDialog_) {
      setupDialog_->SetEngine(this);
      result = setupDialog_->ShowModal();
      setupDialog_->SetEngine(nullptr);
    } else {
      result = ExecuteSetupDialog();
    }
    if (result == platform::mrCancel) {
      // Nothing has been initialised yet, so there is nothing to clean up. OnBeforeBeginDoc has
      // already run, but OnAfterBeginDoc will not.
      engineStatus_ = esCancelled;
      return;
    }
  }
  InitDocument();
  RunDocumentStep([&] {
    // Page 1 is opened first, so StartDocument already finds a current page and its settings.
    NewPage();
    StartDocument();
  });
  // The step can close the document without an exception, through an abort in NewPage or a pending
  // close. The status set there must not be overwritten with esStarted.
  if (!isDocumentStarted_) return;
  engineStatus_ = esStarted;
  if (OnAfterBeginDoc) OnAfterBeginDoc(this);
}

void ToxCustomDocumentEngine::InitDocument() {
  isDocumentStarted_ = true;
  closePending_ = false;
  // Warnings and the written file's name are cleared here and not in CleanupDocument, so they can
  // still be read after a document has closed.
  contentWarnings_.clear();
  unwrittenCharacters_.Clear();
  writtenDocumentFile_.clear();
  pages_.clear();
  metafile_ = std::make_unique<platform::TMetafile>();
  header_ = std::make_unique<ToxBandItem>();
  footer_ = std::make_unique<ToxBandItem>();
  watermark_ = std::make_unique<ToxBandItem>();
  stamp_ = std::make_unique<ToxBandItem>();
  imageResources_ = std::make_unique<ToxImageResources>();
  engineStates_.clear();
  // Records the state as it is before the document changes it; CleanupDocument restores it. The
  // list was emptied just above, so this is its first entry.
  defaultState_ = SaveEngineState();
  engineFileNames_.clear();
  documentFileName_.clear();
  metafileWarnings_ = ToxMetafileWarnings();
  RowsOnPage.clear();
  TableOnLastpage.clear();
  // Page 0 means that no page is open; the first NewPage makes both numbers 1.
  currentPage_ = 0;
  pageCount_ = 0;
}

void ToxCustomDocumentEngine::NewPage() {
  if (!isDocumentStarted_) return;
  // The abort request is only looked at here and in EndDoc, so drawing goes on until one of them
  // is called.
  if (abortCreation_) {
    AbortDocument();
    return;
  }
  RunDocumentStep([&] {
    // A page rendered already (RenderPageNow) has no item left.
    if (ToxPageItem* current = CurrentPageItem()) {
      // The offset is kept with its page, and SelectPageLists loads it back when the page is
      // selected again.
      current->OffsetY = currentOffsetY_;
      if (preferences_->ProcessAfterEachPage()) {
        RenderPage();
      } else {
        // Has to run while the item lists still point to the old page, before SelectPageLists
        // moves them to the new one.
        DecomposeCanvas();
        current->ReleaseSpareRoom();
      }
    }
    ++pageCount_;
    // The new page goes to the end, whichever page was current: with 5 pages and page 2 current,
    // it becomes page 6.
    currentPage_ = pageCount_;
    auto page = std::make_unique<ToxPageItem>(this);
    // Each page gets its own copy of the settings, so later changes to page_ affect only pages
    // opened afterwards.
    page->Settings.Assign(page_);
    SelectPageLists(*page);
    OpenCanvas(page->Settings);
    pages_.push_back(std::move(page));
    SetBandType(btContent);
  });
}

void ToxCustomDocumentEngine::EndDoc() {
  if (!isDocumentStarted_) return;
  if (abortCreation_) {
    AbortDocument();
    return;
  }
  if (!SelectsAnyPage()) {
    // Nothing would be written: the document fails rather than finish as an empty file.
    const std::string message = "The pages to export (\"" + pagesToRender_ + "\") select none of the document's " +
                                std::to_string(pageCount_) + " pages";
    // This path lies outside RunDocumentStep and closes the document itself. The message was built
    // beforehand because the clean-up sets pageCount_ to 0. With an OnErrorMessage handler the
    // caller gets no exception, only the status esError.
    engineStatus_ = esError;
    DeleteOutputFileList();
    CleanupDocument();
    const EPagesToRenderError error(message);
    if (!OnErrorMessage) throw error;
    OnErrorMessage(this, error);
    return;
  }
  RunDocumentStep([&] {
    if (preferences_->ProcessAfterEachPage()) {
      // Earlier pages were rendered as they ended, so only the last one is left.
      RenderPage();
    } else {
      DecomposeCanvas();
      for (Integer pageNo = 1; pageNo <= pageCount_ && !closePending_; ++pageNo) {
        // RenderPage takes no page number, so the current page is moved along with the loop.
        currentPage_ = pageNo;
        RenderPage();
      }
    }
    if (closePending_) return;
    if (OnBeforeEndDoc) OnBeforeEndDoc(this);
    pages_.clear();
    FinishDocument();
    if (closePending_) return;
    WarnOfUnwrittenCharacters();
    if (OnAfterEndDoc) OnAfterEndDoc(this);
    // Copied because CleanupDocument clears documentFileName_, while the name is still needed to
    // open the file.
    const std::string firstFile = documentFileName_;
    // The default state is restored as part of the clean-up; its loss is reported once the
    // document is closed.
    const bool defaultStateKept = defaultState_ < static_cast<Integer>(engineStates_.size());
    CleanupDocument();
    writtenDocumentFile_ = firstFile;
    engineStatus_ = esFinished;
    if (preferences_->OpenAfterCreate() && !firstFile.empty()) platform::ShellOpenFile(firstFile);
    if (!defaultStateKept) ReportError<EInvalidEngineState>();
  });
}

// Keeps each message once, in the order of first appearance, so a problem repeated on many pages
// gives one warning.
void ToxCustomDocumentEngine::WarnOfContent(const std::string& Message) {
  if (std::find(contentWarnings_.begin(), contentWarnings_.end(), Message) == contentWarnings_.end())
    contentWarnings_.push_back(Message);
}

void ToxCustomDocumentEngine::WarnOfUnwrittenCharacters() {
  for (std::string& warning : unwrittenCharacters_.Warnings()) contentWarnings_.push_back(std::move(warning));
  // Emptied after the transfer, so a second call does not list the same characters again.
  unwrittenCharacters_.Clear();
}

std::string ToxCustomDocumentEngine::CodePageText(std::u16string_view Text, platform::Cardinal CodePage,
                                                  std::size_t MaxBytes) {
  platform::Cardinal page = platform::ResolveCodePage(CodePage);
  // An unknown code page falls back to the system's ANSI code page rather than failing.
  if (!platform::IsValidCodePage(page)) page = platform::GetACP();
  std::string bytes;
  bool lossy = false;
  platform::WideToMultiByte(page, Text, bytes, &lossy);
  if (!lossy && bytes.size() <= MaxBytes) return bytes;
  // Character by character: where to cut, how many became "?", and what is left out.
  bytes.clear();
  for (std::size_t i = 0; i < Text.size();) {
    int units = 0;  // a surrogate pair is one character
    const char32_t c = platform::CodePointAt(Text.data() + i, Text.size() - i > 1 ? 2 : 1, 0, units);
    const std::u16string_view character = Text.substr(i, static_cast<std::size_t>(units));
    i += character.size();
    std::string written;
    bool missing = false;
    platform::WideToMultiByte(page, character, written, &missing);
    // A character that draws nothing would show as "?": it is left out, and nothing is lost.
    if (missing && platform::IsDefaultIgnorable(c)) continue;
    // One "?" for the character, also where it takes two code units (beyond U+FFFF).
    if (missing) written = "?";
    // Cuts between characters, never inside one: with MaxBytes 5 and characters of two bytes, two
    // are kept and 4 bytes returned. Breaking before the Add below means that a character cut off
    // here is not reported as unwritten.
    if (bytes.size() + written.size() > MaxBytes) break;
    bytes += written;
    if (missing) unwrittenCharacters_.Add(page, c, currentPage_);
  }
  return bytes;
}

// A single one of these handlers rules rendering ahead out; document-level handlers such as
// OnBeforeEndDoc do not count.
bool ToxCustomDocumentEngine::CanRenderPagesAhead() {
  return !OnBeforeBeginPage && !OnAfterBeginPage && !OnBeforeEndPage && !OnAfterEndPage && !OnCalcVariables &&
         !OnNeedFileName && !OnCellDraw && !OnErrorMessage;
}

void ToxCustomDocumentEngine::RenderPageNow(Integer PageTotal) {
  if (!isDocumentStarted_ || !CurrentPageItem()) return;
  RunDocumentStep([&] {
    if (preferences_->ProcessAfterEachPage()) {
      RenderPage();
      return;
    }
    DecomposeCanvas();
    // EndDoc renders with the whole document's page count.
    const Integer opened = pageCount_;
    // With 3 pages opened and a PageTotal of 10, the page is rendered as one of 10; a PageTotal of
    // 2 is raised to 3. The real count is put back on both ways out, or the next NewPage would
    // number its page 11.
    pageCount_ = std::max(PageTotal, opened);
    try {
      RenderPage();
    } catch (...) {
      pageCount_ = opened;
      throw;
    }
    pageCount_ = opened;
  });
}

bool ToxCustomDocumentEngine::SelectsAnyPage() const {
  for (Integer pageNo = 1; pageNo <= pageCount_; ++pageNo)
    if (pageRanges_.Contains(pageNo)) return true;
  // A document without pages passes, since the selection has left nothing out.
  return pageCount_ == 0;
}

void ToxCustomDocumentEngine::AbortDocument() {
  canvas_.reset();
  pages_.clear();
  // Writers close what they opened; their output is deleted right after, so a failure while
  // finishing it no longer matters.
  try {
    FinishDocument();
  } catch (const std::exception&) {
  }
  DeleteOutputFileList();
  preferences_->SetOpenAfterCreate(false);
  CleanupDocument();
  // Reset for the next document, whose first NewPage would otherwise abort at once.
  abortCreation_ = false;
  engineStatus_ = esCancelled;
}

// Resets the engine only; files on disk stay unless DeleteOutputFileList ran before. The default
// state is restored first, because the list holding it is emptied below, and it is skipped if that
// list no longer reaches its index.
void ToxCustomDocumentEngine::CleanupDocument() {
  if (defaultState_ >= 0 && defaultState_ < static_cast<Integer>(engineStates_.size()))
    RestoreState(*engineStates_[static_cast<std::size_t>(defaultState_)]);
  header_.reset();
  footer_.reset();
  watermark_.reset();
  stamp_.reset();
  // The canvas refers to the metafile, so it has to go first.
  canvas_.reset();
  metafile_.reset();
  imageResources_.reset();
  engineFileNames_.clear();
  documentFileName_.clear();
  engineStates_.clear();
  pages_.clear();
  // These point into the pages just freed and must not outlive them.
  currentDocumentItems_ = nullptr;
  currentTextItems_ = nullptr;
  currentPage_ = 0;
  pageCount_ = 0;
  bandType_ = btContent;
  isDocumentStarted_ = false;
  closePending_ = false;
}

ToxPageItem* ToxCustomDocumentEngine::CurrentPageItem() const {
  // Page numbers start at 1, so page 3 is pages_[2]. The result is also null for a page whose item
  // has been released.
  if (currentPage_ < 1 || currentPage_ > static_cast<Integer>(pages_.size())) return nullptr;
  return pages_[static_cast<std::size_t>(currentPage_ - 1)].get();
}

const ToxPageSettings* ToxCustomDocumentEngine::CurrentPageSettings() const {
  const ToxPageItem* page = CurrentPageItem();
  return page ? &page->Settings : nullptr;
}

void ToxCustomDocumentEngine::SelectPageLists(ToxPageItem& page) {
  currentDocumentItems_ = &page.DocumentItems;
  currentTextItems_ = &page.TextItems;
  currentOffsetY_ = page.OffsetY;
}

void ToxCustomDocumentEngine::OpenCanvas(const ToxPageSettings& page) {
  // The old canvas draws on the same metafile, so it is closed before the size changes.
  canvas_.reset();
  metafile_->SetSize(static_cast<Integer>(platform::Round(page.PixelWidth())),
                     static_cast<Integer>(platform::Round(page.PixelHeight())));
  canvas_ = std::make_unique<platform::TMetafileCanvas>(*metafile_);
}

void ToxCustomDocumentEngine::DecomposeCanvas() {
  if (!canvas_) return;
  // Destroying the canvas completes the recording in the metafile; before that there is nothing
  // whole to process. It also makes a second call for the same page do nothing.
  canvas_.reset();
  ProcessMetafile(*metafile_, 0, 0);
}

std::unique_ptr<platform::TFileStream> ToxCustomDocumentEngine::CreateOutputFile(const std::string& Name,
                                                                                 ToxOutputFileRole Role) {
  std::unique_ptr<platform::TFileStream> stream;
  try {
    stream = std::make_unique<platform::TFileStream>(Name, platform::fmCreate);
  } catch (const platform::EFileStreamError&) {
    engineStatus_ = esError;
    DeleteOutputFiles();
    throw EFileCreateError();
  }
  // Recorded only once the file is open, so a file that could not be created is not among those
  // deleted later.
  engineFileNames_.push_back(Name);
  if (Role == ToxOutputFileRole::Document && documentFileName_.empty()) documentFileName_ = Name;
  return stream;
}

void ToxCustomDocumentEngine::DeleteOutputFiles() {
  DeleteOutputFileList();
  // Only marks the document for closing, because callers further up may still be using its pages
  // and canvas; RunDocumentStep does the clean-up when they have returned.
  if (isDocumentStarted_) closePending_ = true;
}

void ToxCustomDocumentEngine::DeleteOutputFileList() {
  for (const std::string& name : engineFileNames_) {
    std::error_code ec;
    // With an error code, a file that is missing or locked raises nothing and the remaining files
    // are still removed.
    std::filesystem::remove(name, ec);
  }
  engineFileNames_.clear();
  documentFileName_.clear();
}

}  // namespace ox
