// Break items: a horizontal rule on a line of its own.
#pragma once

#include <memory>

#include "model/items/zt_text_items.h"

namespace zt {

enum TZTBreakStyle { ztbsLine, ztbsRectangle, ztbs3d, ztbsDotted, ztbsDashed };

class TZTBreakItemInfo : public TZTFullLineItemInfo {
 public:
  TZTStyleLength LineWidth = 1;  // thickness, style sheet units
  TZTBreakStyle Style = ztbsLine;
  platform::TColor Color = platform::clNone;  // clNone: the colour of text style 0
  // Size of the laid-out line (set by OnDocWidthChange), in the pixels it was laid out for.
  Integer DrawWidth = 0;
  Integer DrawHeight = 0;

  explicit TZTBreakItemInfo(platform::TPersistent* ZTData);
  static std::unique_ptr<TZTBreakItemInfo> CreateEx(platform::TPersistent* ZTData, platform::Byte ALineWidth,
                                                    TZTBreakStyle AStyle, platform::TColor AColor);
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  void Assign(const platform::TPersistent& Source) override;
  bool GetBoolValue(TZTItemBoolProperty Prop) const override;
  bool GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const override;
  void ConvertToDifferentUnits(TZTStyleUnits NewUnits, TZTStyle* ZTStyle, bool Recursive) override;
  // Width DocWidth less a 5-pixel margin each side; height 2b + 1 with b = 5 pixels, or half
  // the thickness above 10 pixels; Desc = b.
  void OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool Printing, platform::TCanvas* Canvas,
                        platform::TPersistent* ZTData, const TZTScreenAndDevice* sad, Integer& HShift, Integer& Desc,
                        bool NoCaching, bool Reformatting, bool UseFormatCanvas) override;

  // The line with the selection and hidden marks.
  void PaintFullWidth(Integer Left, Integer Right, Integer Top, platform::TCanvas* Canvas, TZTItemDrawStates State,
                      TZTStyle* Style, const platform::TRect& ClipRect, TZTDrawLineInfo* dli, Integer ExtraX,
                      Integer ExtraY) override;
  void Print(platform::TCanvas* Canvas, Integer x, Integer y, Integer x2, bool Preview, bool Correction,
             const TZTScreenAndDevice& sad, TZTDrawLineInfo* dli, Integer Part, TZTColorMode ColorMode,
             platform::TPersistent* ZTData) override;

  // "Color Style LineWidth".
  TZTAnsiString SaveZTFHeaderTail(platform::TPersistent* ZTData) const override;
  // Empty: clNone, a line, 1 pixel; else all three numbers.
  bool ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent* ZTData, bool UTF8Strings,
                         bool& AssStyleNameUsed) override;
  void SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo, Integer ParaNo,
               const TZTRawByteString& Name, TZTMultiDrawItemPart* Part, bool ForceSameAsPrev) const override;

  // LineWidth characters (at least 1): "=" from 2 pixels on, else "-".
  TZTRawByteString AsText(Integer LineWidth, platform::TPersistent* ZTData, const TZTRawByteString& Text,
                          const std::string& Path, bool TextOnly, bool Unicode,
                          platform::Cardinal CodePage) const override;
  void SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                  const TZTRawByteString& Text, const std::string& Path, const std::string& imgSavePrefix,
                  Integer& imgSaveNo, platform::TColor CurrentFileColor, std::uint32_t SaveOptions, bool UseCSS,
                  TZTList* Bullets) override;
  void SaveRTF(platform::TStream& Stream, const std::string& Path, platform::TPersistent* ZTData, Integer ItemNo,
               Integer Level, TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
               TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
               bool HiddenParent) override;
  void FillRTFTables(TCustomZTRTFTables* RTFTables, TZTIntegerList* ListOverrideCountList,
                     platform::TPersistent* ZTData) override;

  // Color, or text style 0's colour for clNone.
  platform::TColor ActualColor(TZTStyle* ZTStyle) const;
  Integer LineWidthPixels(TZTStyle* ZTStyle) const;
};

// Installs the break class in the item factory (idempotent).
void EnsureBreakItemClass();

}  // namespace zt
