// The document a viewer control owns: it answers the settings, window sizes and scroll offsets
// from its control, reports its size to the scroller and turns the container's hooks into the
// control's events.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "layout/drop_source.h"
#include "platform/rtl/string_list.h"
#include "viewer/control_data.h"
#include "viewer/viewer_font_cache.h"

namespace zt {

class TCustomZentrova;
class TZTAnimatorList;
class TZTSmartPopupButton;

class TZentrovaZTData : public TZTControlData {
 public:
  // sharesItems: the document prints another document's items (printable documents).
  explicit TZentrovaZTData(TCustomZentrova* zentrova, bool sharesItems = false);
  ~TZentrovaZTData() override;

  TCustomZentrova* Zentrova() const { return FZentrova; }
  // The viewer's own document (ztflRoot in the control's flags).
  bool IsRoot() const { return GetFlags().Contains(ztflRoot); }

  // ---- Settings read from the control.
  TZTOptions GetOptions() override;
  void SetOptions(TZTOptions value) override;
  TZTFOptions GetZTFOptions() override;
  void SetZTFOptions(TZTFOptions value) override;
  TZTFWarnings GetZTFWarnings() override;
  void SetZTFWarnings(TZTFWarnings value) override;
  TZTRTFOptions GetRTFOptions() override;
  void SetRTFOptions(TZTRTFOptions value) override;
  TZTFlags GetFlags() const override;
  void SetFlags(TZTFlags value) override;
  TZTStyle* GetZTStyle() override;
  platform::TControl* GetParentControl() override;
  TZTBiDiMode GetBiDiMode() override;
  TZTPaletteAction GetDoInPaletteMode() override;
  platform::HPALETTE GetZTPalette() override;
  const std::vector<platform::PALETTEENTRY>* GetZTLogPalette() override;
  TZTFReaderStyleMode GetZTFTextStylesReadMode() override;
  TZTFReaderStyleMode GetZTFParaStylesReadMode() override;
  std::u16string GetDelimiters() override;
  TCPEventKind GetCPEventKind() override;
  // The control's DocumentCursor.
  TCursor GetNormalCursor() override;
  platform::TColor GetColor() override;
  bool GetWordWrap() override;
  Integer GetMaxLength() override;
  std::u16string GetNoteText() override;
  platform::TStringList* GetDocProperties() override;
  TZTDocParameters* GetDocParameters(bool allowCreate) override;
  // The root's control's settings (made when needed); a nested document asks its root.
  IZTRTFReadProperties* GetRTFReadProperties() override;
  bool CanLoadLayout() override { return true; }
  platform::TCanvas* GetCanvas() override;
  platform::TCanvas* GetFormatCanvasEx(platform::TCanvas* defCanvas) override;
  TZTBackground* GetBackground() override;
  platform::TStringList* GetExtraDocuments() override { return FExtraDocuments.get(); }
  // Created on first use.
  platform::TStringList& GetExtraDocumentsList();
  // nullptr clears the list; anything else is copied.
  void SetExtraDocumentsList(const platform::TStringList* value);

  // ---- Window answers.
  Integer GetWidth() override;
  Integer GetHeight() override;
  Integer GetAreaWidth() override;
  Integer GetAreaHeight() override;
  Integer GetLeftMargin() override;
  Integer GetRightMargin() override;
  Integer GetTopMargin() override;
  Integer GetBottomMargin() override;
  Integer GetMinTextWidth() override;
  Integer GetMaxTextWidth() override;
  Integer GetHOffs() override;
  Integer GetVOffs() override;
  Integer GetZTDataExtraVOffs() override;
  void GetOrigin(Integer& left, Integer& top) override;
  void GetOriginEx(Integer& left, Integer& top) override;
  Integer GetVSmallStep() override;
  void SetDocumentAreaSize(Integer width, Integer height, bool updateH) override;
  void ScrollTo(Integer y, bool redraw) override;
  void HScrollTo(Integer x) override;
  // Keeps the document within 32000 scroll units (and back to 10 pixels when it shrinks).
  void AdjustVScrollUnits() override;

  // ---- Hooks answered by the control's events (viewer_data_events.cpp). Those marked (root)
  // are answered only by the control's own document; another document of this class (a
  // printable copy) answers as its base does.
  std::u16string GetURL(Integer id) override;
  std::u16string GetExtraRTFCode(TZTRTFSaveArea area, platform::TObject* obj, Integer index1, Integer index2,
                                 bool inStyleSheet) override;
  std::u16string GetExtraHTMLCode(TZTHTMLSaveArea area, bool cssVersion) override;
  std::u16string GetParaHTMLCode(TCustomZTData* data, Integer itemNo, bool paraStart, bool cssVersion) override;
  // A bullet read from a link becomes a hotspot and a picture a hyperlink picture, then the
  // application may change the result.
  void ReadHyperlink(const std::u16string& target, const std::u16string& extras, TZTLoadFormat docFormat,
                     Integer& styleNo, TZTTag& itemTag, std::u16string& itemName) override;
  // (root) Extras: the item's hint in the writer's form; target from OnWriteHyperlink, else
  // from GetURL.
  void WriteHyperlink(Integer id, TCustomZTData* data, Integer itemNo, TZTSaveFormat saveFormat,
                      std::u16string& target, std::u16string& extras) override;
  std::unique_ptr<platform::TGraphic> ZTFPictureNeeded(const std::u16string& name, const TZTTag& tag) override;
  platform::TControl* ZTFControlNeeded(const std::u16string& name, const TZTTag& tag) override;
  platform::TCustomImageList* ZTFImageListNeeded(Integer imageListTag) override;
  std::u16string SaveComponentToFile(const std::string& path, platform::TPersistent* saveMe,
                                     TZTSaveFormat saveFormat) override;
  // True when the application wrote the item itself.
  bool SaveItemToFile(const std::string& path, TCustomZTData* data, Integer itemNo, TZTSaveFormat saveFormat,
                      bool unicode, TZTRawByteString& text) override;
  std::unique_ptr<platform::TGraphic> ImportPicture(const std::u16string& location, Integer width, Integer height,
                                                    bool& invalid) override;
  // The item's hint, as the application may change it; upperHint when empty (or itemNo < 0).
  std::u16string GetItemHint(TCustomZTData* data, Integer itemNo, const std::u16string& upperHint) override;
  using TCustomZTData::HTMLSaveImage;
  void HTMLSaveImage(TCustomZTData* data, Integer itemNo, const std::string& path, platform::TColor backColor,
                     std::string& location, bool& doDefault) override;
  void SaveImage2(platform::TGraphic* graphic, TZTSaveFormat saveFormat, const std::string& path,
                  const std::string& imagePrefix, Integer& imageSaveNo, std::string& location,
                  bool& doDefault) override;
  bool IsAssignedCopy() override;
  bool IsAssignedZTMouseUp() override;
  bool IsAssignedZTMouseDown() override;
  bool IsAssignedZTRightClick() override;
  bool IsAssignedJump() override;
  bool IsAssignedZTDblClick() override;
  bool IsAssignedCheckpointVisible() override;
  bool IsAssignedOnProgress() override;
  void DoCopy() override;
  void DoZTMouseMove(Integer id) override;
  void DoZTMouseDown(platform::TMouseButton button, platform::TShiftState shift, Integer itemNo, Integer x,
                     Integer y) override;
  void DoZTMouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer itemNo, Integer x,
                   Integer y) override;
  void DoZTRightClick(const std::u16string& clickedWord, Integer styleNo, Integer X, Integer Y) override;
  void DoZTDblClick(const std::u16string& clickedWord, Integer styleNo) override;
  void DoCheckpointVisible(TZTCPInfo* checkpoint) override;
  void DoProgress(TZTLongOperation operation, TZTProgressStage stage, platform::Byte percentDone) override;
  // Posted to the root control's window; OnJump fires when the message is handled.
  void DoJump(Integer id) override;
  void DoSelect() override;
  // (root) FOnDrawHyperlink / OnGetItemCursor.
  void DoDrawHyperlink(TCustomZTData* data, Integer itemNo, platform::TRect R) override;
  void DoGetItemCursor(TCustomZTData* data, Integer itemNo, TCursor& cursor) override;
  // (root) The style sheet learns the document holding the control, then OnControlAction.
  void ControlAction2(TCustomZTData* data, TZTControlAction action, Integer itemNo,
                      platform::TControl*& control) override;
  void ItemAction(TZTItemAction action, TCustomZTItemInfo* item, TZTRawByteString& text) override;
  void AfterAddStyle(TCustomZTInfo* styleInfo) override;
  void SetControlHint(const std::u16string& hint) override;
  // Animations run unless the control's AnimationMode disables them.
  bool AllowAnimation() override;
  // (absolute root) Adds the animator to FAnimatorList, made on first use; the control starts
  // the animation when it is playing.
  void InsertAnimator(std::unique_ptr<TZTPictureAnimator>& animator) override;
  void ResetAniBackground() override;
  // The animators of the document and its nested documents (absolute root only), and whether
  // the animation is meant to run (StartAnimation).
  std::unique_ptr<TZTAnimatorList> FAnimatorList;
  bool FPlayingAnimation = false;

  // ---- The smart popup button (absolute root): owned while shown, placed beside the last
  // drawing item of its item; an item without one frees it.
  std::unique_ptr<TZTSmartPopupButton> FSmartPopupButton;
  void SetSmartPopupCoords();
  // After data was formatted: the button of that document finds its item again and is placed.
  void AdjustSpecialControlsCoords(TCustomZTFormattedData* data) override;
  void RepaintSmartPopup();

  // ---- Documents edited in place: the scroller keeps the chosen one.
  void AssignChosenZTData(TCustomZTData* data, TCustomZTItemInfo* item) override;
  void SilentReplaceChosenZTData(TCustomZTData* data) override;
  void UnassignChosenZTData(TCustomZTData* data) override;
  TCustomZTData* GetChosenZTData() override;
  TCustomZTItemInfo* GetChosenItem() override;
  platform::TControl* GetInplaceEditor() override;
  void DestroyInplaceEditor() override;

  // ---- Dragging (root). The root keeps the drag source from InitDragging to DoneDragging.
  bool CanStartDragging() override;
  bool IsDragging() override;
  // A new drag source from the viewer's GetZTDropSourceClass (none with ztoDisallowDrag or while
  // one exists); the allowed effects are copy.
  bool InitDragging(TZTDropSource*& dropSource, Integer& okEffect) override;
  void DoneDragging(bool moveDelete) override;
  TZTDropSource* DropSource() const { return FDropSource; }
  // The document lets go of its drag source; with keepPayloads a drop target still holding it
  // keeps what the drag offered (the document is about to go).
  void ReleaseDropSource(bool keepPayloads);
  void SetClickCoords(Integer X, Integer Y) override;
  bool CanStartDragBecauseMouseMoved(Integer X, Integer Y) override;
  TZTDragDropCaretInfo* GetDragDropCaretInfo() override { return nullptr; }

  // Data-level hook drawing a hyperlink of the root document (set by a hosting page-layout
  // editor on its inner editors' documents).
  std::function<void(TCustomZTData* data, Integer itemNo, const platform::TRect& r)> FOnDrawHyperlink;
  // The formatted data's Clear; the root tells a hosting page-layout editor.
  void Clear() override;
  // The root asks the control's OnGetNimbaraInterface; others ask their parent.
  IZTNimbaraInterface* GetNimbaraInterface() override;

  // ---- Font-information caches: one per formatting pass, kept by the root.
  void CreateFontInfoCache(platform::TCanvas* canvas, platform::TCanvas* formatCanvas) override;
  TZTFontInfoCache* GetFontInfoCache(platform::TCanvas* canvas, platform::TCanvas* formatCanvas,
                                     TCustomZTFormattedData* data) override;
  void DestroyFontInfoCache(TZTFontInfoCache*& cache) override;

 private:
  TCustomZentrova* const FZentrova;
  TZTViewerFontCache FFontCache{*this};
  // Mouse-down point kept for the drag threshold.
  Integer FClickX = 0, FClickY = 0;
  TZTDropSource* FDropSource = nullptr;  // a counted reference
  std::unique_ptr<platform::TStringList> FExtraDocuments;
};

}  // namespace zt
