// The PDF engine that applications place: the writer (pdf_engine.h) with the content an
// application queues while a document is open - form fields, annotations, page open and close actions,
// document scripts and custom document information as an XMP metadata stream - and the CCITT
// fax encoder of the writer's image path.
//
// What holds:
// - Everything queued is written late: annotation references and page actions into their
//   page's dictionary when the page ends, the annotation objects, the metadata stream and the document-actions dictionary when the document ends,
//   before the catalog that points to them. Objects are drawn only when needed, so a document
//   without any of it is byte for byte what the writer alone produces.
// - The engine owns what it is handed from the call on; outside an open document the add calls
//   drop it. Nothing queued outlives the document.
// - Every string and stream written here is encrypted for the object that holds it, the
//   metadata stream included (readers of an encrypted PDF 1.4 file decrypt every stream).
#pragma once

#include <map>
#include <set>
#include <memory>
#include <vector>

#include "export/pdf/pdf_actions.h"
#include "export/pdf/pdf_annotations.h"
#include "export/pdf/pdf_engine.h"
#include "export/pdf/pdf_form_fields.h"
#include "export/pdf/xmp_metadata.h"

namespace ox {

// The JavaScript source run at each document event; empty for none.
class ToxDocEventJSAction {
 public:
  void Assign(const ToxDocEventJSAction& Source) { *this = Source; }
  void Clear() { *this = ToxDocEventJSAction(); }
  bool IsEmpty() const {
    return BeforeClose.empty() && BeforePrint.empty() && BeforeSave.empty() && AfterSave.empty() && AfterPrint.empty();
  }

  UnicodeString BeforeClose, BeforePrint, BeforeSave, AfterSave, AfterPrint;
};

// The actions run when page PageNo (1-based) opens and closes; it owns both.
class ToxPageEventAction {
 public:
  Integer PageNo = -1;
  std::unique_ptr<ToxAnnotAction> OpenAction;
  std::unique_ptr<ToxAnnotAction> CloseAction;
};

class ToxExPDFEngine : public ToxCustomPDFEngine {
 public:
  explicit ToxExPDFEngine(platform::TComponent* AOwner = nullptr) : ToxCustomPDFEngine(AOwner) {}

  // A form field on the current page, placed against the content band whatever band is being
  // drawn. Dropped when its top-left corner lies outside that band (edges included), and a radio
  // group without kids; radio kids outside the band are dropped one by one.
  void AddFormItem(std::unique_ptr<ToxPDFFormField> AField);
  // An annotation on the current page, placed against the content band whatever band is being
  // drawn. Dropped when its top-left corner lies outside that band (edges included). A file
  // attachment whose file does not exist raises EFOpenError and is dropped.
  void AddAnnotItem(std::unique_ptr<ToxPDFAnnot> AAnnot);
  // One XMP property of the document, in the order added.
  void AddCustomDocInfo(std::unique_ptr<ToxPDFCustomDocInfo> ACustomDocInfo);
  // The open and close actions of a page; the last set for a page wins.
  void AddPageEventAction(std::unique_ptr<ToxPageEventAction> APageEventAction);

  // The scripts of the open document; emptied when a document starts, so scripts set before
  // BeginDoc are not written. Setting copies.
  ToxDocEventJSAction& DocEventJSAction() { return docEventJSAction_; }
  void SetDocEventJSAction(const ToxDocEventJSAction& Value) { docEventJSAction_.Assign(Value); }

 protected:
  void StartDocument() override;
  void FinishPage() override;
  void FinishDocument() override;
  std::string GetCatalogDictionary() override;
  std::string GetPageDictionary(Integer ObjNo) override;
  std::optional<std::string> EncodeCCITTImage(const platform::TBitmap& Bitmap, ToxOutputImageFormat Format) override;
  bool HasCCITTEncoder() const override { return true; }

  // "/A << ... >> " for an annotation with object number N; empty when nothing is to be
  // written. A go-to action's Rect is converted from the measurement unit in place.
  std::string AnnotationActionText(ToxAnnotAction& Action, Integer N);
  // The text after "/S " in a page's open or close entry (N the page object's number); empty
  // when the action cannot be written (a plain action, or a go-to to a page without an object
  // yet: only pages up to the current one have numbers when a page ends).
  std::string PageActionText(const ToxAnnotAction& Action, Integer N);

 private:
  // The hexadecimal of a text string (PlainOrUnicodeTextBytes), encrypted for object N.
  std::string HexOfText(const UnicodeString& Text, Integer N);
  // A URI as 7-bit bytes, encrypted for object N, in hexadecimal.
  std::string HexOfURI(const UnicodeString& URI, Integer N);
  // "/D [page name params ]" for a destination; Factor scales the four numbers of dtFitR.
  std::string Destination(const std::string& PageRef, Integer PageNo, ToxDestinationType DestType, const ToxRect& Rect,
                          Byte Zoom, double XFactor, double YFactor) const;
  // Frees everything queued for a document.
  void ClearQueues();
  // Annotations (pdf_annotations.cpp).
  void WriteAnnotations();
  std::string AnnotationKindPart(ToxPDFAnnot& Annot, Integer N);
  // The file of an attachment as stream object E.
  void WriteEmbeddedFile(const std::string& FileName, Integer E);
  // " /T <title>/Subj<subject>/M <date>" and the like: a text string of the annotation.
  std::string AnnotText(const UnicodeString& Text, Integer N) { return EncodeTextString(Text, N, 0); }
  std::string AnnotDate(Integer N);
  std::string PointsText(const ToxPoints& Points, Integer PageNo) const;

  // Form fields (pdf_form_fields.cpp) and their appearances (pdf_field_appearances.cpp).
  void WriteFormFields();
  std::string FieldText(ToxPDFFormField& Field, Integer N, std::size_t Index);
  std::string RadioGroupText(ToxPDFRadioGroup& Group, Integer N, std::size_t Index);
  // "/F3" or "/ZaDb": the font resource a field draws with.
  std::string FieldFontKey(const ToxPDFFormField& Field) const;
  std::string FieldFontRef(const ToxPDFFormField& Field) const;
  Integer ZapfDingbatsObjNo();
  // The hexadecimal of a text string encrypted for object N.
  std::string FieldHex(const UnicodeString& Text, Integer N) { return HexOfText(Text, N); }
  // Sets the field's FontIndex to a font kept whole (never the page text's subset) that can encode
  // every character of Texts: a simple font when they all analyse into unshaped runs and fonts
  // are not embedded as subsets, otherwise a composite font - of the field's own font, or of the
  // font the analysis takes for the characters that font lacks.
  void ChooseFieldFont(ToxPDFFormField& Field, const std::vector<UnicodeString>& Texts);
  // The operators that show Text from the current text position in the field's font and size: a
  // literal string in a simple font, else the runs of the text's analysis as glyphs of whole
  // composite fonts, the field's font selected again after a run in another. The fonts used go
  // into appearanceFonts_.
  std::string FieldShowing(const ToxPDFFormField& Field, const UnicodeString& Text);
  // "/F3 12 0 R /F5 14 0 R" for the fonts the appearance being built used; forgets them.
  std::string AppearanceFontResource();
  // A form XObject of the box's size; FontResource ("/F3 12 0 R") empty for a drawing without text.
  void WriteAppearance(Integer N, const std::string& Content, const ToxRect& Box, const std::string& FontResource);
  std::string PushButtonAppearance(const ToxPDFFormField& Field, const UnicodeString& Caption, bool Down);
  std::string CheckAppearance(const ToxPDFFormField& Colours, const ToxPDFFormField& Font, char Mark, bool Down,
                              bool On) const;
  std::string TextFieldAppearance(ToxPDFTextField& Field);
  std::string ComboBoxAppearance(const ToxPDFFormField& Field, const UnicodeString& Shown);
  std::string ListBoxAppearance(const ToxPDFListBox& Field);
  // The four check appearances (normal on, normal off, down on, down off) under NY, NO, DY, DO.
  void WriteCheckAppearances(const ToxPDFFormField& Colours, const ToxPDFFormField& Font, char Mark,
                             const Integer (&Numbers)[4]);
  double FieldWidth(const ToxRect& Rect) const;
  double FieldHeight(const ToxRect& Rect) const;

  void WriteMetadata();
  void WriteDocumentActions();

  ToxDocEventJSAction docEventJSAction_;
  std::vector<std::pair<Integer, std::unique_ptr<ToxPDFAnnot>>> annotList_;  // object number, annotation
  std::map<Integer, std::vector<Integer>> pageAnnots_;  // page number: its annotations' numbers, in order
  std::vector<std::pair<Integer, std::unique_ptr<ToxPDFFormField>>> formFields_;  // object number, field
  std::map<Integer, std::vector<std::size_t>> pageFields_;  // page number: indexes into formFields_
  Integer acroForms_ = 0;
  Integer zapfDingbats_ = 0;  // the ZapfDingbats font object, once a field needs it
  std::set<Integer> appearanceFonts_;  // font table indexes the appearance being built uses
  std::vector<std::unique_ptr<ToxPDFCustomDocInfo>> cstDocInfoList_;
  std::map<Integer, std::unique_ptr<ToxPageEventAction>> pageEventActionList_;  // by page number
  Integer cstDocInfo_ = 0;
  Integer docEventJS_ = 0;
};

// The component applications place; it adds nothing.
class ToxPDFEngine : public ToxExPDFEngine {
 public:
  using ToxExPDFEngine::ToxExPDFEngine;
};

}  // namespace ox
