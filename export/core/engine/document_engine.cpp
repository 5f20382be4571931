/*
 * Keeps the engine's settings in step with each other and collects the items and pictures of an
 * open document. One conversion factor, set by the measurement unit, is handed to the page, text
 * and table settings, and the setters that copy text and table settings scale by it. Items go to
 * whichever lists the current-list pointers select, while pictures go to the image resources and
 * are known by index. The document-open flag guards these additions as well as the file name and
 * the user stream.
 */
#include "export/core/engine/document_engine.h"

#include "export/core/dialogs/base_dlg.h"
#include "export/core/settings/doc_settings.h"
#include "export/core/support/doc_utils.h"
#include "export/core/support/screen_values.h"
#include "platform/rtl/sysutils.h"

namespace ox {

ToxCustomDocumentEngine::ToxCustomDocumentEngine(platform::TComponent* AOwner, std::unique_ptr<ToxPreferences> preferences)
    : ToxBaseComponent(AOwner),
      preferences_(preferences ? std::move(preferences) : std::make_unique<ToxPreferences>()),
      inputXRes_(ScreenPixelsPerInch),
      inputYRes_(ScreenPixelsPerInch) {
  // Setting the default unit through the setter also passes its factor to the page, text and table
  // settings, which the member initialisers alone would not do.
  SetMeasurementUnit(muInches);
}

ToxCustomDocumentEngine::~ToxCustomDocumentEngine() {
  // The shared settings object must not keep a pointer to a destroyed engine.
  if (settings_) settings_->RemoveEngine(this);
}

void ToxCustomDocumentEngine::SetFileName(const std::string& value) {
  if (isDocumentStarted_) return;
  const std::size_t dot = value.rfind('.');
  const std::size_t separator = value.find_last_of("/\\");
  // A dot counts only after the last path separator, so "out.v2/report" has no extension.
  const bool hasExtension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
  const bool ownExtension = hasExtension && !fileExtension_.empty() && IsOwnExtension(value.substr(dot + 1));
  // With FileExtension "PDF", "a.pdf" is kept as "a" plus the typed "pdf", while "a.txt" stays
  // whole and clears the typed extension.
  fileName_ = ownExtension ? value.substr(0, dot) : value;
  typedExtension_ = ownExtension ? value.substr(dot + 1) : std::string();
}

const std::string& ToxCustomDocumentEngine::OutputExtension() const {
  // The engine's extension may have changed since the name was given.
  return !typedExtension_.empty() && !fileExtension_.empty() && IsOwnExtension(typedExtension_) ? typedExtension_
                                                                                                 : fileExtension_;
}

bool ToxCustomDocumentEngine::IsOwnExtension(const std::string& extension) const {
  return platform::SameText(extension, fileExtension_);
}

void ToxCustomDocumentEngine::SetTableSettings(const ToxTableSettings& value) {
  tableSettings_.Assign(value);
  // Scaling has to follow the copy, because it works on the lengths just assigned.
  tableSettings_.ScaleLengths(nativeConversionFactor_);
}

void ToxCustomDocumentEngine::SetTextFormatting(const ToxTextFormatting& value) {
  textFormatting_.Assign(value);
  textFormatting_.ScaleIndents(nativeConversionFactor_);
}

void ToxCustomDocumentEngine::SetMeasurementUnit(ToxUnitType value) {
  measurementUnit_ = value;
  nativeConversionFactor_ = GetConversionFactor(value);
  page_.SetNativeFactor(nativeConversionFactor_);
  textFormatting_.SetNativeFactor(nativeConversionFactor_);
  tableSettings_.SetNativeFactor(nativeConversionFactor_);
}

void ToxCustomDocumentEngine::SetReferencePoint(ToxReferencePoint value) {
  referencePoint_ = value;
  // The band rectangle supplies the origin of caller coordinates, so it has to follow the
  // reference point.
  UpdateBandRect();
}

void ToxCustomDocumentEngine::SetInputXRes(Integer value) {
  if (value > 0) inputXRes_ = value;
}

void ToxCustomDocumentEngine::SetInputYRes(Integer value) {
  if (value > 0) inputYRes_ = value;
}

void ToxCustomDocumentEngine::SetPagesToRender(const std::string& value) {
  // Parsing comes first because it can raise; the ranges and their text then both keep their old
  // values and still agree.
  pageRanges_ = ToxPageRanges::Parse(value);
  pagesToRender_ = value;
}

void ToxCustomDocumentEngine::SetSetupDialog(ToxBaseDlg* value) {
  // Notification is withdrawn from the old dialog before the pointer changes, so its later
  // destruction no longer concerns this engine.
  if (setupDialog_) setupDialog_->RemoveFreeNotification(this);
  setupDialog_ = value;
  if (value) value->FreeNotification(this);
}

void ToxCustomDocumentEngine::SetSettings(ToxDocSettings* value) {
  // Setting the same object again must not leave and rejoin it, as joining copies the shared
  // settings in once more.
  if (value == settings_) return;
  if (settings_) settings_->RemoveEngine(this);
  settings_ = value;
  if (value) value->AddEngine(this);
}

void ToxCustomDocumentEngine::SetUserStream(platform::TStream* value) {
  if (!isDocumentStarted_) userStream_ = value;
}

void ToxCustomDocumentEngine::Notification(platform::TComponent* component, platform::TOperation operation) {
  ToxBaseComponent::Notification(component, operation);
  // The dialog is not owned, so the pointer is cleared when it goes away.
  if (operation == platform::opRemove && component == setupDialog_) setupDialog_ = nullptr;
}

void ToxCustomDocumentEngine::AddTextItem(std::shared_ptr<ToxTextItem> item) {
  if (!isDocumentStarted_) return;
  // A text box is a text item too, but it stays in the document list even when the engine sorts
  // text.
  const bool plainText = dynamic_cast<ToxTextBoxItem*>(item.get()) == nullptr;
  if (sortTextItems_ && plainText)
    currentTextItems_->push_back(std::move(item));
  else
    currentDocumentItems_->push_back(std::move(item));
}

void ToxCustomDocumentEngine::AddDocumentItem(std::shared_ptr<ToxDocumentItem> item) {
  if (!isDocumentStarted_) return;
  // Text arriving as a general item takes the same route as a direct AddTextItem call, so sorting
  // treats both alike.
  if (auto text = std::dynamic_pointer_cast<ToxTextItem>(item))
    AddTextItem(std::move(text));
  else
    currentDocumentItems_->push_back(std::move(item));
}

Integer ToxCustomDocumentEngine::StoreImage(const platform::TGraphic& AGraphic, bool UseAsResource) {
  if (!isDocumentStarted_ || !capabilities_.Contains(ckImage)) return -1;
  // Creating the copy by class name keeps the picture's own kind. An unknown class and a failed
  // Assign both end as a null copy and share the error path below.
  std::unique_ptr<platform::TGraphic> copy = platform::CreateGraphicByClassName(AGraphic.ClassName());
  try {
    if (copy) copy->Assign(AGraphic);
  } catch (const platform::Exception&) {
    copy.reset();
  }
  if (!copy) {
    ReportError<EUnsupportedGraphics>();
    return -1;
  }
  return imageResources_->AddGraphic(std::move(copy), UseAsResource);
}

platform::TGraphic* ToxCustomDocumentEngine::GetImageResource(Integer Index) const {
  return imageResources_ ? imageResources_->Graphic(Index) : nullptr;
}

bool ToxCustomDocumentEngine::IsImageFormatSupported(ToxOutputImageFormat, std::string&) { return true; }

}  // namespace ox
