// Pictures in RTF and HTML output: the RTF picture group of a graphic or of an image-list image,
// the picture files saved once per HTML document, and the attributes of HTML image elements.
#pragma once

#include <memory>
#include <string>

#include "foundation/text/html_text.h"
#include "model/items/zt_text_items.h"
#include "model/zt_data.h"
#include "platform/graphics/graphic.h"
#include "platform/rtl/object.h"
#include "platform/rtl/streams.h"

namespace platform {
class TCanvas;
class TCustomImageList;
}  // namespace platform

namespace zt {

class TFontInfo;

class TZTStyle;
class TZTList;

// RTF options of a document (TZTRTFOptions bits).
enum TZTRTFOption : std::uint8_t {
  ztrtfDuplicateUnicode,
  ztrtfSaveEMFAsWMF,
  ztrtfSaveJpegAsJpeg,
  ztrtfSaveBitmapDefault,
  ztrtfSaveEMFDefault,
  ztrtfSavePicturesBinary,
  ztrtfPNGInsteadOfBitmap,
  ztrtfSaveDocParameters,
  ztrtfSaveHeaderFooter,
  ztrtfSaveStyleSheet,  // the RTF writer's style sheet group and \s / \cs references
};
constexpr TZTRTFOptions ZTRTFOptionBit(TZTRTFOption o) { return TZTRTFOptions{1} << o; }
constexpr bool HasRTFOption(TZTRTFOptions options, TZTRTFOption o) { return (options & ZTRTFOptionBit(o)) != 0; }

// What a picture's animator does for export (the viewer's animators implement it).
class TZTPictureAnimator : public platform::TObject {
 public:
  // Draws the current frame at (x, y).
  virtual void Draw(Integer x, Integer y, platform::TCanvas* Canvas) = 0;
  // True: exported pictures are written at their own size, without scale words.
  virtual bool ExportIgnoresScale() const { return false; }
  virtual void GetExportImageSize(Integer& Width, Integer& Height) = 0;
  // Draws the picture for export at (0, 0).
  virtual void DrawForExport(platform::TCanvas* Canvas) = 0;
  // The item the animator belongs to changed (it was handed over to another item).
  virtual void SetItem(TZTRectItemInfo* Item) {}
};

// The PNG picture class used for RTF output; nullptr when none is available.
// "TPngImage" from the picture registry unless replaced.
const platform::TGraphicClass* ZTPngGraphicClass();
void SetZTPngGraphicClass(const platform::TGraphicClass* cls);

// One RTF picture group "{\pict ...}" for Graphic; nothing for nullptr. ImageWidth and
// ImageHeight: the shown size in style units (0 = natural size).
void SaveGraphicToRTF(platform::TStream& Stream, TZTStyle* ZTStyle, platform::TGraphic* Graphic,
                      TZTStyleLength ImageWidth, TZTStyleLength ImageHeight, TZTRTFOptions RTFOptions,
                      TZTPictureAnimator* Animator);
// One RTF picture group for an image of an image list (always hexadecimal); nothing for a nil
// list or an index out of range.
void SaveImageListImageToRTF(platform::TStream& Stream, platform::TCustomImageList* ImageList, Integer ImageIndex,
                             TZTRTFOptions RTFOptions);
// The graphic's stream after its first Skip bytes: hexadecimal, or a binary group with
// ztrtfSavePicturesBinary.
void WriteRTFPictureBody(platform::TStream& Stream, const platform::TGraphic& Graphic, Integer Skip,
                         TZTRTFOptions RTFOptions);

// One picture file saved for an HTML document.
class TZTHTMLBulletInfo : public platform::TObject {
 public:
  std::string FileName;  // as written into the HTML
  platform::TCustomImageList* ImageList = nullptr;
  Integer ImageIndex = 0;
  platform::TColor BackColor = platform::clNone;
  const platform::TGraphic* Graphic = nullptr;
};

// The location of the picture file of an image-list image (Graphic nil) or of a graphic
// (ImageList nil) drawn on BackColor; drawn and saved through the document only the first
// time, remembered in Bullets (TZTHTMLBulletInfo entries). Empty when nothing can be saved.
std::string SaveBulletImageForHTML(platform::TCustomImageList* ImageList, Integer ImageIndex,
                                   const platform::TGraphic* Graphic, TZTList& Bullets, TZTSaveOptions SaveOptions,
                                   platform::TColor BackColor, Integer& imgSaveNo, const std::string& imgSavePrefix,
                                   const std::string& Path, TCustomZTData& ZTData);

// The alignment as CSS declarations (XHTML has no align attribute); empty for the baseline.
std::string GetCSSAlign(TZTVAlign VAlign);

// What the old-style formatting tags need of a text style.
TZTHTMLFontAttrs TextStyleHTMLAttrs(const TFontInfo& Font);

// " border=0 " (not in XHTML) or " ", then "width=W height=H " when sizes are asked for.
std::string GetHTMLImageSizeAttrs(TZTSaveOptions SaveOptions, Integer Width, Integer Height, bool NoHTMLImageSize);
// " align=..." for the vertical alignment (quoted for XHTML); empty for the baseline.
std::string GetHTMLAlignAttr(TZTVAlign VAlign, TZTSaveOptions SaveOptions);

}  // namespace zt
