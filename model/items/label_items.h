// Label items: a short text in a text style of its own that sits in a line like a rectangle.
// The label measures itself lazily and keeps the size until its text, style or width changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/style_types.h"
#include "model/items/zt_text_items.h"

namespace zt {

inline constexpr Integer ztsnLabel = -200;

class TZTLabelItemInfo : public TZTRectItemInfo {
 public:
  // Measured size (screen pixels), descent and the text's vertical offset.
  mutable Integer Width = 0;
  mutable Integer Height = 0;
  mutable Integer Descend = 0;
  mutable Integer YOffs = 0;
  bool ProtectTextStyleNo = false;    // style conversions leave the text style alone
  bool RemoveInternalLeading = false;  // the height excludes the font's internal leading
  TCursor Cursor = 0;
  // Size laid out for printing (set by OnDocWidthChange), device pixels.
  Integer DrawWidth = 0;
  Integer DrawHeight = 0;

  explicit TZTLabelItemInfo(platform::TPersistent* ZTData);
  static std::unique_ptr<TZTLabelItemInfo> CreateEx(platform::TPersistent* ZTData, Integer TextStyleNo,
                                                    const std::u16string& Text);
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  Integer TextStyleNo() const { return GetTextStyleNo(); }
  void SetTextStyleNo(Integer Value) { DoSetTextStyleNo(Value); }
  const std::u16string& Text() const { return FText; }
  void SetText(const std::u16string& Value);
  TZTStyleLength MinWidth() const { return FMinWidth; }
  void SetMinWidth(TZTStyleLength Value);
  platform::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(platform::TAlignment Value) { FAlignment = Value; }
  platform::TPersistent* ParentZTData() const { return FParentZTData; }
  void SetParentZTData(platform::TPersistent* Value) { DoSetParentZTData(Value); }
  TZTStyle* ZTStyle() const;
  // The measured size is no longer valid.
  void Changed() { FUpdated = false; }
  bool SizeValid() const { return FUpdated; }

  virtual Integer GetTextStyleNo() const { return FTextStyleNo; }
  virtual void DoSetTextStyleNo(Integer Value);
  virtual void DoSetParentZTData(platform::TPersistent* Value);
  // The text printed for the drawing item dli of the printing document ZTData.
  virtual std::u16string GetTextForPrinting(platform::TPersistent* ZTData, const TZTDrawLineInfo* dli) const {
    return FText;
  }
  virtual std::u16string GetTextForPrintMeasuring(platform::TPersistent* ZTData) const { return FText; }
  virtual void PaintText(const platform::TRect& Rect, platform::TCanvas* Canvas, const std::u16string& Text,
                         TZTColorMode ColorMode, TZTStyle* Style, TZTItemDrawStates State) const;

  // Size of Text in the label's style on Canvas (a screen canvas when none); W at least
  // MinWidth with ApplyMinWidth. Nothing without a style sheet.
  void MeasureText(Integer& W, Integer& H, platform::TCanvas* Canvas, const std::u16string& Text,
                   platform::TPersistent* ZTData, bool ApplyMinWidth, bool CanUseCustomPPI, Integer& ADescend,
                   Integer& AYOffs) const;
  // Measures the label's own text unless the size is valid.
  void UpdateMe() const;
  // The width of GetTextForPrinting (ZTData, dli) on the printing Canvas (device pixels, at least
  // MinWidth): the width the drawing item gets once the printed number is known.
  Integer GetFinalPrintingWidth(platform::TCanvas* Canvas, const TZTDrawLineInfo* dli, platform::TPersistent* ZTData,
                                const TZTScreenAndDevice& sad) const;

  void Assign(const platform::TPersistent& Source) override;
  Integer GetAssociatedTextStyleNo() const override { return GetTextStyleNo(); }
  void SetAssociatedTextStyleNo(Integer Value) override { DoSetTextStyleNo(Value); }
  bool GetBoolValue(TZTItemBoolProperty Prop) const override;
  bool GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const override;
  Integer GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* Canvas,
                      platform::TPersistent* ZTData) const override;
  Integer GetWidth(TZTStyle* ZTStyle) const override;
  Integer GetHeight(TZTStyle* ZTStyle) const override;
  void Inserted(platform::TObject* ZTData, Integer ItemNo) override;
  void AfterLoading(TZTLoadFormat FileFormat) override { Changed(); }
  void MovingFromUndoList(Integer ItemNo, platform::TObject* ZTData) override;
  void OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool Printing, platform::TCanvas* Canvas,
                        platform::TPersistent* ZTData, const TZTScreenAndDevice* sad, Integer& HShift, Integer& Desc,
                        bool NoCaching, bool Reformatting, bool UseFormatCanvas) override;
  void MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const override;
  void UpdateStyles(const TZTDeleteUnusedStylesData& Data) override;
  void ConvertToDifferentUnits(TZTStyleUnits NewUnits, TZTStyle* ZTStyle, bool Recursive) override;

  void Paint(Integer x, Integer y, platform::TCanvas* Canvas, TZTItemDrawStates State, TZTStyle* Style,
             TZTDrawLineInfo* dli) override;
  void Print(platform::TCanvas* Canvas, Integer x, Integer y, Integer x2, bool Preview, bool Correction,
             const TZTScreenAndDevice& sad, TZTDrawLineInfo* dli, Integer Part, TZTColorMode ColorMode,
             platform::TPersistent* ZTData) override;

  // "removeinternalleading".
  bool SetExtraCustomProperty(const TZTAnsiString& PropName, const std::u16string& Value) override;
  Integer GetZTFExtraPropertyCount() const override;
  void SaveZTFExtraProperties(platform::TStream& Stream) const override;
  void SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo, Integer ParaNo,
               const TZTRawByteString& Name, TZTMultiDrawItemPart* Part, bool ForceSameAsPrev) const override;
  // False for a malformed number or alignment.
  bool ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType, Integer LineNo,
                   Integer LineCount, TZTRawByteString& Name, TZTFReadMode& ReadMode, TZTFReadState& ReadState,
                   bool UTF8Strings, bool& AssStyleNameUsed) override;

  TZTRawByteString AsText(Integer LineWidth, platform::TPersistent* ZTData, const TZTRawByteString& Text,
                          const std::string& Path, bool TextOnly, bool Unicode,
                          platform::Cardinal CodePage) const override;
  void SaveToHTMLEx(platform::TStream& Stream, std::uint32_t SaveOptions, bool UseCSS, bool NextItemFromSpace) const;
  void SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                  const TZTRawByteString& Text, const std::string& Path, const std::string& imgSavePrefix,
                  Integer& imgSaveNo, platform::TColor CurrentFileColor, std::uint32_t SaveOptions, bool UseCSS,
                  TZTList* Bullets) override;
  void SaveRTF(platform::TStream& Stream, const std::string& Path, platform::TPersistent* ZTData, Integer ItemNo,
               Integer Level, TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
               TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
               bool HiddenParent) override;

 protected:
  // The label lines after the text: style reference, MinWidth, Alignment, protection.
  void SaveLabelLines(platform::TStream& Stream, platform::TPersistent* ZTData) const;
  // One of those four lines (index 0..3).
  bool ReadLabelLine(Integer index, std::string_view s, platform::TPersistent* ZTData, bool UTF8Strings,
                     bool& AssStyleNameUsed);
  std::u16string FText;

 private:
  TZTStyleLength FMinWidth = 0;
  platform::TAlignment FAlignment = platform::taLeftJustify;
  bool FCanUseCustomPPI = false;
  platform::TPersistent* FParentZTData = nullptr;
  Integer FTextStyleNo = 0;
  mutable bool FUpdated = false;
};

// Spreads D pixels over the character advances (see PaintText): D div C to each when |D| >= C,
// the rest one by one spaced over the text.
void StretchLabelAdvances(std::vector<Integer>& advances, Integer D);

// The RTF option that adds an ANSI duplicate after Unicode characters.
inline constexpr std::uint32_t ZTRTFDuplicateUnicodeOption = 1u << 0;

void EnsureLabelItemClass();

}  // namespace zt
