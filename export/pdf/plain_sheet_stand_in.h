// A stand-in for the plain-sheet engine base until the export core carries it: the table of
// contents that the application fills while a document is open and that the PDF writer turns
// into outlines. Names and behaviour are those of the base it stands for, so the PDF engine
// moves onto the real base by changing its base class and dropping this file.
//
// What holds: the list exists only between BeginDoc and EndDoc; entries keep the order they were
// added in, and an entry's parent always comes before it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/core/engine/document_engine.h"

namespace ox::interim {

struct ToxTOCItem {
  UnicodeString Title;
  Integer PageNumber = 0;   // 1-based; 0 for an entry that points to a URL
  Integer ParentNode = -1;  // index of the parent entry, -1 at the top level
  double X = 0, Y = 0;      // position on the page; X is always 0
  std::string URL;          // target outside the document; empty otherwise
};

class ToxCustomPlainSheetEngine : public ToxCustomDocumentEngine {
 public:
  using ToxCustomDocumentEngine::ToxCustomDocumentEngine;

  // A new, empty table of contents (even when the setup dialog then cancels the document).
  void BeginDoc() override;
  // The writer reads the table while the document finishes; it is discarded afterwards.
  void EndDoc() override;

  // An entry pointing to page PageNumber at Top; its index. -1 and nothing added outside a
  // document, for a ParentNode outside -1 .. count - 1 and for a page outside 1 .. PageCount.
  virtual Integer AddTOCItem(const UnicodeString& Title, Integer ParentNode, Integer PageNumber, double Top);
  // An entry pointing to a URL; its index. -1 outside a document or for a bad ParentNode.
  virtual Integer AddTOCItem(const UnicodeString& Title, Integer ParentNode, const std::string& URL);

 protected:
  // The entries in the order added; empty outside a document.
  const std::vector<ToxTOCItem>& TOCItems() const;

 private:
  bool ValidParent(Integer ParentNode) const;

  std::unique_ptr<std::vector<ToxTOCItem>> tocItemList_;
};

}  // namespace ox::interim
