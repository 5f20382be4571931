// Picture items (style number -3) and hyperlink pictures (-10): a graphic in the text flow,
// shown at its own size or a size of its own, painted, printed (also split across pages),
// saved to the native format, RTF and HTML.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/palette_action.h"
#include "model/item_draw_states.h"
#include "model/items/picture_host.h"
#include "model/items/picture_writers.h"
#include "model/items/zt_text_items.h"
#include "platform/gdi/palette.h"
#include "platform/graphics/graphic.h"

namespace zt {

class TZTGraphicItemInfo;

// Word processors lay pages out up to 22 inches a side. A picture whose size asks for more (a few
// bytes can ask for miles: a goal size, a scale, a header's own size) is shown at that size
// instead, its proportions kept, so that no page, print or export draws it larger than any page
// and no picture is decoded larger than that for it.
inline constexpr Integer kLargestShownPictureTw = 22 * 1440;
// Brings width x height within `most` a side, proportions kept; False (and nothing changed) when
// they are within it.
bool CapPictureSize(long double& width, long double& height, long double most);

// Creates, updates or frees the animator of a picture (installed by the viewer at start-up).
using TZTAnimatorHook = std::function<void(TZTGraphicItemInfo& Item, std::unique_ptr<TZTPictureAnimator>& Animator,
                                           platform::TObject* ZTData)>;
inline TZTAnimatorHook ZTAnimatorHook;


class TZTGraphicItemInfo : public TZTRectItemInfo {
 public:
  TZTStyleLength ImageWidth = 0;   // 0 or below: the graphic's own width
  TZTStyleLength ImageHeight = 0;
  Integer Interval = 0;            // animation interval, 0 = none
  bool NoHTMLImageSize = false;
  std::u16string Alt;
  std::u16string ImageFileName;
  std::unique_ptr<platform::TGraphic> ImageCopy;  // palette-adjusted copy used for painting

  explicit TZTGraphicItemInfo(platform::TPersistent* ZTData);
  // Owns AImage.
  TZTGraphicItemInfo(platform::TPersistent* ZTData, std::unique_ptr<platform::TGraphic> AImage, TZTVAlign AVAlign);
  ~TZTGraphicItemInfo() override;
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  // ---- The picture. An owned picture is freed with the item; a shared one is not.
  platform::TGraphic* Image() const { return image_; }
  void SetImage(std::unique_ptr<platform::TGraphic> AImage);
  // Shows a picture the caller keeps (Shared becomes True).
  void SetSharedImage(platform::TGraphic* AImage);
  bool Shared() const { return FShared; }
  bool Resizable() const { return FResizable; }
  void SetResizable(bool v) { FResizable = v; }
  TZTPictureAnimator* Animator() const { return FAnimator.get(); }
  void SetAnimator(std::unique_ptr<TZTPictureAnimator> animator) { FAnimator = std::move(animator); }

  void Assign(const platform::TPersistent& Source) override;
  void TransferProperties(TCustomZTItemInfo& Source, platform::TPersistent* ZTData) override;
  platform::TGraphic* AsImage() const override { return image_; }

  // ---- Sizes (pixels; the Ex forms in device pixels of sad). The stored size, or the picture's
  // own where none is stored, brought within kLargestShownPictureTw a side (the stored size
  // stays as it is).
  Integer GetImageWidth(TZTStyle* ZTStyle) const override;
  Integer GetImageHeight(TZTStyle* ZTStyle) const override;
  Integer GetImageWidthEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const override;
  Integer GetImageHeightEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const override;
  Integer GetWidth(TZTStyle* ZTStyle) const override;
  Integer GetHeight(TZTStyle* ZTStyle) const override;
  Integer GetWidthEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const override;
  Integer GetHeightEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const override;
  Integer GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* Canvas,
                      platform::TPersistent* ZTData) const override;
  bool GetBoolValue(TZTItemBoolProperty Prop) const override;
  bool GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const override;
  void ConvertToDifferentUnits(TZTStyleUnits NewUnits, TZTStyle* ZTStyle, bool Recursive) override;

  // ---- Painting and printing.
  void Paint(Integer x, Integer y, platform::TCanvas* Canvas, TZTItemDrawStates State, TZTStyle* Style,
             TZTDrawLineInfo* dli) override;
  void Print(platform::TCanvas* Canvas, Integer x, Integer y, Integer x2, bool Preview, bool Correction,
             const TZTScreenAndDevice& sad, TZTDrawLineInfo* dli, Integer Part, TZTColorMode ColorMode,
             platform::TPersistent* ZTData) override;
  // A page-split drawing item (dli) gives the slice of its part Part.
  bool PrintToBitmap(platform::TBitmap* Bkgnd, bool Preview, platform::TControl* Zentrova, TZTDrawLineInfo* dli,
                     Integer Part, TZTColorMode ColorMode) override {
    return PrintPartToBitmap(Bkgnd, Preview, ImagePrintPartOf(dli, Part), Part);
  }
  // PartInfo: the page part of a picture split across pages (its ImgTop), or nullptr.
  bool PrintPartToBitmap(platform::TBitmap* Bkgnd, bool Preview, const TZTImagePrintPart* PartInfo, Integer Part);
  // Whether printing splits the picture across pages (a page-split drawing item).
  bool PrintsAcrossPages(TZTStyle* ZTStyle) const;
  // A page-split drawing item of the printed size when PrintsAcrossPages; else the standard one.
  std::unique_ptr<TZTDrawLineInfo> CreatePrintingDrawItem(platform::TPersistent* ZTData, const TParaInfo& ParaStyle,
                                                          const TZTScreenAndDevice& sad) override;

  // ---- Animation, undo, palette.
  void UpdateAnimator(platform::TObject* ZTData) override;
  void RemoveLinkToAnimator() override { (void)FAnimator.release(); }
  void MovingToUndoList(Integer ItemNo, platform::TObject* ZTData, platform::TObject* AContainerUndoItem) override;
  void UpdatePaletteInfo(TZTPaletteAction PaletteAction, bool ForceRecreateCopy, platform::HPALETTE Palette,
                         const platform::LOGPALETTE* LogPalette) override;

  // ---- Extra properties.
  bool SetExtraIntProperty(TZTExtraItemProperty Prop, Integer Value) override;
  bool GetExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) const override;
  bool SetExtraStrProperty(TZTExtraItemStrProperty Prop, const std::u16string& Value) override;
  bool GetExtraStrProperty(TZTExtraItemStrProperty Prop, std::u16string& Value) const override;

  // ---- Native format.
  Integer GetZTFExtraPropertyCount() const override;
  void SaveZTFExtraProperties(platform::TStream& Stream) const override;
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
  void FreeImage();

 private:
  // The size shown on the screen (GetImageWidth, GetImageHeight); `capped` when the stored or own
  // size was past kLargestShownPictureTw.
  struct TShownSize {
    Integer width = 0, height = 0;
    bool capped = false;
  };
  TShownSize ShownSize(TZTStyle* ZTStyle) const;
  // Asks the document for the picture (by name, or by a file name resolved against the
  // document's folder).
  void RequestPicture(platform::TPersistent* ZTData, const std::u16string& Name);
  bool RequestPictureByFileName(platform::TPersistent* ZTData);

  std::unique_ptr<TZTPictureAnimator> FAnimator;
  bool FResizable = true;
  bool FShared = false;
  platform::TGraphic* image_ = nullptr;
  std::unique_ptr<platform::TGraphic> ownedImage_;  // image_ when the item owns it
};

class TZTHotGraphicItemInfo : public TZTGraphicItemInfo {
 public:
  explicit TZTHotGraphicItemInfo(platform::TPersistent* ZTData);
  TZTHotGraphicItemInfo(platform::TPersistent* ZTData, std::unique_ptr<platform::TGraphic> AImage,
                        TZTVAlign AVAlign);
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  bool GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const override;
  // Jumps through an IZTPictureHost document.
  void Execute(platform::TPersistent* ZTData) override;
};

// Installs the picture classes for style numbers -3 and -10 with the item factory (done at
// start-up by this unit; calling it again is harmless).
void RegisterPictureItemClasses();

// A file name from a document resolved against the document's folder: relative names without
// ".." parts only; empty for absolute names, names that climb out of the folder, or when the
// folder is unknown.
std::string ResolveDocumentFileName(const std::string& Folder, const std::string& FileName);

}  // namespace zt
