/*
 * Keeps a document's table of contents as a flat list whose entries name their parents by index.
 * BeginDoc creates the list, the AddTOCItem overloads check and append, and EndDoc drops it after
 * the base class has finished.
 */
#include "export/pdf/plain_sheet_stand_in.h"

namespace ox::interim {

void ToxCustomPlainSheetEngine::BeginDoc() {
  tocItemList_ = std::make_unique<std::vector<ToxTOCItem>>();
  ToxCustomDocumentEngine::BeginDoc();
}

void ToxCustomPlainSheetEngine::EndDoc() {
  ToxCustomDocumentEngine::EndDoc();
  tocItemList_.reset();
}

bool ToxCustomPlainSheetEngine::ValidParent(Integer ParentNode) const {
  // Dereferences the list, so callers test tocItemList_ first. With 3 entries, -1 to 2 pass; the
  // new entry's own index, 3, does not.
  return ParentNode >= -1 && ParentNode < static_cast<Integer>(tocItemList_->size());
}

Integer ToxCustomPlainSheetEngine::AddTOCItem(const UnicodeString& Title, Integer ParentNode, Integer PageNumber,
                                              double Top) {
  if (!IsDocumentStarted() || !tocItemList_ || !ValidParent(ParentNode)) return -1;
  if (PageNumber <= 0 || PageNumber > PageCount()) return -1;
  ToxTOCItem item;
  item.Title = Title;
  item.ParentNode = ParentNode;
  item.PageNumber = PageNumber;
  item.Y = Top;
  tocItemList_->push_back(std::move(item));
  return static_cast<Integer>(tocItemList_->size()) - 1;
}

Integer ToxCustomPlainSheetEngine::AddTOCItem(const UnicodeString& Title, Integer ParentNode, const std::string& URL) {
  if (!IsDocumentStarted() || !tocItemList_ || !ValidParent(ParentNode)) return -1;
  // PageNumber stays 0, a value the page overload rejects.
  ToxTOCItem item;
  item.Title = Title;
  item.ParentNode = ParentNode;
  item.URL = URL;
  tocItemList_->push_back(std::move(item));
  return static_cast<Integer>(tocItemList_->size()) - 1;
}

const std::vector<ToxTOCItem>& ToxCustomPlainSheetEngine::TOCItems() const {
  // Static, so the reference returned without a list stays valid.
  static const std::vector<ToxTOCItem> none;
  return tocItemList_ ? *tocItemList_ : none;
}

}  // namespace ox::interim
