// The application's answers that a document asks of the document owning the whole tree: each
// hook forwards to the root or the absolute root, where the viewer's document fires the
// control's events. A top document without a viewer answers nothing.
#include "model/items/control_items.h"
#include "model/items/picture_items.h"
#include "model/zt_data.h"

namespace zt {

namespace {

// The document the hook goes on to, or nullptr when this one is the end of its chain.
TCustomZTData* Next(TCustomZTData* self, TCustomZTData* up) { return up && up != self ? up : nullptr; }

}  // namespace

// Does nothing unless item is a control item that currently has a control; a null item fails the
// cast and is ignored too. Unlike the other hooks it does not go through Next, so ControlAction2
// is called even when this document is itself the absolute root. data and itemNo pass through
// unchanged and still identify the original place.
void TCustomZTData::ControlAction(TCustomZTData* data, TZTControlAction action, Integer itemNo,
                                  TCustomZTItemInfo* item) {
  auto* controlItem = dynamic_cast<TZTControlItemInfo*>(item);
  platform::TControl* control = controlItem ? controlItem->Control() : nullptr;
  if (!control) return;
  if (TCustomZTData* root = GetAbsoluteRootData()) root->ControlAction2(data, action, itemNo, control);
}

// Repeats the question on the absolute root. Next yields nullptr when there is no root or the root
// is this document, which ends the recursion with false; without that check a root would call
// itself endlessly.
bool TCustomZTData::IsAssignedOnProgress() {
  TCustomZTData* up = Next(this, GetAbsoluteRootData());
  return up && up->IsAssignedOnProgress();
}

void TCustomZTData::DoProgress(TZTLongOperation operation, TZTProgressStage stage, platform::Byte percentDone) {
  if (TCustomZTData* up = Next(this, GetAbsoluteRootData())) up->DoProgress(operation, stage, percentDone);
}

// An empty string means there is no extra code to write, and that is the answer at the end of the
// chain.
std::u16string TCustomZTData::GetExtraRTFCode(TZTRTFSaveArea area, platform::TObject* obj, Integer index1,
                                              Integer index2, bool inStyleSheet) {
  TCustomZTData* up = Next(this, GetAbsoluteRootData());
  return up ? up->GetExtraRTFCode(area, obj, index1, index2, inStyleSheet) : std::u16string{};
}

std::u16string TCustomZTData::GetExtraHTMLCode(TZTHTMLSaveArea area, bool cssVersion) {
  TCustomZTData* up = Next(this, GetAbsoluteRootData());
  return up ? up->GetExtraHTMLCode(area, cssVersion) : std::u16string{};
}

// Goes through GetRootData rather than the absolute root. styleNo, itemTag and itemName are
// in-out: at the end of the chain they keep the values the caller passed, so the caller must set
// them beforehand.
void TCustomZTData::ReadHyperlink(const std::u16string& target, const std::u16string& extras, TZTLoadFormat docFormat,
                                  Integer& styleNo, TZTTag& itemTag, std::u16string& itemName) {
  if (TCustomZTData* up = Next(this, GetRootData()))
    up->ReadHyperlink(target, extras, docFormat, styleNo, itemTag, itemName);
}

// data and itemNo name the document and item that hold the link, which may lie deeper than the
// document answering. target and extras stay as passed if nobody answers.
void TCustomZTData::WriteHyperlink(Integer id, TCustomZTData* data, Integer itemNo, TZTSaveFormat saveFormat,
                                   std::u16string& target, std::u16string& extras) {
  if (TCustomZTData* up = Next(this, GetAbsoluteRootData()))
    up->WriteHyperlink(id, data, itemNo, saveFormat, target, extras);
}

// Returns ownership of the graphic, or nullptr when the chain ends here. In that case invalid is
// not written, so the caller has to initialise it.
std::unique_ptr<platform::TGraphic> TCustomZTData::ImportPicture(const std::u16string& location, Integer width,
                                                                 Integer height, bool& invalid) {
  TCustomZTData* up = Next(this, GetAbsoluteRootData());
  return up ? up->ImportPicture(location, width, height, invalid) : nullptr;
}

// Climbs by GetAbsoluteParentData instead of jumping to the root, so documents on the way can take
// part. At the top the hint passed in, upperHint, is returned as it is.
std::u16string TCustomZTData::GetItemHint(TCustomZTData* data, Integer itemNo, const std::u16string& upperHint) {
  TCustomZTData* up = Next(this, GetAbsoluteParentData());
  return up ? up->GetItemHint(data, itemNo, upperHint) : upperHint;
}

std::unique_ptr<platform::TGraphic> TCustomZTData::ZTFPictureNeeded(const std::u16string& name, const TZTTag& tag) {
  TCustomZTData* up = Next(this, GetRootData());
  return up ? up->ZTFPictureNeeded(name, tag) : nullptr;
}

platform::TControl* TCustomZTData::ZTFControlNeeded(const std::u16string& name, const TZTTag& tag) {
  TCustomZTData* up = Next(this, GetRootData());
  return up ? up->ZTFControlNeeded(name, tag) : nullptr;
}

// The end of the chain acts here instead of staying silent: it records a warning and reports the
// error as handled.
void TCustomZTData::DoOnCtrlReaderError(const std::string& message, bool& handled) {
  if (TCustomZTData* up = Next(this, GetRootData())) return up->DoOnCtrlReaderError(message, handled);
  // The set is read, extended and written back so that warnings already recorded are kept.
  TZTFWarnings warnings = GetZTFWarnings();
  warnings.Include(ztfwUnknownCtrlProperties);
  SetZTFWarnings(warnings);
  handled = true;
}

platform::TCustomImageList* TCustomZTData::ZTFImageListNeeded(Integer imageListTag) {
  TCustomZTData* up = Next(this, GetRootData());
  return up ? up->ZTFImageListNeeded(imageListTag) : nullptr;
}

// location and doDefault are left as the caller set them when there is no document further up, so
// their initial values decide what happens then.
void TCustomZTData::HTMLSaveImage(TCustomZTData* data, Integer itemNo, const std::string& path,
                                  platform::TColor backColor, std::string& location, bool& doDefault) {
  if (TCustomZTData* up = Next(this, GetAbsoluteRootData()))
    up->HTMLSaveImage(data, itemNo, path, backColor, location, doDefault);
}

// Turns the item into a document and number pair for the overload above. The number is looked up
// in this document, so item must belong to it.
void TCustomZTData::HTMLSaveImage(TZTGraphicItemInfo& item, const std::string& path, platform::TColor backColor,
                                  std::string& location, bool& doDefault) {
  HTMLSaveImage(this, GetItemNo(&item), path, backColor, location, doDefault);
}

std::u16string TCustomZTData::SaveComponentToFile(const std::string& path, platform::TPersistent* saveMe,
                                                  TZTSaveFormat saveFormat) {
  TCustomZTData* up = Next(this, GetAbsoluteRootData());
  return up ? up->SaveComponentToFile(path, saveMe, saveFormat) : std::u16string{};
}

// False means nobody took over saving the item; at the end of the chain text is then left
// untouched.
bool TCustomZTData::SaveItemToFile(const std::string& path, TCustomZTData* data, Integer itemNo,
                                   TZTSaveFormat saveFormat, bool unicode, TZTRawByteString& text) {
  TCustomZTData* up = Next(this, GetAbsoluteRootData());
  return up && up->SaveItemToFile(path, data, itemNo, saveFormat, unicode, text);
}

}  // namespace zt
