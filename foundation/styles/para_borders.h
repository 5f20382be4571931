// The border and the background of a paragraph style, and the four-sided values they are
// made of: lengths (offsets) and flags (visible sides).
#pragma once

#include "foundation/device_units.h"
#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/style_items.h"
#include "foundation/styles/style_types.h"
#include "platform/classes/persistent.h"

namespace zt {

class TZTStyle;

// Four lengths in the style sheet's units.
class TZTRect : public TPersistent {
 public:
  explicit TZTRect(TPersistent* owner = nullptr) : FOwner(owner) {}

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  TPersistent* GetOwner() const override { return FOwner; }
  TPersistent* Owner() const { return FOwner; }

  void Assign(const TPersistent& source) override;
  // Copies the sides whose flag is set.
  void AssignValidProperties(const TZTRect& Source, bool ValL, bool ValT, bool ValR, bool ValB);
  void SetAll(TZTStyleLength Value);
  void AssignToRect(TRect& Rect) const;
  // Raises each side of Rect to this side when this one is larger.
  void AssignToRectIfGreater(TRect& Rect) const;
  // Moves every side of Rect outwards by this side in screen pixels.
  void InflateRect(TRect& Rect, const IZTStyleSheet* ZTStyle) const;
  // The same in device pixels of sad.
  void InflateRectSaD(TRect& Rect, const TZTStyle* ZTStyle, const TZTScreenAndDevice& sad) const;
  bool IsEqual(const TZTRect& Value) const;
  // Compares the sides that are not ignored.
  bool IsEqualEx(const TZTRect& Value, bool IgnL, bool IgnT, bool IgnR, bool IgnB) const;
  // (Sum of the four sides' GetIntSimilarity with Weight) div Divisor.
  Integer SimilarityValue(const TZTRect& Value, Integer Weight, Integer Divisor) const;
  void ConvertToDifferentUnits(const IZTStyleSheet* ZTStyle, TZTStyleUnits NewUnits);

  TZTStyleLength Left() const { return FLeft; }
  void SetLeft(TZTStyleLength v) { FLeft = v; }
  TZTStyleLength Top() const { return FTop; }
  void SetTop(TZTStyleLength v) { FTop = v; }
  TZTStyleLength Right() const { return FRight; }
  void SetRight(TZTStyleLength v) { FRight = v; }
  TZTStyleLength Bottom() const { return FBottom; }
  void SetBottom(TZTStyleLength v) { FBottom = v; }

 private:
  TPersistent* FOwner;
  TZTStyleLength FTop = 0, FLeft = 0, FRight = 0, FBottom = 0;
};

// Four flags: which sides of a border are drawn.
class TZTBooleanRect : public TPersistent {
 public:
  explicit TZTBooleanRect(bool DefValue = true) { SetAll(DefValue); }

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  void Assign(const TPersistent& source) override;
  void AssignValidProperties(const TZTBooleanRect& Source, bool ValL, bool ValT, bool ValR, bool ValB);
  void SetAll(bool Value) { FLeft = FTop = FRight = FBottom = Value; }
  void SetValues(bool ALeft, bool ATop, bool ARight, bool ABottom);
  bool IsEqual(const TZTBooleanRect& Value) const;
  bool IsEqual2(bool ALeft, bool ATop, bool ARight, bool ABottom) const;
  // All four equal Value.
  bool IsAllEqual(bool Value) const;
  bool IsEqualEx(const TZTBooleanRect& Value, bool IgnL, bool IgnT, bool IgnR, bool IgnB) const;

  bool Left() const { return FLeft; }
  void SetLeft(bool v) { FLeft = v; }
  bool Top() const { return FTop; }
  void SetTop(bool v) { FTop = v; }
  bool Right() const { return FRight; }
  void SetRight(bool v) { FRight = v; }
  bool Bottom() const { return FBottom; }
  void SetBottom(bool v) { FBottom = v; }

 private:
  bool FTop = true, FLeft = true, FRight = true, FBottom = true;
};

enum TZTBorderStyle { ztbNone, ztbSingle, ztbDouble, ztbTriple, ztbThickInside, ztbThickOutside };

class TZTBorder : public TPersistent {
 public:
  explicit TZTBorder(TPersistent* owner = nullptr);

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  TPersistent* GetOwner() const override { return FOwner; }
  TPersistent* Owner() const { return FOwner; }

  // Width, Style, Color, InternalWidth, the visible sides and the offsets.
  void Assign(const TPersistent& source) override;
  // Around Rect (screen pixels), moved out by the offsets; nothing for ztbNone.
  void Draw(const TRect& Rect, TCanvas* Canvas, const TZTStyle* ZTStyle, TZTGraphicInterface* GraphicInterface) const;
  // Around Rect in device pixels of sad, in the colour of the colour mode.
  void DrawSaD(const TRect& Rect, TCanvas* Canvas, const TZTStyle* ZTStyle, const TZTScreenAndDevice& sad,
               TZTColorMode ColorMode, TZTGraphicInterface* GraphicInterface) const;
  bool IsEqual(const TZTBorder& Value) const;
  // Equal in everything IgnoreList does not name.
  bool IsEqual_Para(const TZTBorder& Value, TZTParaInfoProperties IgnoreList) const;
  // Copies what ValidProperties names.
  void AssignValidProperties(const TZTBorder& Source, TZTParaInfoProperties1 ValidProperties);
  // Thickness of all lines and gaps together.
  TZTStyleLength GetTotalWidth() const;
  Integer SimilarityValue(const TZTBorder& Value, Integer Wht) const;
  // Offsets, Width and InternalWidth.
  void ConvertToDifferentUnits(const IZTStyleSheet* ZTStyle, TZTStyleUnits NewUnits);

  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }
  TZTBorderStyle Style() const { return FStyle; }
  void SetStyle(TZTBorderStyle v) { FStyle = v; }
  TZTStyleLength Width() const { return FWidthX; }
  void SetWidth(TZTStyleLength v) { FWidthX = v; }
  TZTStyleLength InternalWidth() const { return FInternalWidthX; }
  void SetInternalWidth(TZTStyleLength v) { FInternalWidthX = v; }
  TZTBooleanRect* VisibleBorders() { return &FVisibleBorders; }
  const TZTBooleanRect* VisibleBorders() const { return &FVisibleBorders; }
  // Setting copies the values.
  void SetVisibleBorders(const TZTBooleanRect* v) { FVisibleBorders.Assign(*v); }
  TZTRect* BorderOffsets() { return &FBorderOffsets; }
  const TZTRect* BorderOffsets() const { return &FBorderOffsets; }
  void SetBorderOffsets(const TZTRect* v) { FBorderOffsets.Assign(*v); }

 protected:
  // The lines around Rect with the given line widths and gaps.
  void DoDraw(const TRect& Rect, TCanvas* Canvas, Integer Wx, Integer Wy, Integer IWx, Integer IWy,
              TZTColorMode ColorMode, TZTGraphicInterface* GraphicInterface) const;

 private:
  TColor FColor = platform::clWindowText;
  TZTBorderStyle FStyle = ztbNone;
  TZTStyleLength FWidthX = 1;
  TZTStyleLength FInternalWidthX = 1;
  TZTBooleanRect FVisibleBorders;
  TZTRect FBorderOffsets;
  TPersistent* FOwner;
};

class TZTBackgroundRect : public TPersistent {
 public:
  explicit TZTBackgroundRect(TPersistent* owner = nullptr);

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  TPersistent* GetOwner() const override { return FOwner; }
  TPersistent* Owner() const { return FOwner; }

  // Color and offsets.
  void Assign(const TPersistent& source) override;
  // Rect moved out by the offsets (screen pixels / device pixels of sad).
  void PrepareDraw(TRect& Rect, const IZTStyleSheet* ZTStyle) const;
  void PrepareDrawSaD(TRect& Rect, const TZTStyle* ZTStyle, const TZTScreenAndDevice& sad) const;
  // Fills Rect inclusively; nothing for clNone or the two black-and-white modes. Printing has
  // no effect.
  void Draw(const TRect& Rect, TCanvas* Canvas, bool Printing, TZTColorMode ColorMode,
            TZTGraphicInterface* GraphicInterface) const;
  bool IsEqual(const TZTBackgroundRect& Value) const;
  bool IsEqual_Para(const TZTBackgroundRect& Value, TZTParaInfoProperties IgnoreList) const;
  void AssignValidProperties(const TZTBackgroundRect& Source, TZTParaInfoProperties1 ValidProperties);
  Integer SimilarityValue(const TZTBackgroundRect& Value, Integer Wht) const;
  void ConvertToDifferentUnits(const IZTStyleSheet* ZTStyle, TZTStyleUnits NewUnits);

  TZTRect* BorderOffsets() { return &FBorderOffsets; }
  const TZTRect* BorderOffsets() const { return &FBorderOffsets; }
  void SetBorderOffsets(const TZTRect* v) { FBorderOffsets.Assign(*v); }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }

 private:
  TZTRect FBorderOffsets;
  TColor FColor = platform::clNone;
  TPersistent* FOwner;
};

}  // namespace zt
