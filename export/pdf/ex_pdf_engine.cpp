// The extended engine's queues and what it writes from them: page actions, the metadata stream
// and the document-actions dictionary, and the fax encoder of the image path.
#include "export/pdf/ex_pdf_engine.h"

#include "export/core/support/export_utils.h"
#include "export/pdf/ccitt_encoder.h"

namespace ox {

void ToxExPDFEngine::AddCustomDocInfo(std::unique_ptr<ToxPDFCustomDocInfo> ACustomDocInfo) {
  if (!IsDocumentStarted() || !ACustomDocInfo) return;
  cstDocInfoList_.push_back(std::move(ACustomDocInfo));
}

void ToxExPDFEngine::AddPageEventAction(std::unique_ptr<ToxPageEventAction> APageEventAction) {
  if (!IsDocumentStarted() || !APageEventAction) return;
  const Integer pageNo = APageEventAction->PageNo;
  // Assigning over an earlier entry for the same page frees the actions it owned.
  pageEventActionList_[pageNo] = std::move(APageEventAction);
}

// Also zeroes the object numbers, which mean nothing in another document. The document scripts are
// left alone; StartDocument clears those itself.
void ToxExPDFEngine::ClearQueues() {
  annotList_.clear();
  pageAnnots_.clear();
  formFields_.clear();
  pageFields_.clear();
  acroForms_ = 0;
  zapfDingbats_ = 0;
  cstDocInfoList_.clear();
  pageEventActionList_.clear();
  cstDocInfo_ = 0;
  docEventJS_ = 0;
}

void ToxExPDFEngine::StartDocument() {
  ToxCustomPDFEngine::StartDocument();
  ClearQueues();
  docEventJSAction_.Clear();
}

// The references are added before the base class finishes the page, since they belong in that
// page's dictionary.
void ToxExPDFEngine::FinishPage() {
  if (const auto it = pageAnnots_.find(CurrentPage()); it != pageAnnots_.end())
    for (const Integer number : it->second) AddPageAnnotation(number);
  // A radio group's widgets are its kids, which get their numbers now.
  if (const auto it = pageFields_.find(CurrentPage()); it != pageFields_.end())
    for (const std::size_t index : it->second) {
      // Bound by reference, so the kid numbers set below stay in the queued group after the page
      // ends.
      auto& [number, field] = formFields_[index];
      if (auto* group = dynamic_cast<ToxPDFRadioGroup*>(field.get())) {
        for (ToxRadioItem& item : group->Items)
          if (item.Kid) {
            // A group of three items, one of them without a kid, draws two numbers here; the
            // group's own number is not added to the page.
            item.ObjNo = GetNextObjNo();
            AddPageAnnotation(item.ObjNo);
          }
      } else {
        AddPageAnnotation(number);
      }
    }
  ToxCustomPDFEngine::FinishPage();
}

// The actions are looked up by CurrentPage(), while ObjNo is the page's object number, which
// PageActionText needs for encryption.
std::string ToxExPDFEngine::GetPageDictionary(Integer ObjNo) {
  std::string text = ToxCustomPDFEngine::GetPageDictionary(ObjNo);
  const auto it = pageEventActionList_.find(CurrentPage());
  if (it == pageEventActionList_.end()) return text;
  const ToxPageEventAction& actions = *it->second;
  // An action that cannot be written leaves its entry out, and /AA goes only with an entry.
  std::string entries;
  if (actions.OpenAction)
    if (const std::string open = PageActionText(*actions.OpenAction, ObjNo); !open.empty())
      entries += "/O <</S " + open + ">>";
  if (actions.CloseAction)
    if (const std::string close = PageActionText(*actions.CloseAction, ObjNo); !close.empty())
      entries += "/C <</S " + close + ">>";
  if (!entries.empty()) text += "/AA << " + entries + " >>";
  return text;
}

// The tests repeat those in FinishDocument, where the metadata and script objects get their
// numbers; if the two drift apart, the catalog could refer to object 0.
std::string ToxExPDFEngine::GetCatalogDictionary() {
  std::string text = ToxCustomPDFEngine::GetCatalogDictionary();
  if (!formFields_.empty()) text += " /AcroForm " + GetObjRef(acroForms_);
  if (!cstDocInfoList_.empty()) text += " /Metadata " + GetObjRef(cstDocInfo_);
  if (!docEventJSAction_.IsEmpty()) text += " /AA " + GetObjRef(docEventJS_);
  return text;
}

// Queued objects are written before the base class finishes, because the catalog refers to them.
// The queues are emptied last, since GetCatalogDictionary still tests them. When nothing is being
// written, only the base call and the clearing take place.
void ToxExPDFEngine::FinishDocument() {
  if (IsWriting()) {
    if (!annotList_.empty()) WriteAnnotations();
    if (!formFields_.empty()) WriteFormFields();
    if (!cstDocInfoList_.empty()) {
      cstDocInfo_ = GetNextObjNo();
      WriteMetadata();
    }
    if (!docEventJSAction_.IsEmpty()) {
      // The number is drawn first because WriteDocumentActions encrypts the scripts under it.
      docEventJS_ = GetNextObjNo();
      WriteDocumentActions();
    }
  }
  ToxCustomPDFEngine::FinishDocument();
  ClearQueues();
}

void ToxExPDFEngine::WriteMetadata() {
  std::string packet = XMPPacket(cstDocInfoList_);
  // The size is read here, before the packet is moved into WriteStreamData.
  WriteObject("/Type /Metadata\r\n/Subtype /XML\r\n/Length " + std::to_string(packet.size()) + "\r\n", cstDocInfo_,
              false);
  WriteStreamData(std::move(packet), cstDocInfo_);
}

void ToxExPDFEngine::WriteDocumentActions() {
  const ToxDocEventJSAction& scripts = docEventJSAction_;
  // FinishDocument calls this only when one of these five scripts is filled, so the dictionary
  // gets at least one entry. With only BeforePrint set, it holds /WP alone.
  const std::pair<const char*, const UnicodeString*> events[] = {{"/WP", &scripts.BeforePrint},
                                                                  {"/DP", &scripts.AfterPrint},
                                                                  {"/WS", &scripts.BeforeSave},
                                                                  {"/DS", &scripts.AfterSave},
                                                                  {"/WC", &scripts.BeforeClose}};
  std::string text;
  for (const auto& [key, script] : events)
    if (!script->empty())
      text += std::string(key) + " << /S /JavaScript/JS <" + HexOfText(*script, docEventJS_) + "> >>\r\n";
  WriteObject(text, docEventJS_, true);
}

// Holds no fax code of its own: FaxPixelsOf turns the bitmap into the input EncodeCCITT takes, and
// Format is passed on unchanged.
std::optional<std::string> ToxExPDFEngine::EncodeCCITTImage(const platform::TBitmap& Bitmap,
                                                            ToxOutputImageFormat Format) {
  return EncodeCCITT(FaxPixelsOf(Bitmap), Format);
}

}  // namespace ox
