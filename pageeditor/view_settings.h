// The view settings of the page-layout editor: zoom per view mode, view mode, work area, page
// alignment, margin lines, scroll hint, the titles of the header and footer bands and the
// table icons.
//
// ZoomPercent is never below 1. While zoom-mode writes are disabled (ApplyZoomMode and the
// margin routines), setting the zoom neither changes the stored mode nor resets the view.
// Assign copies the fields only.
#pragma once

#include <string>

#include "pageeditor/nimbara_types.h"
#include "pageeditor/page_formats.h"
#include "platform/classes/component.h"
#include "platform/graphics/graphics_objects.h"

namespace nmb {

class TNMBViewProperty : public platform::TPersistent {
 public:
  explicit TNMBViewProperty(TNimbaraEdit* owner);
  TNimbaraEdit* NimbaraEdit() const { return FOwner; }
  void Assign(const platform::TPersistent& source) override;

  bool AutoVScrollBarPosition() const { return FAutoVScrollBarPosition; }
  void SetAutoVScrollBarPosition(bool v);
  // The field only (page output, which restores it through SetWorkArea).
  void StoreWorkArea(TNMBWorkArea v) { FWorkArea = v; }
  TNMBWorkArea WorkArea() const { return FWorkArea; }
  void SetWorkArea(TNMBWorkArea v);
  bool MouseWheelZoom() const { return FMouseWheelZoom; }
  void SetMouseWheelZoom(bool v) { FMouseWheelZoom = v; }
  TNMBAlignPageH AlignPageH() const { return FAlignPageH; }
  void SetAlignPageH(TNMBAlignPageH v);
  TNMBAlignPageV AlignPageV() const { return FAlignPageV; }
  void SetAlignPageV(TNMBAlignPageV v);
  // The page size shown, in UnitsProgram (read-only for users; the control writes it).
  TZTLength PageWidth() const { return FPageWidth; }
  TZTLength PageHeight() const { return FPageHeight; }
  void StorePageSize(TZTLength width, TZTLength height) {
    FPageWidth = width;
    FPageHeight = height;
  }
  TNMBMarginBounds MarginBounds() const { return FMarginBounds; }
  void SetMarginBounds(TNMBMarginBounds v);
  bool MarginsRectVisible() const { return FMarginsRectVisible; }
  void SetMarginsRectVisible(bool v);
  platform::TPen& MarginsPen() { return FMarginsPen; }
  void SetMarginsPen(const platform::TPen& v);
  Integer WheelStep() const { return FWheelStep; }
  void SetWheelStep(Integer v);
  bool ShowScrollHint() const { return FShowScrollHint; }
  void SetShowScrollHint(bool v);
  platform::TFont& HintFont() { return FHintFont; }
  void SetHintFont(const platform::TFont& v);
  const std::u16string& HintPrefixText() const { return FHintPrefixText; }
  void SetHintPrefixText(const std::u16string& v);
  bool UseTableIcons() const { return FUseTableIcons; }
  void SetUseTableIcons(bool v);
  platform::TComponent* TableIconPopupMenu() const { return FTableIconPopupMenu; }
  void SetTableIconPopupMenu(platform::TComponent* v);
  platform::Cardinal TableIconDelay() const { return FTableIconDelay; }
  void SetTableIconDelay(platform::Cardinal v);

  TNMBViewMode ViewMode() const { return FViewMode; }
  void SetViewMode(TNMBViewMode v);
  bool FreePosPage() const { return FFreePosPage; }
  void SetFreePosPage(bool v);

  float ZoomPercent() const { return FZoomPercent; }
  void SetZoomPercent(float x);
  TZTZoomMode ZoomMode() const { return FZoomMode; }
  void SetZoomMode(TZTZoomMode v);
  // The mode field only (ApplyZoomMode puts the mode back after setting the percent).
  void StoreZoomMode(TZTZoomMode v) { FZoomMode = v; }
  float ZoomPercentEdit() const { return FZoomPercentEdit; }
  void SetZoomPercentEdit(float x);
  TZTZoomMode ZoomModeEdit() const { return FZoomModeEdit; }
  void SetZoomModeEdit(TZTZoomMode v);
  float ZoomPercentIN() const { return FZoomPercentIN; }
  void SetZoomPercentIN(float x);
  TZTZoomMode ZoomModeIN() const { return FZoomModeIN; }
  void SetZoomModeIN(TZTZoomMode v);
  float ZoomPercentOUT() const { return FZoomPercentOUT; }
  void SetZoomPercentOUT(float x);
  TZTZoomMode ZoomModeOUT() const { return FZoomModeOUT; }
  void SetZoomModeOUT(TZTZoomMode v);
  // False while the control applies a zoom of its own: the zoom setters then keep the mode.
  bool ZoomModeWrites() const { return FZoomModeWrites; }
  void SetZoomModeWrites(bool v) { FZoomModeWrites = v; }

  const std::u16string& MainTitle() const { return FMainTitle; }
  void SetMainTitle(const std::u16string& v);
  const std::u16string& HeaderTitle() const { return FHeaderTitle; }
  void SetHeaderTitle(const std::u16string& v);
  const std::u16string& FooterTitle() const { return FFooterTitle; }
  void SetFooterTitle(const std::u16string& v);
  platform::TFont& MainTitleFont() { return FMainTitleFont; }
  platform::TFont& HeaderTitleFont() { return FHeaderTitleFont; }
  platform::TFont& FooterTitleFont() { return FFooterTitleFont; }
  platform::TPen& MainPen() { return FMainPen; }
  platform::TPen& HeaderPen() { return FHeaderPen; }
  platform::TPen& FooterPen() { return FFooterPen; }
  platform::TColor MainTitleColor() const { return FMainTitleColor; }
  void SetMainTitleColor(platform::TColor v);
  platform::TColor HeaderTitleColor() const { return FHeaderTitleColor; }
  void SetHeaderTitleColor(platform::TColor v);
  platform::TColor FooterTitleColor() const { return FFooterTitleColor; }
  void SetFooterTitleColor(platform::TColor v);
  bool MainDocumentShade() const { return FMainDocumentShade; }
  void SetMainDocumentShade(bool v);
  bool HeaderFooterShade() const { return FHeaderFooterShade; }
  void SetHeaderFooterShade(bool v);

 private:
  // The per-view zoom setters: the pair of the view mode, applied when it is current.
  void ApplyViewZoom(bool current, TZTZoomMode mode, float percent);

  TNimbaraEdit* FOwner;
  bool FAutoVScrollBarPosition = true;
  TNMBWorkArea FWorkArea = nmbwaPageRect;
  bool FMouseWheelZoom = true;
  TNMBAlignPageH FAlignPageH = nmbaphCenter;
  TNMBAlignPageV FAlignPageV = nmbapvCenter;
  TZTLength FPageWidth = 210, FPageHeight = 297;
  TNMBMarginBounds FMarginBounds{nmbmbLeft, nmbmbTop, nmbmbRight, nmbmbBottom};
  bool FMarginsRectVisible = false;
  platform::TPen FMarginsPen;
  Integer FWheelStep = 3;
  bool FShowScrollHint = true;
  platform::TFont FHintFont;
  std::u16string FHintPrefixText = u"Page ";
  bool FUseTableIcons = true;
  platform::TComponent* FTableIconPopupMenu = nullptr;
  platform::Cardinal FTableIconDelay = 3000;
  TNMBViewMode FViewMode = nmbvmEditMode;
  bool FFreePosPage = false;
  float FZoomPercent = 100;
  TZTZoomMode FZoomMode = zt::ztzmPageWidth;
  float FZoomPercentEdit = 100;
  TZTZoomMode FZoomModeEdit = zt::ztzmPageWidth;
  float FZoomPercentIN = 100;
  TZTZoomMode FZoomModeIN = zt::ztzmFullPage;
  float FZoomPercentOUT = 100;
  TZTZoomMode FZoomModeOUT = zt::ztzmCustom;
  bool FZoomModeWrites = true;
  std::u16string FMainTitle, FHeaderTitle = u"Header", FFooterTitle = u"Footer";
  platform::TFont FMainTitleFont, FHeaderTitleFont, FFooterTitleFont;
  platform::TPen FMainPen, FHeaderPen, FFooterPen;
  platform::TColor FMainTitleColor = 15983317, FHeaderTitleColor = 15983317, FFooterTitleColor = 15983317;
  bool FMainDocumentShade = true;
  bool FHeaderFooterShade = false;
};

}  // namespace nmb
