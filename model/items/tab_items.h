// Tab items: a tab character of a paragraph with its own text style and an optional leader.
#pragma once

#include <string>
#include <vector>

#include "foundation/styles/style_types.h"
#include "model/items/zt_text_items.h"

namespace zt {

class TZTTabItemInfo : public TZTRectItemInfo {
 public:
  Integer TextStyleNo = 0;  // ZTParaDefaultStyleNo: the paragraph's default text style
  std::u16string Leader;    // from the tab stop; not stored
  // Size of the laid-out tab (the formatter sets the width; OnDocWidthChange the height).
  Integer DrawWidth = 0;
  Integer DrawHeight = 0;

  explicit TZTTabItemInfo(platform::TPersistent* ZTData) : TZTRectItemInfo(ZTData) { StyleNo = ztsnTab; }
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  void Assign(const platform::TPersistent& Source) override;
  Integer GetAssociatedTextStyleNo() const override { return TextStyleNo; }
  void SetAssociatedTextStyleNo(Integer Value) override { TextStyleNo = Value; }
  Integer GetActualTextStyleNo(TZTStyle* ZTStyle) const;
  bool GetBoolValue(TZTItemBoolProperty Prop) const override;
  bool GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const override;
  void MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const override;
  void UpdateStyles(const TZTDeleteUnusedStylesData& Data) override;
  void OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool Printing, platform::TCanvas* Canvas,
                        platform::TPersistent* ZTData, const TZTScreenAndDevice* sad, Integer& HShift, Integer& Desc,
                        bool NoCaching, bool Reformatting, bool UseFormatCanvas) override;

  void Paint(Integer x, Integer y, platform::TCanvas* Canvas, TZTItemDrawStates State, TZTStyle* Style,
             TZTDrawLineInfo* dli) override;
  void Print(platform::TCanvas* Canvas, Integer x, Integer y, Integer x2, bool Preview, bool Correction,
             const TZTScreenAndDevice& sad, TZTDrawLineInfo* dli, Integer Part, TZTColorMode ColorMode,
             platform::TPersistent* ZTData) override;
  void DrawTab(platform::TCanvas* Canvas, Integer X, Integer Y, TZTColorMode ColorMode, bool Printing,
               bool ShowSpecialChars, bool RTL, bool CanUseCustomPPI, TZTTextDrawStates DrawState,
               TZTStyle* ZTStyle) const;

  // The text style reference.
  TZTAnsiString SaveZTFHeaderTail(platform::TPersistent* ZTData) const override;
  bool ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent* ZTData, bool UTF8Strings,
                         bool& AssStyleNameUsed) override;
  // A header only: hint and extra properties are not stored.
  void SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo, Integer ParaNo,
               const TZTRawByteString& Name, TZTMultiDrawItemPart* Part, bool ForceSameAsPrev) const override;

  TZTRawByteString AsText(Integer LineWidth, platform::TPersistent* ZTData, const TZTRawByteString& Text,
                          const std::string& Path, bool TextOnly, bool Unicode,
                          platform::Cardinal CodePage) const override;
  // NextItemFromSpace: the next item begins with a space (the last leader space is kept).
  void SaveToHTMLEx(platform::TStream& Stream, platform::TPersistent* ZTData, std::uint32_t SaveOptions, bool UseCSS,
                    bool NextItemFromSpace) const;
  void SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                  const TZTRawByteString& Text, const std::string& Path, const std::string& imgSavePrefix,
                  Integer& imgSaveNo, platform::TColor CurrentFileColor, std::uint32_t SaveOptions, bool UseCSS,
                  TZTList* Bullets) override;
  void SaveRTF(platform::TStream& Stream, const std::string& Path, platform::TPersistent* ZTData, Integer ItemNo,
               Integer Level, TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
               TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
               bool HiddenParent) override;
};

// Left edges of the leader copies in a tab at X of the given width for a leader w wide: X + w,
// X + 2w, ... while a copy ends at least w before X + width.
std::vector<Integer> TabLeaderPositions(Integer X, Integer width, Integer w);

void EnsureTabItemClass();

}  // namespace zt
