/*
 * Ties a live platform control to a document item and carries it through formatting, undo,
 * painting, printing, saving and loading. Hold is the one place that points the item at a control
 * and subscribes to its release, while SetControl adds the ownership rules on top. AttachTo and
 * Detach only change the control's window parent and keep it hidden; AdjustInserted then positions
 * it and decides whether it shows. Loading runs line by line through ReadZTFLine, which creates
 * the control from its class name, applies the extra properties and reads the body last. Both the
 * control's class and the classes inside its body are looked up in one list shared by the whole
 * program.
 */
#include "model/items/control_items.h"

#include <algorithm>
#include <vector>

#include "foundation/graphics/text_run_drawing.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/html_text.h"
#include "foundation/text/item_text.h"
#include "foundation/ztf/ztf_lines.h"
#include "model/draw_line_info.h"
#include "model/items/control_images.h"
#include "model/items/inline_items_common.h"
#include "model/zt_item_registry.h"
#include "model/zt_model_hooks.h"
#include "model/ztf/ztf_components.h"
#include "platform/classes/class_info.h"
#include "platform/classes/component.h"
#include "platform/classes/component_stream.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/win_control.h"

namespace zt {

using platform::TControl;
using platform::TWinControl;

// ---- The allow-list

namespace {

// The list is a local static, so it is built on the first call and registration works even from
// another unit's static initializer. It holds plain pointers that it does not own, so a class
// descriptor must outlive its registration.
std::vector<const platform::TClassInfo*>& AllowedControlClasses() {
  static std::vector<const platform::TClassInfo*> classes;
  return classes;
}

}  // namespace

// Null pointers and classes already present are skipped. Registering a class twice therefore
// leaves one entry, and a single UnRegisterZTControlClass call removes it.
void RegisterZTControlClasses(std::initializer_list<const platform::TClassInfo*> Classes) {
  auto& list = AllowedControlClasses();
  for (const platform::TClassInfo* cls : Classes)
    if (cls && std::find(list.begin(), list.end(), cls) == list.end()) list.push_back(cls);
}

// Matches by the address of the class descriptor, not by name. A class that is not in the list
// changes nothing, and controls already created from the class are not touched.
void UnRegisterZTControlClass(const platform::TClassInfo& Class) {
  auto& list = AllowedControlClasses();
  list.erase(std::remove(list.begin(), list.end(), &Class), list.end());
}

// Consulted by ReadControlClass for the control itself and by the lookup in ReadControlBody for
// the components inside it, so a change here affects both.
const platform::TClassInfo* FindZTControlClass(std::string_view Name) {
  for (const platform::TClassInfo* cls : AllowedControlClasses())
    if (platform::SameText(cls->Name(), Name)) return cls;
  return nullptr;
}

namespace {

// Null when there is no document or when its parent control is not windowed. Callers pass the
// result straight to SetParent, so in those cases the control simply ends up without a parent.
TWinControl* ParentWindowOf(TCustomZTData* data) {
  return data ? dynamic_cast<TWinControl*>(data->GetParentControl()) : nullptr;
}

// Walks from the given data up through its parents, so an unrotated cell inside a rotated one
// still counts as rotated. Null data counts as not rotated.
bool IsRotated(TCustomZTData* data) {
  for (TCustomZTData* d = data; d; d = d->GetParentData())
    if (d->GetRotation() != ztrotNone) return true;
  return false;
}

bool ValidPercent(Integer p) { return p >= 1 && p <= 100; }

}  // namespace

// ---- Creation and copying

TZTControlItemInfo::TZTControlItemInfo(platform::TPersistent* ZTData) : TZTRectItemInfo(ZTData) {
  StyleNo = ztsnComponent;
}

// Tells its item when the item's control is freed by someone else.
class TZTControlWatch : public platform::TComponent {
 public:
  // The watch keeps a reference to its item, so it must not outlive it. The item owns the watch
  // through FWatch and unsubscribes it in its destructor.
  explicit TZTControlWatch(TZTControlItemInfo& item) : item_(item) {}
  void Notification(platform::TComponent* component, platform::TOperation operation) override {
    // Only the pointer is cleared, because the control is already being destroyed by someone else.
    // Notices about other components are ignored, so the item loses its control only when that
    // very control goes.
    if (operation == platform::opRemove && component && component == item_.FControl) item_.FControl = nullptr;
    platform::TComponent::Notification(component, operation);
  }

 private:
  TZTControlItemInfo& item_;
};

TZTControlItemInfo::TZTControlItemInfo(platform::TPersistent* ZTData, TControl* AControl, TZTVAlign AVAlign)
    : TZTControlItemInfo(ZTData) {
  // Hold is enough here because there is no earlier control to free, and FShared is still false,
  // which makes the item the owner.
  Hold(AControl);
  VAlign = AVAlign;
}

// The pointer is copied first because Hold(nullptr) clears FControl. Unsubscribing before the
// delete also keeps the watch from being called back about a control that the item itself is
// freeing.
TZTControlItemInfo::~TZTControlItemInfo() {
  TControl* control = FControl;
  Hold(nullptr);
  if (!control) return;
  if (FShared) {
    control->Hide();
    control->SetParent(nullptr);
  } else {
    delete control;
  }
}

// Unsubscribes from the old control before the pointer changes, then subscribes to the new one.
// The watch is created on first use and reused afterwards. Hold frees nothing and leaves FShared
// alone, so the caller must deal with the old control.
void TZTControlItemInfo::Hold(TControl* AControl) {
  if (FControl && FWatch) FControl->RemoveFreeNotification(FWatch.get());
  FControl = AControl;
  if (!FControl) return;
  if (!FWatch) FWatch = std::make_unique<TZTControlWatch>(*this);
  FControl->FreeNotification(FWatch.get());
}

const TZTItemClass& TZTControlItemInfo::StaticItemClass() {
  return ZTItemClassOf<TZTControlItemInfo>("TZTControlItemInfo");
}
const TZTItemClass& TZTControlItemInfo::ItemClass() const { return StaticItemClass(); }

// Passing the control already held returns at once; otherwise it would be deleted while still in
// use. The old control is deleted only after Hold has unsubscribed from it. FShared describes the
// old control until that point and is then cleared, so a shared replacement needs ztepShared set
// again after this call.
void TZTControlItemInfo::SetControl(TControl* AControl) {
  if (AControl == FControl) return;
  TControl* old = FControl;
  Hold(AControl);
  if (!FShared) delete old;
  FShared = false;
}

void TZTControlItemInfo::SetVisible(bool Value) {
  FVisible = Value;
  // A control without a parent only has the wish recorded in FVisible; AdjustInserted applies it
  // when the item is next placed. Rotation wins over the wish, so a control in a rotated document
  // stays hidden even when Value is true.
  if (FControl && FControl->Parent()) FControl->SetVisible(Value && !IsRotated(FDocument));
}

void TZTControlItemInfo::Assign(const platform::TPersistent& Source) {
  if (const auto* src = dynamic_cast<const TZTControlItemInfo*>(&Source); src && src != this) {
    PercentWidth = src->PercentWidth;
    FResizable = src->FResizable;
    FVisible = src->FVisible;
  }
  TZTRectItemInfo::Assign(Source);
}

// Tag keeps the wanted document position, while Top may be limited by the host. With x = 10, y =
// 40000 and a spacing of 2 pixels, Left becomes 12 and Tag 40002, and the host derives the actual
// top from the control. Without adjusty the top is left as it was.
void TZTControlItemInfo::AdjustInserted(Integer x, Integer y, bool adjusty) {
  if (!FControl) return;
  TZTStyle* style = FDocument ? FDocument->GetZTStyle() : nullptr;
  const Integer sp = ItemPixels(style, Spacing);
  FControl->SetLeft(x + sp);
  FControl->SetTag(y + sp);
  if (adjusty) {
    // The viewer keeps tops within the range its window allows.
    if (auto* host = dynamic_cast<IZTChildControlHost*>(FControl->Parent()))
      host->PlaceChildVertically(*FControl);
    else
      FControl->SetTop(FControl->Tag());
  }
  // Attaching leaves the control hidden, so this is the step that makes it appear, once its
  // position is known.
  FControl->SetVisible(FVisible && !IsRotated(FDocument));
}

// ---- Sizes

Integer TZTControlItemInfo::GetImageWidth(TZTStyle*) const { return FControl ? FControl->Width() : 0; }
Integer TZTControlItemInfo::GetImageHeight(TZTStyle*) const { return FControl ? FControl->Height() : 0; }
// Spacing is added on both sides: a control 100 pixels wide with 3 pixels of spacing takes 106.
// Without a control the image size is 0 and only the spacing remains.
Integer TZTControlItemInfo::GetWidth(TZTStyle* ZTStyle) const {
  return GetImageWidth(ZTStyle) + 2 * ItemPixels(ZTStyle, Spacing);
}
Integer TZTControlItemInfo::GetHeight(TZTStyle* ZTStyle) const {
  return GetImageHeight(ZTStyle) + 2 * ItemPixels(ZTStyle, Spacing);
}
// The control's size and the spacing are converted to device units separately and then added.
// Width uses the horizontal conversion and height the vertical one, so the two may scale
// differently.
Integer TZTControlItemInfo::GetWidthEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const {
  return ScreenToDeviceX(GetImageWidth(ZTStyle), sad) + 2 * ItemDevicePixelsX(ZTStyle, Spacing, sad);
}
Integer TZTControlItemInfo::GetHeightEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const {
  return ScreenToDeviceY(GetImageHeight(ZTStyle), sad) + 2 * ItemDevicePixelsY(ZTStyle, Spacing, sad);
}

Integer TZTControlItemInfo::GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas*,
                                        platform::TPersistent* ZTData) const {
  TZTStyle* style = ItemStyleSheet(ZTData);
  // A percent-width control adapts to the document, so its current width must not hold the minimum
  // up; a fixed 20 screen pixels is used instead.
  const Integer w = PercentWidth != 0 ? 20 : GetImageWidth(style);
  return ScreenToDeviceX(w, sad) + 2 * ItemDevicePixelsX(style, Spacing, sad);
}

bool TZTControlItemInfo::GetBoolValue(TZTItemBoolProperty Prop) const {
  switch (Prop) {
    case ztbpValid: return FControl != nullptr;
    // A percent width rules out resizing by hand, because OnDocWidthChange would overwrite the
    // result at the next width change.
    case ztbpResizable: return FResizable && PercentWidth == 0;
    case ztbpCanSaveUnicode: case ztbpImmediateControlOwner: case ztbpResizeHandlesOutside: return true;
    default: return TZTRectItemInfo::GetBoolValue(Prop);
  }
}

bool TZTControlItemInfo::GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const {
  switch (Prop) {
    case ztbpDisplayActiveState: return true;
    case ztbpAllowsFocus: {
      // The cast gives null both for a missing control and for one without a window, so neither
      // accepts focus.
      auto* w = dynamic_cast<TWinControl*>(FControl);
      return w && w->TabStop() && w->CanFocus();
    }
    case ztbpXORFocus: return false;
    case ztbpActualPrintSize: return ValidPercent(PercentWidth);
    default: return TZTRectItemInfo::GetBoolValueEx(Prop, ZTStyle);
  }
}

void TZTControlItemInfo::OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool Printing, platform::TCanvas*,
                                          platform::TPersistent* ZTData, const TZTScreenAndDevice* sad,
                                          Integer& HShift, Integer& Desc, bool, bool, bool) {
  TZTStyle* style = ItemStyleSheet(ZTData);
  HShift = 0;
  // A fixed-width control needs no new size, so dli is left untouched and only the shift and
  // descent are reported.
  if (!ValidPercent(PercentWidth)) {
    Desc = ItemPixels(style, Spacing);
    return;
  }
  // The product is formed in 64 bits so that a large DocWidth times the percentage cannot
  // overflow. With DocWidth 600 and 50 percent the item is 300 wide; with 5 pixels of spacing on
  // each side the control gets 290.
  const Integer width = static_cast<Integer>(static_cast<platform::Int64>(DocWidth) * PercentWidth / 100);
  // Printing must not resize the live control on screen, so only the drawing item takes the new
  // width then. The lower bound of 0 covers spacing wider than the item.
  if (FControl && !Printing) FControl->SetWidth(std::max<Integer>(width - 2 * ItemPixels(style, Spacing), 0));
  if (dli) {
    dli->Width = width;
    dli->Height = ScreenToDeviceY(GetImageHeight(style), sad) + 2 * ItemDevicePixelsY(style, Spacing, sad);
  }
  Desc = ItemDevicePixelsY(style, Spacing, sad);
}

// ---- Document life

void TZTControlItemInfo::Notify(platform::TObject* ZTData, Integer Action, Integer ItemNo) {
  // Objects that are not document data are passed over without an error, so callers may hand on
  // whatever they received.
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  if (!data) return;
  data->ControlAction(data, static_cast<TZTControlAction>(Action), ItemNo, this);
}

// Hides the control before giving it a parent, so it does not flash up at a stale position;
// AdjustInserted shows it later. FDocument keeps its earlier value when ZTData is not document
// data.
void TZTControlItemInfo::AttachTo(platform::TObject* ZTData) {
  if (auto* data = dynamic_cast<TCustomZTData*>(ZTData)) FDocument = data;
  if (!FControl) return;
  FControl->Hide();
  FControl->SetParent(ParentWindowOf(FDocument));
}

// FDocument is kept, so rotation checks still refer to the last document until the item is
// attached to another.
void TZTControlItemInfo::Detach() {
  if (!FControl) return;
  FControl->Hide();
  FControl->SetParent(nullptr);
}

void TZTControlItemInfo::Inserting(platform::TObject* ZTData, TZTRawByteString& Text, bool Safe) {
  // A safe insertion, or one without a document, leaves the control without a window parent
  // instead of attaching it.
  if (Safe || !ZTData) {
    Detach();
  } else {
    AttachTo(ZTData);
  }
  TZTRectItemInfo::Inserting(ZTData, Text, Safe);
}

void TZTControlItemInfo::Hiding() { Detach(); }

void TZTControlItemInfo::Unhiding(platform::TObject* ZTData) { AttachTo(ZTData); }

void TZTControlItemInfo::MovingToUndoList(Integer ItemNo, platform::TObject* ZTData,
                                          platform::TObject* AContainerUndoItem) {
  // The control leaves its window before the application is told, so the handler for
  // ztcaMoveToUndoList sees it hidden and without a parent. The way back runs in the opposite
  // order: the application is told first and the parent is set afterwards.
  Detach();
  Notify(ZTData, ztcaMoveToUndoList, ItemNo);
  TZTRectItemInfo::MovingToUndoList(ItemNo, ZTData, AContainerUndoItem);
}

void TZTControlItemInfo::MovingFromUndoList(Integer ItemNo, platform::TObject* ZTData) {
  Notify(ZTData, ztcaMoveFromUndoList, ItemNo);
  if (auto* data = dynamic_cast<TCustomZTData*>(ZTData)) FDocument = data;
  // No Hide is needed here because Detach hid the control on its way into the undo list. It stays
  // hidden until AdjustInserted places it.
  if (FControl) FControl->SetParent(ParentWindowOf(FDocument));
}

void TZTControlItemInfo::Focusing() {
  if (auto* w = dynamic_cast<TWinControl*>(FControl); w && w->CanFocus()) w->SetFocus();
}

// ---- Painting and printing

void TZTControlItemInfo::Paint(Integer x, Integer y, platform::TCanvas* Canvas, TZTItemDrawStates State,
                               TZTStyle* Style, TZTDrawLineInfo*) {
  // Only frames and the hidden-text mark are drawn here, and an item with FVisible false gets none
  // of them.
  if (!Canvas || !FVisible) return;
  const Integer w = GetImageWidth(Style), h = GetImageHeight(Style);
  // Both spacings come from the same Spacing value, so the frame grows equally in each direction.
  // For w = 100 and 2 pixels of spacing at x = 10, the selection frame runs from 10 to 114 and the
  // current-item frame from 9 to 115, which keeps both visible when they are drawn together.
  const Integer bw2 = 2 * ItemPixels(Style, Spacing), bh2 = bw2;
  auto frame = [&](platform::TColor color, Integer l, Integer t, Integer r, Integer b) {
    Canvas->Pen().SetColor(color);
    Canvas->Pen().SetWidth(1);
    Canvas->Pen().SetStyle(platform::psSolid);
    Canvas->Brush().SetStyle(platform::bsClear);
    Canvas->Rectangle(l, t, r, b);
  };
  if (Style && State.Contains(ztidsCurrent) && Style->CurrentItemColor() != platform::clNone)
    frame(Style->CurrentItemColor(), x - 1, y - 1, x + w + bw2 + 1, y + h + bh2 + 1);
  if (Style && State.Contains(ztidsSelected)) {
    const platform::TColor c = State.Contains(ztidsControlFocused) ? Style->SelColor() : Style->InactiveSelColor();
    if (c != platform::clNone) frame(c, x, y, x + w + bw2, y + h + bh2);
  }
  if (Hidden) {
    const platform::TColor c = ItemTextStyle0Color(Style);
    DrawDottedLine(Canvas, c, x, x + w + bw2, y + h + bh2 + 1, Style ? Style->GraphicInterface() : nullptr);
  }
}

// Returns false when either bitmap is missing, which includes a control of no size, for which
// GetControlImage gives null.
bool TZTControlItemInfo::PrintImageToBitmap(platform::TBitmap* Bkgnd, platform::TBitmap* Image,
                                            Integer PartTop) const {
  if (!Bkgnd || !Image) return false;
  if (MinHeightOnPage() > 0) {
    // A split control is not centred: the whole picture is drawn shifted up and the background
    // clips it to the slice. If the part starts at row 200, PartTop is -200 and row 200 lands at
    // the top.
    Bkgnd->Canvas()->Draw(0, PartTop, Image);
  } else {
    // The background only ever grows, never shrinks, so the picture fits whole. It is then
    // centred: a picture 100 wide on a background 120 wide starts at 10, which leaves the spacing
    // around it.
    if (Bkgnd->Width() < Image->Width() || Bkgnd->Height() < Image->Height())
      Bkgnd->SetSize(std::max(Bkgnd->Width(), Image->Width()), std::max(Bkgnd->Height(), Image->Height()));
    Bkgnd->Canvas()->Draw((Bkgnd->Width() - Image->Width()) / 2, (Bkgnd->Height() - Image->Height()) / 2, Image);
  }
  Bkgnd->Modified();
  return true;
}

bool TZTControlItemInfo::PrintToBitmap(platform::TBitmap* Bkgnd, bool, TControl* Zentrova, TZTDrawLineInfo* dli,
                                       Integer Part, TZTColorMode) {
  if (!FVisible || !FControl) return false;
  std::unique_ptr<platform::TBitmap> image;
  auto* source = dynamic_cast<IZTPrintComponentSource*>(Zentrova);
  // The application's picture is tried first, and the control is drawn here only when there is no
  // such source or it declines.
  if (!source || !source->GetPrintComponentImage(FControl, image)) image = GetControlImage(*FControl);
  const TZTImagePrintPart* part = ImagePrintPartOf(dli, Part);
  // ImgTop is negated because the picture must move up by as much as earlier parts have already
  // shown. Without a part the offset is 0.
  return PrintImageToBitmap(Bkgnd, image.get(), part ? -part->ImgTop : 0);
}

std::unique_ptr<TZTDrawLineInfo> TZTControlItemInfo::CreatePrintingDrawItem(platform::TPersistent* ZTData,
                                                                            const TParaInfo&,
                                                                            const TZTScreenAndDevice& sad) {
  if (MinHeightOnPage() == 0) return nullptr;
  TZTStyle* style = ItemStyleSheet(ZTData);
  auto info = std::make_unique<TZTMultiImagePrintInfo>(this, ItemDocument(ZTData), style);
  info->Width = GetWidthEx(style, &sad);
  info->Height = GetHeightEx(style, &sad);
  return info;
}

// ---- Extra properties

bool TZTControlItemInfo::SetExtraIntProperty(TZTExtraItemProperty Prop, Integer Value) {
  switch (Prop) {
    case ztepMinHeightOnPage: SetMinHeightOnPage(Value); return true;
    case ztepResizable: FResizable = Value != 0; return true;
    // Goes through SetVisible rather than setting the field, so a control already on screen reacts
    // at once.
    case ztepVisible: SetVisible(Value != 0); return true;
    case ztepShared: FShared = Value != 0; return true;
    default: return TZTRectItemInfo::SetExtraIntProperty(Prop, Value);
  }
}

bool TZTControlItemInfo::GetExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) const {
  switch (Prop) {
    case ztepMinHeightOnPage: Value = MinHeightOnPage(); return true;
    case ztepResizable: Value = FResizable ? 1 : 0; return true;
    case ztepVisible: Value = FVisible ? 1 : 0; return true;
    case ztepShared: Value = FShared ? 1 : 0; return true;
    default: return TZTRectItemInfo::GetExtraIntProperty(Prop, Value);
  }
}

Integer TZTControlItemInfo::GetZTFExtraPropertyCount() const {
  // Each condition adds 0 or 1 and must match a line written by SaveZTFExtraProperties. A
  // resizable, invisible, unshared control without a minimum height adds 2. A new property has to
  // be added in both places.
  return TZTRectItemInfo::GetZTFExtraPropertyCount() + (MinHeightOnPage() > 0) + FResizable + !FVisible + FShared;
}

// Only values that differ from a new item's defaults are written, so an absent line means the
// default when the record is read back.
void TZTControlItemInfo::SaveZTFExtraProperties(platform::TStream& Stream) const {
  TZTRectItemInfo::SaveZTFExtraProperties(Stream);
  if (MinHeightOnPage() > 0) WriteZTFExtraIntProperty(Stream, ztepMinHeightOnPage, MinHeightOnPage());
  if (FResizable) WriteZTFExtraIntProperty(Stream, ztepResizable, 1);
  if (!FVisible) WriteZTFExtraIntProperty(Stream, ztepVisible, 0);
  if (FShared) WriteZTFExtraIntProperty(Stream, ztepShared, 1);
}

// ---- Native format

void TZTControlItemInfo::SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                                 Integer ParaRef, const TZTRawByteString& Name, TZTMultiDrawItemPart*,
                                 bool ForceSameAsPrev) const {
  TCustomZTData* data = ItemDocument(ZTData);
  const TZTFOptions options = data ? data->GetZTFOptions() : TZTFOptions{};
  // A control of a class that cannot describe itself (or holding one) could not be read back as
  // it is: it is saved by name, for the application to supply, and the rest of the document is
  // kept.
  const bool body = FControl && options.Contains(ztfoSaveControlsBody) && platform::CanWriteComponent(*FControl);
  const bool binary = body && options.Contains(ztfoSaveBinary);
  // ReadZTFLine branches on this number: 0 is a body in hexadecimal text, 1 a name only, 2 a
  // binary body. The base line count in the header follows suit: 3 for name, class and body, or 1
  // for the name alone.
  const Integer readType = body ? (binary ? 2 : 0) : 1;
  ZTFWriteLine(Stream, ZTFHeaderLine(&ItemStyleNames(ZTData), ItemUsesStyleNames(ZTData), ParaRef, body ? 3 : 1,
                                     readType, ForceSameAsPrev, ZTData));
  ZTFWriteLine(Stream, EncodeZTFLineBreaks(Name));
  if (body) ZTFWriteLine(Stream, FControl->ClassName());
  SaveZTFExtraProperties(Stream);
  if (!body) return;
  // ControlAction takes a modifiable item while saving is const, hence the cast. The two notices
  // surround only the writing of the body; a record saved by name sends neither.
  auto* self = const_cast<TZTControlItemInfo*>(this);
  if (data) data->ControlAction(data, ztcaBeforeZTFSave, ItemNo, self);
  if (binary)
    ZTFSaveControlBinary(Stream, *FControl);
  else
    ZTFWriteLine(Stream, ZTFSaveControlToHex(*FControl));
  if (data) data->ControlAction(data, ztcaAfterZTFSave, ItemNo, self);
}

namespace {

// A control the reader cannot give back: said through the warnings; the record fails unless
// the options ignore unknown controls.
bool UnknownControl(platform::TPersistent* ZTData) {
  AddItemZTFWarning(ZTData, ztfwUnknownCtrls);
  // Without a document there are no options to consult, so the unknown control fails the record.
  TCustomZTData* data = ItemDocument(ZTData);
  return data && data->GetZTFOptions().Contains(ztfoIgnoreUnknownCtrls);
}

}  // namespace

bool TZTControlItemInfo::ReadControlClass(std::string_view Name, platform::TPersistent* ZTData) {
  // Any control from before is released first, so a rejected class leaves the item empty.
  // ReadControlBody relies on that to recognise a body it should pass over.
  SetControl(nullptr);
  if (const platform::TClassInfo* cls = FindZTControlClass(Name); cls && cls->CanCreate()) {
    std::unique_ptr<platform::TPersistent> made = cls->Create();
    // Ownership leaves the smart pointer only after the cast succeeds. An object of an allowed
    // class that is not a control is freed on leaving the block and treated as unknown.
    if (auto* control = dynamic_cast<TControl*>(made.get())) {
      made.release();
      control->Hide();
      control->SetParent(ParentWindowOf(ItemDocument(ZTData)));
      SetControl(control);
      return true;
    }
  }
  // Not a control class the application allows: the record's body is skipped.
  return UnknownControl(ZTData);
}

bool TZTControlItemInfo::ReadControlBody(std::string_view s, platform::TPersistent* ZTData, Integer ReadType) {
  if (!FControl) return true;  // an unknown class that is ignored
  TCustomZTData* data = ItemDocument(ZTData);
  TCustomZTData* absRoot = data ? data->GetAbsoluteRootData() : nullptr;
  // Remembers whether the root was already skipping formatting, so an outer operation that set the
  // flag still finds it set afterwards. Both the normal path and the exception path honour this.
  const bool wasSkipping = absRoot && absRoot->State.Contains(ztstSkipFormatting);
  if (absRoot) absRoot->State.Include(ztstSkipFormatting);
  // Properties the class does not publish are never set: the document's handler skips them when
  // the options say so, otherwise they fail the record. Components inside the control are made
  // only of the allowed classes, as the control itself: one of another class is an unknown
  // control, skipped when the options ignore unknown controls (or unknown control properties),
  // else it fails the record.
  const TZTFOptions options = data ? data->GetZTFOptions() : TZTFOptions{};
  const bool ignoreUnknownProperties = options.Contains(ztfoIgnoreUnknownCtrlProperties);
  const bool ignoreUnknownControls = options.Contains(ztfoIgnoreUnknownCtrls);
  // Links the two callbacks: the class lookup sets it on a refusal, and the next error report uses
  // it up. That report is then judged as an unknown class, and later ones as property errors
  // again.
  bool unknownClass = false;
  const platform::TReaderError onError = [&](const std::string& message, bool& handled) {
    if (unknownClass) {
      unknownClass = false;
      handled = ignoreUnknownControls || ignoreUnknownProperties;
    } else if (ignoreUnknownProperties) {
      data->DoOnCtrlReaderError(message, handled);
    } else {
      AddItemZTFWarning(ZTData, ztfwUnknownCtrlProperties);
      handled = false;
    }
  };
  const platform::TReaderClassLookup allowed = [&](std::string_view name) {
    const platform::TClassInfo* cls = FindZTControlClass(name);
    if (!cls) {
      AddItemZTFWarning(ZTData, ztfwUnknownCtrls);
      unknownClass = true;
    }
    return cls;
  };
  // The loader receives the control through a smart pointer, so an exception frees it.
  // Hold(nullptr) must come along with this, or the item would keep a pointer to the freed
  // control.
  std::unique_ptr<platform::TComponent> component(FControl);
  Hold(nullptr);
  bool ok = false;
  try {
    ok = ReadType == 2 ? ZTFLoadControlFromString(s, component, onError, {}, allowed)
                       : ZTFLoadControlFromHex(s, component, onError, {}, allowed);
  } catch (...) {
    if (absRoot && !wasSkipping) absRoot->State.Exclude(ztstSkipFormatting);
    throw;
  }
  if (absRoot && !wasSkipping) absRoot->State.Exclude(ztstSkipFormatting);
  // Hold is used instead of SetControl because SetControl would clear FShared, which an extra
  // property line read before the body may have set.
  Hold(dynamic_cast<TControl*>(component.release()));
  if (!ok) return false;
  if (!FControl) return UnknownControl(ZTData);
  FControl->Hide();
  // The parent is set again because the loader may hand back a different object from the one
  // ReadControlClass prepared.
  FControl->SetParent(ParentWindowOf(data));
  return true;
}

bool TZTControlItemInfo::ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType,
                                     Integer LineNo, Integer LineCount, TZTRawByteString& Name,
                                     TZTFReadMode& ReadMode, TZTFReadState& ReadState, bool UTF8Strings, bool&) {
  const bool body = ReadType != 1;
  if (body && LineCount < 3) return false;  // name, class and body at least
  if (ReadType == 2 && LineNo == LineCount - 2) ReadMode = rmBeforeBinary;
  if (LineNo == 0) {
    Name = DecodeZTFLineBreaks(s);
    if (!body) {
      TCustomZTData* data = ItemDocument(ZTData);
      const platform::Cardinal cp = data ? data->GetDefaultCodePage() : platform::CP_ACP;
      // The application supplies the control (the item owns it from now on).
      SetControl(data ? data->ZTFControlNeeded(ItemTextToString(Name, ItemOptions.IsUnicode(), cp), Tag) : nullptr);
      if (!FControl) return UnknownControl(ZTData);
      FControl->Hide();
      FControl->SetParent(ParentWindowOf(data));
    }
    return true;
  }
  if (!body || (LineNo > 1 && LineNo < LineCount - 1)) {
    ReadZTFExtraProperty(s, UTF8Strings);
    return true;
  }
  if (LineNo == 1) return ReadControlClass(s, ZTData);
  // Set before the body is read, so the caller gets rstSkip whether the reading succeeds or fails.
  ReadState = rstSkip;
  return ReadControlBody(s, ZTData, ReadType);
}

// ---- Output through the application

TZTRawByteString TZTControlItemInfo::AsText(Integer, platform::TPersistent* ZTData, const TZTRawByteString&,
                                            const std::string& Path, bool, bool Unicode,
                                            platform::Cardinal CodePage) const {
  TCustomZTData* data = ItemDocument(ZTData);
  if (!data || !FControl) return {};
  const std::u16string text = data->SaveComponentToFile(Path, FControl, ztsfText);
  // The application's text is UTF-16; it is returned either as raw Unicode bytes or converted to
  // the requested code page, where characters outside that page cannot be kept.
  return Unicode ? UnicodeToRaw(text) : platform::WideToAnsi(text, CodePage);
}

void TZTControlItemInfo::SaveRTF(platform::TStream& Stream, const std::string&, platform::TPersistent* ZTData,
                                 Integer, Integer, TCustomZTRTFTables*, TZTIntegerList*, TZTIntegerList*,
                                 TZTIntegerList*, bool HiddenParent) {
  TCustomZTData* data = ItemDocument(ZTData);
  if (!data || !FControl) return;
  const std::u16string text = data->SaveComponentToFile("", FControl, ztsfRTF);
  // An empty answer returns before the hidden group is opened, so no empty group is left in the
  // output.
  if (text.empty()) return;
  const bool hidden = Hidden || HiddenParent;
  if (hidden) Stream.WriteString("{\\v");
  Stream.WriteString(platform::WideToAnsi(text));
  if (hidden) Stream.WriteString("}");
}

void TZTControlItemInfo::SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer,
                                    const TZTRawByteString&, const std::string& Path, const std::string&, Integer&,
                                    platform::TColor, std::uint32_t SaveOptions, bool, TZTList*) {
  TCustomZTData* data = ItemDocument(ZTData);
  if (!data || !FControl) return;
  const std::u16string text = data->SaveComponentToFile(Path, FControl, ztsfHTML);
  // The application's text passes through EncodeHTMLText with the save options and the document's
  // style before it is written; an empty answer writes nothing.
  if (!text.empty()) Stream.WriteString(TCustomZTData::EncodeHTMLText(text, SaveOptions, data->GetZTStyle()));
}

// Uses the same style number that the constructor puts in StyleNo, so looking up an item's number
// leads back to this class.
void RegisterControlItemClass() { SetBuiltinItemClass(ztsnComponent, TZTControlItemInfo::StaticItemClass()); }

}  // namespace zt
