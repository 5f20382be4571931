// Saved drawing states and the working page.
#include "export/core/engine/document_engine.h"
#include "export/core/support/doc_utils.h"

namespace ox {

// Returns the zero-based index to pass to RestoreEngineState, or -1 when no document is started.
// Each state holds its own copies of the settings, so later changes to the engine do not reach it.
Integer ToxCustomDocumentEngine::SaveEngineState() {
  if (!isDocumentStarted_) return -1;
  auto state = std::make_unique<ToxEngineState>();
  state->Font.Assign(font_);
  state->Brush.Assign(brush_);
  state->Pen.Assign(pen_);
  state->ImageSettings.Assign(imageSettings_);
  state->TextFormatting.Assign(textFormatting_);
  state->TableSettings.Assign(tableSettings_);
  state->TextEffects.Assign(textEffects_);
  state->Page.Assign(page_);
  engineStates_.push_back(std::move(state));
  return static_cast<Integer>(engineStates_.size()) - 1;
}

// An Index of -1 means the newest state: with three saved it restores index 2. With none saved, -1
// does nothing, while any other index outside the list is reported. A restored state stays in the
// list and can be restored again.
void ToxCustomDocumentEngine::RestoreEngineState(Integer Index) {
  if (!isDocumentStarted_) return;
  const auto count = static_cast<Integer>(engineStates_.size());
  if (Index == -1 && count == 0) return;
  if (Index < -1 || Index >= count) {
    ReportError<EInvalidEngineState>();
    return;
  }
  RestoreState(*engineStates_[static_cast<std::size_t>(Index == -1 ? count - 1 : Index)]);
}

void ToxCustomDocumentEngine::RestoreState(const ToxEngineState& state) {
  // Pixels are copied as they are: the state was taken from this engine's own objects.
  font_.Assign(state.Font);
  pen_.Assign(state.Pen);
  brush_.Assign(state.Brush);
  imageSettings_.Assign(state.ImageSettings);
  textFormatting_.Assign(state.TextFormatting);
  tableSettings_.Assign(state.TableSettings);
  page_.Assign(state.Page);
  textEffects_.Assign(state.TextEffects);
}

void ToxCustomDocumentEngine::ClearEngineStates() {
  if (isDocumentStarted_) engineStates_.clear();
}

void ToxCustomDocumentEngine::SetWorkingPage(Integer PageNo) {
  if (preferences_->ProcessAfterEachPage()) return;
  // A page rendered already (RenderPageNow) takes no more drawing.
  if (PageNo < 1 || PageNo > pageCount_ || !pages_[static_cast<std::size_t>(PageNo - 1)]) {
    ReportError<EInvalidPageNumber>();
    return;
  }
  // This must come before currentPage_ changes: the running offset and the open canvas still
  // belong to the page being left, and its offset would be lost otherwise.
  if (ToxPageItem* current = CurrentPageItem()) {
    current->OffsetY = currentOffsetY_;
    DecomposeCanvas();
    OpenCanvas(pages_[static_cast<std::size_t>(PageNo - 1)]->Settings);
  }
  currentPage_ = PageNo;
  SelectPageLists(*CurrentPageItem());
}

}  // namespace ox
