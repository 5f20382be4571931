/*
 * Keeps a table of contents in step with the document's life: entries are accepted only while a
 * document is open, and their indexes serve as parents for later entries.
 */
#include "export/core/engine/plain_sheet_engine.h"

namespace ox {

void ToxPlainSheetPreferences::Assign(const ToxPreferences& source) {
  ToxPreferences::Assign(source);
  if (const auto* plain = dynamic_cast<const ToxPlainSheetPreferences*>(&source))
    ActiveHyperLinks = plain->ActiveHyperLinks;
}

// Preferences() casts statically to ToxPlainSheetPreferences, so a null argument must be replaced
// by that class.
ToxCustomPlainSheetEngine::ToxCustomPlainSheetEngine(platform::TComponent* AOwner,
                                                     std::unique_ptr<ToxPlainSheetPreferences> preferences)
    : ToxCustomDocumentEngine(AOwner, preferences ? std::move(preferences) : std::make_unique<ToxPlainSheetPreferences>()) {}

void ToxCustomPlainSheetEngine::BeginDoc() {
  // A call while a document is already open must not drop the entries added so far.
  if (!IsDocumentStarted()) tocItems_.clear();
  ToxCustomDocumentEngine::BeginDoc();
}

void ToxCustomPlainSheetEngine::EndDoc() {
  // Read before the base call, which may change it; the table goes only when this call closed the
  // document.
  const bool wasOpen = IsDocumentStarted();
  ToxCustomDocumentEngine::EndDoc();
  if (wasOpen && !IsDocumentStarted()) tocItems_.clear();
}

// A parent must already be in the table, so entries cannot form a cycle.
bool ToxCustomPlainSheetEngine::ValidParent(Integer ParentNode) const {
  return ParentNode >= -1 && ParentNode < static_cast<Integer>(tocItems_.size());
}

Integer ToxCustomPlainSheetEngine::AddTOCItem(const UnicodeString& Title, Integer ParentNode, Integer PageNumber,
                                              double Top) {
  if (!IsDocumentStarted() || !ValidParent(ParentNode) || PageNumber <= 0 || PageNumber > PageCount()) return -1;
  tocItems_.push_back(ToxTOCItem{Title, PageNumber, ParentNode, 0, Top, {}});
  return static_cast<Integer>(tocItems_.size()) - 1;
}

Integer ToxCustomPlainSheetEngine::AddTOCItem(const UnicodeString& Title, Integer ParentNode, const std::string& URL) {
  if (!IsDocumentStarted() || !ValidParent(ParentNode)) return -1;
  tocItems_.push_back(ToxTOCItem{Title, 0, ParentNode, 0, 0, URL});
  return static_cast<Integer>(tocItems_.size()) - 1;
}

}  // namespace ox
