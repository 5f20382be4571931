// The document a viewer control owns: it answers the settings, window sizes and scroll offsets
// from its control, reports its size to the scroller and turns the container's hooks into the
// control's events.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/string_list.h"
#include "viewer/control_data.h"
#include "viewer/viewer_font_cache.h"

namespace zt {

class TCustomZentrova;

class TZentrovaZTData : public TZTControlData {
 public:
  explicit TZentrovaZTData(TCustomZentrova* zentrova);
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
  TZTFReaderStyleMode GetZTFTextStylesReadMode() override;
  TZTFReaderStyleMode GetZTFParaStylesReadMode() override;
  std::u16string GetDelimiters() override;
  TCPEventKind GetCPEventKind() override;
  platform::TColor GetColor() override;
  bool GetWordWrap() override;
  Integer GetMaxLength() override;
  std::u16string GetNoteText() override;
  platform::TStringList* GetDocProperties() override;
  TZTDocParameters* GetDocParameters(bool allowCreate) override;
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

  // ---- Hooks answered by the control's events.
  void ItemAction(TZTItemAction action, TCustomZTItemInfo* item, TZTRawByteString& text) override;
  void AfterAddStyle(TCustomZTInfo* styleInfo) override;
  void DoSelect() override;
  void DoZTMouseMove(Integer id) override;
  bool IsAssignedCheckpointVisible() override;
  void DoCheckpointVisible(TZTCPInfo* checkpoint) override;
  std::u16string GetParaHTMLCode(TCustomZTData* data, Integer itemNo, bool paraStart, bool cssVersion) override;
  void SaveImage2(platform::TGraphic* graphic, TZTSaveFormat saveFormat, const std::string& path,
                  const std::string& imagePrefix, Integer& imageSaveNo, std::string& location,
                  bool& doDefault) override;
  void SetControlHint(const std::u16string& hint) override;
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
  std::unique_ptr<platform::TStringList> FExtraDocuments;
};

}  // namespace zt
