// Bullet items (style number -6): one image of an image list in the text flow; hotspots (-4):
// bullets that act as hyperlinks and show a second image while hovered.
//
// What holds:
// - The image list is not owned and not stored in a document: the native format records its
//   Tag, and reading asks the document for the list of that tag. When the list is destroyed
//   the item forgets it (and reports itself invalid).
// - An index read from a document always lies inside the list it names (or the record fails).
#pragma once

#include <memory>
#include <string>

#include "model/items/zt_text_items.h"

namespace platform {
class TCustomImageList;
}

namespace zt {

class TZTBulletItemInfo : public TZTRectItemInfo {
 public:
  Integer ImageIndex = 0;
  bool NoHTMLImageSize = false;
  std::u16string Alt;  // HTML alternative text

  explicit TZTBulletItemInfo(platform::TPersistent* ZTData);
  TZTBulletItemInfo(platform::TPersistent* ZTData, Integer AImageIndex, platform::TCustomImageList* AImageList,
                    TZTVAlign AVAlign);
  ~TZTBulletItemInfo() override;
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  platform::TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(platform::TCustomImageList* AImageList);
  // The image shown: ImageIndex (the hotspot: HotImageIndex when Hot).
  virtual Integer GetImageIndex(bool Hot) const { return ImageIndex; }

  // Copies the image list, ImageIndex and NoHTMLImageSize (not Alt).
  void Assign(const platform::TPersistent& Source) override;

  // ---- Sizes: the list's image size (plus twice the spacing for the item).
  Integer GetImageWidth(TZTStyle* ZTStyle) const override;
  Integer GetImageHeight(TZTStyle* ZTStyle) const override;
  Integer GetWidth(TZTStyle* ZTStyle) const override;
  Integer GetHeight(TZTStyle* ZTStyle) const override;
  Integer GetWidthEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const override;
  Integer GetHeightEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const override;
  Integer GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* Canvas,
                      platform::TPersistent* ZTData) const override;
  bool GetBoolValue(TZTItemBoolProperty Prop) const override;
  bool GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const override;

  // ---- Painting and printing.
  void Paint(Integer x, Integer y, platform::TCanvas* Canvas, TZTItemDrawStates State, TZTStyle* Style,
             TZTDrawLineInfo* dli) override;
  // Image ImageIndex at (0, 0) of the bitmap.
  bool PrintToBitmap(platform::TBitmap* Bkgnd, bool Preview, platform::TControl* Zentrova, TZTDrawLineInfo* dli,
                     Integer Part, TZTColorMode ColorMode) override;

  // ---- Extra properties: "nohtmlsize" and "alt" besides the rectangle item's.
  bool SetExtraIntProperty(TZTExtraItemProperty Prop, Integer Value) override;
  bool GetExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) const override;
  bool SetExtraStrProperty(TZTExtraItemStrProperty Prop, const std::u16string& Value) override;
  bool GetExtraStrProperty(TZTExtraItemStrProperty Prop, std::u16string& Value) const override;
  Integer GetZTFExtraPropertyCount() const override;
  void SaveZTFExtraProperties(platform::TStream& Stream) const override;

  // ---- Native format. The tail is "ListTag ImageIndex" (the hotspot adds HotImageIndex).
  TZTAnsiString SaveZTFHeaderTail(platform::TPersistent* ZTData) const override;
  bool ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent* ZTData, bool UTF8Strings,
                         bool& AssStyleNameUsed) override;
  void SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo, Integer ParaNo,
               const TZTRawByteString& Name, TZTMultiDrawItemPart* Part, bool ForceSameAsPrev) const override;
  bool ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType, Integer LineNo,
                   Integer LineCount, TZTRawByteString& Name, TZTFReadMode& ReadMode, TZTFReadState& ReadState,
                   bool UTF8Strings, bool& AssStyleNameUsed) override;

  // ---- RTF and HTML.
  void SaveRTF(platform::TStream& Stream, const std::string& Path, platform::TPersistent* ZTData, Integer ItemNo,
               Integer Level, TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
               TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
               bool HiddenParent) override;
  void SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                  const TZTRawByteString& Text, const std::string& Path, const std::string& imgSavePrefix,
                  Integer& imgSaveNo, platform::TColor CurrentFileColor, std::uint32_t SaveOptions, bool UseCSS,
                  TZTList* Bullets) override;

 protected:
  // An index read for the list: inside it, or (with ztfoConvLargeImageIdxToZero) made 0; the
  // warning ztfwConvLargeImageIdx is set for an index past the list either way. False: the
  // record is broken.
  bool CheckReadIndex(Integer& Index, platform::TPersistent* ZTData) const;

 private:
  platform::TCustomImageList* FImageList = nullptr;
  int FFreeKey = 0;  // the list's free-notification key while a list is set
};

class TZTHotspotItemInfo : public TZTBulletItemInfo {
 public:
  Integer HotImageIndex = 0;

  explicit TZTHotspotItemInfo(platform::TPersistent* ZTData);
  TZTHotspotItemInfo(platform::TPersistent* ZTData, Integer AImageIndex, Integer AHotImageIndex,
                     platform::TCustomImageList* AImageList, TZTVAlign AVAlign);
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  Integer GetImageIndex(bool Hot) const override { return Hot ? HotImageIndex : ImageIndex; }
  void Assign(const platform::TPersistent& Source) override;
  bool GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const override;
  // Jumps through the document (first jump number + JumpID).
  void Execute(platform::TPersistent* ZTData) override;
  TZTAnsiString SaveZTFHeaderTail(platform::TPersistent* ZTData) const override;
  // A missing third number makes the hot index the normal one.
  bool ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent* ZTData, bool UTF8Strings,
                         bool& AssStyleNameUsed) override;
};

// Installs the bullet and hotspot classes for style numbers -6 and -4 (idempotent).
void RegisterBulletItemClasses();

}  // namespace zt
