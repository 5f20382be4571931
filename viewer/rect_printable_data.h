// A document printed inside a rectangle of another printable document (a table cell, a note):
// it shares the items of the document it prints and lays them out for the printer of the print
// job it belongs to. It has no window: its size is the rectangle's, it has no margins and does
// not scroll; its place on the canvas is the rectangle's corner (Left + DX, Top + DY) within
// the parent's page, and when it is cut into pages each page's top maps to that corner.
//
// What holds:
// - The source document's items are never changed or freed by it.
// - Canvas, colour mode and device resolutions are those of the main document of the print job
//   (the top of the chain of parent printable documents).
// - Parent and absolute parent are the parent printable document; root and absolute root the
//   parent's, so options, events and the style sheet come from the print job's viewer.
// - A turned document (its source's rotation) is laid out with lines as long as the rectangle
//   is high (90 and 270 degrees) and painted turned inside the rectangle, Width x Height, moved
//   along its own vertical axis by VOffsInRotatedCell; a page's top moves the rectangle up.
#pragma once

#include "viewer/printable_data.h"

namespace zt {

class TRectPtblZTData : public TCustomMultiPagePtblZTData {
 public:
  // Shares the items of SourceDataForPrinting; ParentPrintData is the document it is printed in.
  TRectPtblZTData(TCustomZentrova* Viewer, TCustomPrintableZTData* ParentPrintData,
                  TCustomZTData* SourceDataForPrinting);

  // Position inside the parent's page area (device pixels), plus an offset.
  Integer Left = 0, Top = 0, DX = 0, DY = 0;
  // Size of the rectangle (device pixels).
  Integer Width = 0, Height = 0;
  // How far a turned document lies from the rectangle's edge along its own vertical axis (its
  // alignment in the rectangle).
  Integer VOffsInRotatedCell = 0;
  // The parent's background shows through (the rectangle fills none of its own).
  bool Transparent = false;
  platform::TColor FColor = platform::clNone;

  TCustomPrintableZTData* ParentPrintData() const { return FParentPrintData; }
  // The main document of the print job; nullptr when the chain has none.
  TCustomMainPtblZTData* MainPrintData() const;

  // ---- Pages and placement.
  Integer GetPrintableAreaLeft(Integer PageNo) override { return Left + DX; }
  Integer GetPrintableAreaTop() override { return Top + DY; }
  Integer GetRotatedCellOffset() override { return VOffsInRotatedCell; }
  Integer GetPageTop(Integer PageNo) override;
  Integer GetPageTop2(Integer PageNo) override;
  TZTColorMode GetColorMode() override;
  TCustomZTData* GetSourceData() override { return FSourceDataForPrinting; }
  bool IsFootnoteDocument() override;
  void HyperlinkPrinted(TCustomZTData* SourceData, Integer ItemNo, const platform::TRect& Rect) override;
  void CheckpointPrinted(TCustomZTData* SourceData, Integer ItemNo, Integer Y, Integer X) override;

  // ---- The document chain.
  TCustomZTData* GetParentData() override { return FParentPrintData; }
  TCustomZTData* GetAbsoluteParentData() override { return FParentPrintData; }
  TCustomZTData* GetRootData() override;
  TCustomZTData* GetAbsoluteRootData() override;
  // The viewer's flags without ztflRoot: this document is never the root.
  TZTFlags GetFlags() const override;
  TZTDocRotation GetRotation() override;
  // When Transparent, what lies behind the printed item is the parent's background at the same
  // place on the page (unless the item's paragraph has a colour).
  void DrawBackToBitmap(Integer Left, Integer Top, platform::TBitmap* Bmp, const TZTScreenAndDevice& Sad,
                        Integer ItemBackgroundLayer, bool RelativeToItem, bool AllowBitmaps,
                        bool ParentAllowBitmaps) override;
  // The parent's (it draws on the same canvas); unknown for a footnote, which stands at the foot
  // itself, and for a turned document, drawn through a transform.
  Integer ShownPageFoot() override;
  // A turned document's page moved by VOffsInRotatedCell.
  void DrawPage(Integer PageNo, platform::TCanvas* Canvas, bool Preview, bool Correction) override;

  // ---- The rectangle instead of a window.
  Integer GetWidth() override { return Width; }
  Integer GetHeight() override { return Height; }
  Integer GetAreaWidth() override { return Width; }
  Integer GetAreaHeight() override { return Height; }
  Integer GetLeftMargin() override { return 0; }
  Integer GetRightMargin() override { return 0; }
  Integer GetTopMargin() override { return 0; }
  Integer GetBottomMargin() override { return 0; }
  Integer GetMinTextWidth() override { return 0; }
  Integer GetMaxTextWidth() override { return 0; }
  Integer GetHOffs() override { return 0; }
  Integer GetVOffs() override { return 0; }
  Integer GetZTDataExtraVOffs() override { return 0; }
  void GetOrigin(Integer& left, Integer& top) override { left = top = 0; }
  void GetOriginEx(Integer& left, Integer& top) override { left = top = 0; }
  void SetDocumentAreaSize(Integer width, Integer height, bool updateH) override {}
  void ScrollTo(Integer y, bool redraw) override {}
  void HScrollTo(Integer x) override {}
  void AdjustVScrollUnits() override {}
  TZTBackground* GetBackground() override { return nullptr; }
  platform::TColor GetColor() override { return FColor; }
  platform::TCanvas* GetCanvas() override;
  platform::TCanvas* GetFormatCanvasEx(platform::TCanvas* defCanvas) override;
  void GetScreenAndDevice(platform::TCanvas* canvas, TZTScreenAndDevice& sad) override;

  // ---- The font cache is the parent's.
  void CreateFontInfoCache(platform::TCanvas* canvas, platform::TCanvas* formatCanvas) override;
  TZTFontInfoCache* GetFontInfoCache(platform::TCanvas* canvas, platform::TCanvas* formatCanvas,
                                     TCustomZTFormattedData* data) override;
  void DestroyFontInfoCache(TZTFontInfoCache*& cache) override;

 protected:
  TCustomZTData* FSourceDataForPrinting;
  TCustomPrintableZTData* FParentPrintData;

 private:
  // This document stands for its source in what it reports to the parent.
  TCustomZTData* Reported(TCustomZTData* data) { return data == this ? FSourceDataForPrinting : data; }
};

}  // namespace zt
