// Text runs, non-text items, full-line items and items placed like a rectangle in a line,
// and how a rectangle item is split across printed pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/draw_line_info.h"
#include "model/zt_item.h"

namespace zt {

class TZTTextItemInfo : public TCustomZTItemInfo {
 public:
  explicit TZTTextItemInfo(platform::TPersistent* ZTData) : TCustomZTItemInfo(ZTData) {}
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  // Jump questions follow the actual text style's Jump flag.
  bool GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const override;
  void MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const override;
  void UpdateStyles(const TZTDeleteUnusedStylesData& Data) override;
  // An optional quoted string: the hint.
  bool ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent* ZTData, bool UTF8Strings,
                         bool& AssStyleNameUsed) override;
};

class TZTNonTextItemInfo : public TCustomZTItemInfo {
 public:
  bool DeleteProtect = false;
  bool Hidden = false;

  explicit TZTNonTextItemInfo(platform::TPersistent* ZTData) : TCustomZTItemInfo(ZTData) {}
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  void Assign(const platform::TPersistent& Source) override;

  virtual Integer GetLeftOverhang() const { return 0; }
  virtual void AdjustInserted(Integer x, Integer y, bool adjusty) {}
  virtual Integer GetHeight(TZTStyle* ZTStyle) const { return 0; }
  virtual Integer GetWidth(TZTStyle* ZTStyle) const { return 0; }
  virtual Integer GetHeightEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const;
  virtual Integer GetWidthEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const;

  Integer GetZTFExtraPropertyCount() const override;
  void SaveZTFExtraProperties(platform::TStream& Stream) const override;
  bool SetExtraIntProperty(TZTExtraItemProperty Prop, Integer Value) override;
  bool GetExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) const override;
};

class TZTFullLineItemInfo : public TZTNonTextItemInfo {
 public:
  explicit TZTFullLineItemInfo(platform::TPersistent* ZTData) : TZTNonTextItemInfo(ZTData) {}
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  bool GetBoolValue(TZTItemBoolProperty Prop) const override;
};

enum TZTVAlign { ztvaBaseline, ztvaMiddle, ztvaAbsTop, ztvaAbsBottom, ztvaAbsMiddle, ztvaLeft, ztvaRight };

class TZTRectItemInfo : public TZTNonTextItemInfo {
 public:
  TZTVAlign VAlign = ztvaBaseline;
  Integer VShift = 0;
  bool VShiftAbs = false;
  TZTStyleLength Spacing = 1;  // never negative

  explicit TZTRectItemInfo(platform::TPersistent* ZTData) : TZTNonTextItemInfo(ZTData) {}
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  Integer MinHeightOnPage() const { return FMinHeightOnPage; }
  void SetMinHeightOnPage(Integer v) { FMinHeightOnPage = v; }

  void Assign(const platform::TPersistent& Source) override;
  TZTStyleLength GetBorderWidth() const override { return Spacing; }
  TZTStyleLength GetBorderHeight() const override { return Spacing; }
  bool GetBoolValue(TZTItemBoolProperty Prop) const override;
  void ConvertToDifferentUnits(TZTStyleUnits NewUnits, TZTStyle* ZTStyle, bool Recursive) override;

  // VAlign as a number.
  TZTAnsiString SaveZTFHeaderTail(platform::TPersistent* ZTData) const override;
  // A number into VAlign; nothing left means baseline; anything else fails.
  bool ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent* ZTData, bool UTF8Strings,
                         bool& AssStyleNameUsed) override;
  Integer GetZTFExtraPropertyCount() const override;
  void SaveZTFExtraProperties(platform::TStream& Stream) const override;
  bool SetExtraIntProperty(TZTExtraItemProperty Prop, Integer Value) override;
  bool GetExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) const override;

  // The CSS declaration of the vertical shift for HTML output (empty when none applies).
  std::string GetVShiftCSS(TZTStyle* ZTStyle) const;

 private:
  Integer FMinHeightOnPage = 0;
};

class TZTImagePrintPart : public TZTMultiDrawItemPart {
 public:
  Integer ImgTop = 0;     // screen pixels
  Integer ImgHeight = 0;  // screen pixels
  Integer GetSoftPageBreakInfo() const override { return ImgTop; }
  Integer GetImageHeight() const override { return ImgHeight; }
};

// The printing drawing item of a rectangle item (MinHeightOnPage != 0) that printing splits
// into image slices, one per printed page; its parts are TZTImagePrintPart. After a split the
// last part is the rest of the image, which the next page prints (or splits again). Its size is
// set when it is made; SetSize leaves it. Without an item (made from the class reference) it
// never splits.
class TZTMultiImagePrintInfo : public TZTMultiDrawItemInfo {
 public:
  TZTMultiImagePrintInfo() = default;
  TZTMultiImagePrintInfo(TZTRectItemInfo* Item, TCustomZTData* ZTData, TZTStyle* ZTStyle)
      : FItem(Item), FZTData(ZTData), FStyle(ZTStyle) {}

  const TZTDrawLineInfoClass& DrawItemClass() const override;
  static const TZTDrawLineInfoClass& StaticDrawItemClass();

  // Starts over with one part holding the whole image.
  bool InitSplit(const TZTScreenAndDevice& sad) override;
  // Y: room left on the page, device pixels.
  bool CanSplitFirst(Integer Y, const TZTScreenAndDevice& sad, bool FirstOnPage, bool& PageHasFootnotes,
                     bool FootnotesChangeHeight) override;
  // EZentrovaError "Internal printing error" without parts.
  bool SplitAt(Integer Y, const TZTScreenAndDevice& sad, bool FirstOnPage, TZTFootnoteRefList& Footnotes,
               Integer& MaxHeight, bool FootnotesChangeHeight) override;
  void SetSize(Integer AWidth, Integer AHeight) override {}

  TZTImagePrintPart& Parts(Integer i) { return static_cast<TZTImagePrintPart&>(*FPartsList.at(static_cast<std::size_t>(i))); }
  // The part at Part, or nullptr outside the parts.
  const TZTImagePrintPart* FindPart(Integer Part) const { return static_cast<const TZTImagePrintPart*>(this->Part(Part)); }

 private:
  Integer SpacingPixels() const;
  TZTRectItemInfo* FItem = nullptr;
  TCustomZTData* FZTData = nullptr;
  TZTStyle* FStyle = nullptr;
};

// The page part that Part names when dli is a page-split drawing item; nullptr otherwise.
const TZTImagePrintPart* ImagePrintPartOf(const TZTDrawLineInfo* dli, Integer Part);

}  // namespace zt
