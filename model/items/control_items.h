// Embedded control items (style number -5): a live control in the text flow, placed when the
// document is formatted, hidden while the item is hidden or in the undo list, saved as a
// component stream, written to HTML, RTF and text through the application, printed through an
// image of the control.
//
// What holds:
// - A control is created from a document's own bytes (the native format, and so the clipboard
//   and drops) only when its class, and the class of every component inside it, is on the
//   allow-list the application fills with RegisterZTControlClasses. Other classes are skipped and
//   reported through the document's warnings (ztfwUnknownCtrls). Properties the class does not
//   publish are never set: with ztfoIgnoreUnknownCtrlProperties the document's
//   DoOnCtrlReaderError skips them (ztfwUnknownCtrlProperties), otherwise the record fails.
// - The item owns its control unless Shared; the control's window parent is the document's
//   parent control while the item is in a document, none while it is hidden, in undo or freed.
// - Every change of the control's life in a document reaches the application through the
//   document's ControlAction: read (ztcaAfterZTFLoad), saved, moved to and from undo, freed
//   (ztcaDestroy; ztcaDestroyInUndoList from an undo item).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "model/items/zt_text_items.h"

namespace platform {
class TClassInfo;
class TControl;
}  // namespace platform

namespace zt {

class TZTControlWatch;

// ---- The allow-list of control classes documents may create (empty at start).
// Classes must be registered stream classes whose instances are controls.
void RegisterZTControlClasses(std::initializer_list<const platform::TClassInfo*> Classes);
void UnRegisterZTControlClass(const platform::TClassInfo& Class);
// The allowed class of that name (names compare without case); nullptr when not allowed.
const platform::TClassInfo* FindZTControlClass(std::string_view Name);

class TZTControlItemInfo : public TZTRectItemInfo {
 public:
  Integer PercentWidth = 0;  // 1..100: the width follows the document width; else fixed

  explicit TZTControlItemInfo(platform::TPersistent* ZTData);
  // Owns AControl.
  TZTControlItemInfo(platform::TPersistent* ZTData, platform::TControl* AControl, TZTVAlign AVAlign);
  // Frees the control unless shared; a shared one is hidden and leaves the viewer (it stays the
  // application's).
  ~TZTControlItemInfo() override;
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  platform::TControl* Control() const { return FControl; }
  // Takes AControl (owned unless Shared is set afterwards); frees the old one unless shared.
  void SetControl(platform::TControl* AControl);
  bool Shared() const { return FShared; }
  bool Resizable() const { return FResizable; }
  bool Visible() const { return FVisible; }
  // Also shows or hides a control that has a parent.
  void SetVisible(bool Value);

  // PercentWidth, resizable and visible (not the control).
  void Assign(const platform::TPersistent& Source) override;
  bool OwnsControl(platform::TControl* AControl) const override { return AControl && AControl == FControl; }
  // Left := x + spacing, Tag := y + spacing (the viewer's vertical placement); with adjusty the
  // top follows at once. Shown only when visible and the document (and its parents) are not
  // rotated.
  void AdjustInserted(Integer x, Integer y, bool adjusty) override;

  // ---- Sizes (the control's, plus twice the spacing).
  Integer GetImageWidth(TZTStyle* ZTStyle) const override;
  Integer GetImageHeight(TZTStyle* ZTStyle) const override;
  Integer GetWidth(TZTStyle* ZTStyle) const override;
  Integer GetHeight(TZTStyle* ZTStyle) const override;
  Integer GetWidthEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const override;
  Integer GetHeightEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const override;
  // 20 pixels with a percent width, else the control's width (plus spacing).
  Integer GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* Canvas,
                      platform::TPersistent* ZTData) const override;
  bool GetBoolValue(TZTItemBoolProperty Prop) const override;
  bool GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const override;
  // With a percent width the drawing item is that part of DocWidth and the control (unless
  // printing) that width less twice the spacing.
  void OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool Printing, platform::TCanvas* Canvas,
                        platform::TPersistent* ZTData, const TZTScreenAndDevice* sad, Integer& HShift, Integer& Desc,
                        bool NoCaching, bool Reformatting, bool UseFormatCanvas) override;

  // ---- Document life: the control follows the item in and out of documents.
  void Inserting(platform::TObject* ZTData, TZTRawByteString& Text, bool Safe) override;
  void Hiding() override;
  void Unhiding(platform::TObject* ZTData) override;
  void MovingToUndoList(Integer ItemNo, platform::TObject* ZTData, platform::TObject* AContainerUndoItem) override;
  void MovingFromUndoList(Integer ItemNo, platform::TObject* ZTData) override;
  void Focusing() override;

  // ---- Painting and printing (the control paints itself as a window).
  void Paint(Integer x, Integer y, platform::TCanvas* Canvas, TZTItemDrawStates State, TZTStyle* Style,
             TZTDrawLineInfo* dli) override;
  // The picture comes from Zentrova's print component (IZTPrintComponentSource) when it has the
  // event, else from GetControlImage; a page-split drawing item (dli) gives the slice of part Part.
  bool PrintToBitmap(platform::TBitmap* Bkgnd, bool Preview, platform::TControl* Zentrova, TZTDrawLineInfo* dli,
                     Integer Part, TZTColorMode ColorMode) override;
  // Image: the control's picture; PartTop: minus the page part's top for a control split across
  // pages, else 0.
  bool PrintImageToBitmap(platform::TBitmap* Bkgnd, platform::TBitmap* Image, Integer PartTop) const;
  // With MinHeightOnPage a page-split drawing item of the printed size; else the standard one.
  std::unique_ptr<TZTDrawLineInfo> CreatePrintingDrawItem(platform::TPersistent* ZTData, const TParaInfo& ParaStyle,
                                                          const TZTScreenAndDevice& sad) override;

  // ---- Extra properties.
  bool SetExtraIntProperty(TZTExtraItemProperty Prop, Integer Value) override;
  bool GetExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) const override;
  Integer GetZTFExtraPropertyCount() const override;
  void SaveZTFExtraProperties(platform::TStream& Stream) const override;

  // ---- Native format.
  void SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo, Integer ParaNo,
               const TZTRawByteString& Name, TZTMultiDrawItemPart* Part, bool ForceSameAsPrev) const override;
  bool ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType, Integer LineNo,
                   Integer LineCount, TZTRawByteString& Name, TZTFReadMode& ReadMode, TZTFReadState& ReadState,
                   bool UTF8Strings, bool& AssStyleNameUsed) override;

  // ---- Output through the application (SaveComponentToFile).
  TZTRawByteString AsText(Integer LineWidth, platform::TPersistent* ZTData, const TZTRawByteString& Text,
                          const std::string& Path, bool TextOnly, bool Unicode,
                          platform::Cardinal CodePage) const override;
  void SaveRTF(platform::TStream& Stream, const std::string& Path, platform::TPersistent* ZTData, Integer ItemNo,
               Integer Level, TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
               TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
               bool HiddenParent) override;
  void SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                  const TZTRawByteString& Text, const std::string& Path, const std::string& imgSavePrefix,
                  Integer& imgSaveNo, platform::TColor CurrentFileColor, std::uint32_t SaveOptions, bool UseCSS,
                  TZTList* Bullets) override;

 private:
  void Notify(platform::TObject* ZTData, Integer Action, Integer ItemNo);
  void AttachTo(platform::TObject* ZTData);
  void Detach();
  bool ReadControlClass(std::string_view Name, platform::TPersistent* ZTData);
  bool ReadControlBody(std::string_view s, platform::TPersistent* ZTData, Integer ReadType);

  // FControl := AControl, watched: a control freed elsewhere (the application's shared one)
  // leaves the item without a control instead of a dangling one.
  void Hold(platform::TControl* AControl);
  friend class TZTControlWatch;

  platform::TControl* FControl = nullptr;
  std::unique_ptr<TZTControlWatch> FWatch;
  TCustomZTData* FDocument = nullptr;  // the document the item was inserted into (for rotation)
  bool FResizable = false;
  bool FVisible = true;
  bool FShared = false;
};

// Installs the control class for style number -5 (idempotent).
void RegisterControlItemClass();

}  // namespace zt
