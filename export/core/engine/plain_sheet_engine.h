// The base of the engines that write a document format with free page layout and navigation
// (PDF, RTF, HTML, XHTML, SVG): the engine base plus a table of contents that the application
// fills while a document is open, and the preference ActiveHyperLinks.
//
// What holds: the table of contents exists only between BeginDoc and EndDoc (EndDoc lets the
// writer read it first); its entries keep the order they were added in, and an entry's parent
// always comes before it.
#pragma once

#include <string>
#include <vector>

#include "export/core/engine/document_engine.h"

namespace ox {

// One entry of the table of contents.
struct ToxTOCItem {
  UnicodeString Title;
  Integer PageNumber = 0;   // 1-based; 0 for an entry that points to a URL
  Integer ParentNode = -1;  // index of the parent entry, -1 at the top level
  double X = 0;             // always 0
  double Y = 0;             // the Top given when the entry was added
  std::string URL;          // the target outside the document, empty otherwise
};

class ToxPlainSheetPreferences : public ToxPreferences {
 public:
  using ToxPreferences::ToxPreferences;
  void Assign(const ToxPreferences& source) override;

  // Links recognised in the text become active links in the output.
  bool ActiveHyperLinks = true;
};

class ToxCustomPlainSheetEngine : public ToxCustomDocumentEngine {
 public:
  // `preferences`: the engine's own preferences class (null: ToxPlainSheetPreferences).
  explicit ToxCustomPlainSheetEngine(platform::TComponent* AOwner = nullptr,
                                     std::unique_ptr<ToxPlainSheetPreferences> preferences = nullptr);

  ToxPlainSheetPreferences& Preferences() override {
    return static_cast<ToxPlainSheetPreferences&>(ToxCustomDocumentEngine::Preferences());
  }

  // A new, empty table of contents, then the base BeginDoc (the table is made even when the
  // setup dialog is cancelled; the next BeginDoc replaces it).
  void BeginDoc() override;
  // The base EndDoc (the writers read the table while they finish), then the table goes.
  void EndDoc() override;

  // An entry that points to a page position; its index, or -1 (nothing added) with no open
  // document, a parent outside -1 .. count - 1, or a page outside 1 .. PageCount.
  virtual Integer AddTOCItem(const UnicodeString& Title, Integer ParentNode, Integer PageNumber, double Top);
  // An entry that points to a URL; -1 with no open document or a parent outside -1 .. count - 1.
  virtual Integer AddTOCItem(const UnicodeString& Title, Integer ParentNode, const std::string& URL);

  // The table of contents; empty outside a document.
  const std::vector<ToxTOCItem>& TOCItems() const { return tocItems_; }

 private:
  bool ValidParent(Integer ParentNode) const;

  std::vector<ToxTOCItem> tocItems_;
};

}  // namespace ox
