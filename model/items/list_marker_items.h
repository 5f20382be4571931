// The list marker: the item (style number -11) that starts a paragraph of a bulleted or
// numbered list. It names a list style and a level; the level decides what it shows.
#pragma once

#include <string>

#include "foundation/styles/list_levels.h"
#include "foundation/text/html_text.h"
#include "model/items/zt_text_items.h"

namespace zt {

class TZTMarkerList;
class TZTStyle;

// Highest list level a marker keeps from outside data (levels index 256 format arguments).
inline constexpr Integer ZTMaxListLevel = 255;
// Levels read from files: above ZTMaxListLevel becomes ZTMaxListLevel, below -1 becomes -1.
Integer ClampListLevel(Integer Level);

// The level object of list style ListNo at Level (the last level beyond it); nullptr when
// ListNo or Level is below 0 or out of the styles, or the style has no levels.
TZTListLevel* GetListLevelInfo(TZTStyle* ZTStyle, Integer ListNo, Integer Level);

// What CalcSize computes, in pixels (device pixels when a device conversion is given).
struct TZTMarkerSize {
  Integer SpaceAtLeft = 0;
  Integer HShift = 0;
  Integer Overhang = 0;
  Integer Descent = 0;
  Integer Height = 0;
  Integer Width = 0;
  // The level puts a tab after the marker and the marker reaches its indent: the text after
  // it goes on at the next tab stop, which the layout widens the marker to.
  bool TabFollows = false;
  // The part of Width that only fills the room up to the text's indent (after a tab).
  Integer Room = 0;
};

class TZTMarkerItemInfo : public TZTRectItemInfo {
 public:
  Integer ListNo = 0;  // below 0: no list
  Integer Level = 0;
  Integer Counter = 1;
  bool Reset = false;
  Integer StartFrom = 0;
  std::u16string DisplayString;
  bool NoHTMLImageSize = false;

  // Create: Counter 1, SameAsPrev cleared.
  explicit TZTMarkerItemInfo(platform::TPersistent* ZTData);
  // CreateEx: StyleNo -11 and the four values.
  TZTMarkerItemInfo(platform::TPersistent* ZTData, Integer AListNo, Integer ALevel, Integer AStartFrom, bool AReset);
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  // ListNo, Level, StartFrom, Reset and NoHTMLImageSize (not the counter or the text).
  void Assign(const platform::TPersistent& Source) override;

  TZTListLevel* GetLevelInfo(TZTStyle* ZTStyle) const;
  TZTListLevel* GetLevelInfoEx(TZTStyle* ZTStyle, Integer ALevel) const;
  // -1 for a null list or when the list does not hold the marker.
  Integer GetIndexInList(const TZTMarkerList* List) const;
  // The shown text from the level's format string and the counters of the enclosing markers.
  // A format string that does not fit gives the format string itself.
  void CalcDisplayString(TZTStyle* ZTStyle, const TZTMarkerList* List, Integer Index);

  // ---- Size and drawing.
  // Canvas may be null (sizes of text levels are then 0). DevicePPI: sad when drawing for a
  // device. RightToLeft: the paragraph's direction.
  TZTMarkerSize CalcSize(platform::TCanvas* Canvas, platform::TPersistent* ZTData, const TZTScreenAndDevice* sad,
                         bool MinWidthMode, bool RightToLeft) const;
  // UseCustomPPI: the drawing document's custom-resolution setting (the marker font is then
  // sized for the text styles' PixelsPerInch).
  void DoPaint(Integer x, Integer y, bool UseCustomPPI, TZTColorMode ColorMode, Integer SpaceAtLeft,
               TZTStyle* Style, bool Disabled, platform::TCanvas* Canvas) const;
  // Remembers the screen size (what formatting computed).
  void SetRememberedSize(const TZTMarkerSize& size);
  // TabFollows of the last sizing for a layout (OnDocWidthChange, on screen or for a device).
  bool TabFollows() const { return FTabFollows; }
  // Room of the last sizing for a layout.
  Integer RoomWidth() const { return FRoom; }

  bool GetBoolValue(TZTItemBoolProperty Prop) const override;
  bool GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const override;
  Integer GetWidth(TZTStyle*) const override { return FWidth; }
  Integer GetHeight(TZTStyle*) const override { return FHeight; }
  Integer GetLeftOverhang() const override { return FOverhang; }
  Integer GetDescent() const { return FDescent; }
  Integer GetImageWidth(TZTStyle* ZTStyle) const override;
  Integer GetImageHeight(TZTStyle* ZTStyle) const override;
  Integer GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* Canvas,
                      platform::TPersistent* ZTData) const override;
  void OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool Printing, platform::TCanvas* Canvas,
                        platform::TPersistent* ZTData, const TZTScreenAndDevice* sad, Integer& HShift, Integer& Desc,
                        bool NoCaching, bool Reformatting, bool UseFormatCanvas) override;
  void Paint(Integer x, Integer y, platform::TCanvas* Canvas, TZTItemDrawStates State, TZTStyle* Style,
             TZTDrawLineInfo* dli) override;
  void Print(platform::TCanvas* Canvas, Integer x, Integer y, Integer x2, bool Preview, bool Correction,
             const TZTScreenAndDevice& sad, TZTDrawLineInfo* dli, Integer Part, TZTColorMode ColorMode,
             platform::TPersistent* ZTData) override;
  bool PrintToBitmap(platform::TBitmap* Bkgnd, bool Preview, platform::TControl* Zentrova, TZTDrawLineInfo* dli,
                     Integer Part, TZTColorMode ColorMode) override;

  // ---- Styles, undo.
  void MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const override;
  void UpdateStyles(const TZTDeleteUnusedStylesData& Data) override;
  void MovingToUndoList(Integer ItemNo, platform::TObject* ZTData, platform::TObject* AContainerUndoItem) override;
  void MovingFromUndoList(Integer ItemNo, platform::TObject* ZTData) override;
  // Items move between documents (cells merged, or edited in place): from here on the marker
  // draws with the document that holds it now.
  void Inserted(platform::TObject* ZTData, Integer ItemNo) override;

  // ---- Native format.
  // "list level startFrom reset"; the list by quoted name with ztfoUseStyleNames.
  TZTAnsiString SaveZTFHeaderTail(platform::TPersistent* ZTData) const override;
  bool ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent* ZTData, bool UTF8Strings,
                         bool& AssStyleNameUsed) override;
  Integer GetZTFExtraPropertyCount() const override;
  void SaveZTFExtraProperties(platform::TStream& Stream) const override;
  bool SetExtraIntProperty(TZTExtraItemProperty Prop, Integer Value) override;
  bool GetExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) const override;
  void SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo, Integer ParaNo,
               const TZTRawByteString& Name, TZTMultiDrawItemPart* Part, bool ForceSameAsPrev) const override;

  // ---- Text, HTML, RTF (list_marker_output.cpp).
  TZTRawByteString AsText(Integer LineWidth, platform::TPersistent* ZTData, const TZTRawByteString& Text,
                          const std::string& Path, bool TextOnly, bool Unicode,
                          platform::Cardinal CodePage) const override;
  void SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                  const TZTRawByteString& Text, const std::string& Path, const std::string& imgSavePrefix,
                  Integer& imgSaveNo, platform::TColor CurrentFileColor, std::uint32_t SaveOptions, bool UseCSS,
                  TZTList* Bullets) override;
  void HTMLOpenOrCloseTags(platform::TStream& Stream, Integer OldLevelNo, Integer NewLevelNo, TZTStyle* ZTStyle,
                           bool UseCSS) const;
  void SaveHTMLSpecial(platform::TStream& Stream, const TZTMarkerItemInfo* Prev, TZTStyle* ZTStyle,
                       bool UseCSS) const;
  // ` style="..."` for the list element of the marker's paragraph, or empty. A picture
  // marker's image is saved through Bullets.
  std::string GetLICSS(platform::TPersistent* ZTData, Integer ItemNo, const std::string& Path,
                       const std::string& imgSavePrefix, Integer& imgSaveNo, platform::TColor CurrentFileColor,
                       TZTSaveOptions SaveOptions, TZTList* Bullets) const;
  void FillRTFTables(TCustomZTRTFTables* RTFTables, TZTIntegerList* ListOverrideCountList,
                     platform::TPersistent* ZTData) override;
  void SaveRTF(platform::TStream& Stream, const std::string& Path, platform::TPersistent* ZTData, Integer ItemNo,
               Integer Level, TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
               TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
               bool HiddenParent) override;

 private:
  friend class TZTMarkerList;
  Integer FWidth = 0, FHeight = 0, FDescent = 0, FOverhang = 0;
  bool FTabFollows = false;
  Integer FRoom = 0;
  mutable Integer FCachedIndexInList = -1;
  std::int64_t FListKey = 0;  // order key in the marker list that holds it
  platform::TPersistent* FZTData;  // the document that holds it (drawing into bitmaps)
};

// The style sheet of a document given as ZTData (nullptr for anything else).
TZTStyle* ZTStyleOfData(platform::TPersistent* ZTData);
// The Unicode character a Wingdings code shows as in HTML.
char16_t WingdingsToUnicode(platform::Byte code);

// Installs the marker class for style number -11 in the item factory (done at start-up).
void RegisterListMarkerItemClass();

}  // namespace zt
