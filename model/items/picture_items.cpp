/*
 * Implements the picture item that stands in the text flow, and a variant that also acts as a
 * hyperlink. The item draws from a single image pointer, which refers either to a graphic it owns
 * or to one kept elsewhere. ShownSize turns the stored or own size into a capped pixel size, and
 * the layout, painting and printing methods build on it so that they agree. Painting prefers an
 * animator, then the palette copy, then the image itself; printing to a page uses the image
 * itself. The document passed in as ZTData supplies styles, animation and jumps by way of dynamic
 * casts, so a null or plain object simply turns those features off.
 */
#include "model/items/picture_items.h"

#include <algorithm>
#include <cmath>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/graphics/text_run_drawing.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"
#include "model/zt_data.h"
#include "model/items/inline_items_common.h"
#include "model/zt_item_registry.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/metafile/metafile.h"

namespace zt {

namespace {

// A picture printed through a bitmap keeps the resolution of its own pixels as far as a bitmap of
// this many bytes holds them: a few bytes of a file's header may claim gigapixels.
constexpr double kMaxPrintBitmapBytes = 64.0 * (1 << 20);

// A new graphic of the same class as `source` (through the graphic factory), holding its image.
std::unique_ptr<platform::TGraphic> CopyGraphic(const platform::TGraphic& source) {
  std::unique_ptr<platform::TGraphic> copy;
  // The class is looked up by name so that the hook can supply the object; when the class is
  // unknown or the hook gives nothing, Clone takes over below.
  if (const platform::TGraphicClass* cls = platform::FindGraphicClass(source.ClassName())) copy = ZTCreateGraphicHook(*cls);
  if (copy) {
    copy->Assign(source);
  } else {
    copy = source.Clone();
  }
  // Set after both ways of copying, so that the flag matches the source whichever one was taken.
  copy->SetTransparent(source.Transparent());
  return copy;
}

// Draws g clipped to r (stretched when `stretch`), whatever the graphic raises.
void DrawClipped(platform::TCanvas* canvas, const platform::TRect& r, platform::TGraphic* g, bool stretch) {
  platform::HDC dc = canvas->Handle();
  const int saved = platform::SaveDC(dc);
  // The clip matters for the unstretched case: Draw uses the graphic's own size, which may differ
  // from r.
  platform::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  try {
    if (stretch)
      canvas->StretchDraw(r, g);
    else
      canvas->Draw(r.left, r.top, g);
  } catch (const std::exception&) {
    // a broken picture leaves its place empty
  }
  // Stands after the catch so that the clip region is undone for a picture that failed too;
  // otherwise whatever is drawn next would be cut to r.
  platform::RestoreDC(dc, saved);
  // The device context was changed behind the canvas, so the canvas is told to set up its drawing
  // state anew.
  canvas->Refresh();
}

}  // namespace

// ---- Creation and copying

TZTGraphicItemInfo::TZTGraphicItemInfo(platform::TPersistent* ZTData) : TZTRectItemInfo(ZTData) {
  StyleNo = ztsnPicture;
}

TZTGraphicItemInfo::TZTGraphicItemInfo(platform::TPersistent* ZTData, std::unique_ptr<platform::TGraphic> AImage,
                                       TZTVAlign AVAlign)
    : TZTGraphicItemInfo(ZTData) {
  // Takes ownership and clears the shared flag; a null AImage gives an item without a picture.
  SetImage(std::move(AImage));
  VAlign = AVAlign;
}

TZTGraphicItemInfo::~TZTGraphicItemInfo() = default;

const TZTItemClass& TZTGraphicItemInfo::StaticItemClass() {
  return ZTItemClassOf<TZTGraphicItemInfo>("TZTGraphicItemInfo");
}
const TZTItemClass& TZTGraphicItemInfo::ItemClass() const { return StaticItemClass(); }

// Clears both pointers together, because image_ may point into ownedImage_. A shared picture is
// only forgotten here, not deleted, and FShared keeps its value.
void TZTGraphicItemInfo::FreeImage() {
  ownedImage_.reset();
  image_ = nullptr;
}

void TZTGraphicItemInfo::SetImage(std::unique_ptr<platform::TGraphic> AImage) {
  ownedImage_ = std::move(AImage);
  image_ = ownedImage_.get();
  FShared = false;
}

// The owned picture is freed first, so AImage must not be that same picture. The caller must keep
// AImage alive for as long as the item refers to it.
void TZTGraphicItemInfo::SetSharedImage(platform::TGraphic* AImage) {
  ownedImage_.reset();
  image_ = AImage;
  FShared = true;
}

void TZTGraphicItemInfo::Assign(const platform::TPersistent& Source) {
  // For another item type, or for the item itself, the picture fields are skipped and just the
  // base class's Assign runs. Without the self check, FreeImage would destroy the picture about to
  // be copied.
  if (const auto* src = dynamic_cast<const TZTGraphicItemInfo*>(&Source); src && src != this) {
    Alt = src->Alt;
    FResizable = src->FResizable;
    ImageFileName = src->ImageFileName;
    ImageWidth = src->ImageWidth;
    ImageHeight = src->ImageHeight;
    NoHTMLImageSize = src->NoHTMLImageSize;
    FreeImage();
    ImageCopy.reset();
    // The graphic is copied even when the source merely shares it, so the two items never depend
    // on each other's picture. The flag is set on the next line because SetImage clears it.
    if (src->image_) SetImage(CopyGraphic(*src->image_));
    FShared = src->FShared;  // the copy is ours whatever the flag says
    if (src->ImageCopy) ImageCopy = CopyGraphic(*src->ImageCopy);
  }
  TZTRectItemInfo::Assign(Source);
}

void TZTGraphicItemInfo::TransferProperties(TCustomZTItemInfo& Source, platform::TPersistent* ZTData) {
  auto* src = dynamic_cast<TZTGraphicItemInfo*>(&Source);
  // An animator this item already has is kept, and the source then keeps its own.
  if (FAnimator || !src || src == this) return;
  FAnimator = std::move(src->FAnimator);
  // The animator still refers to the source item after the move, so it has to be pointed at this
  // one before UpdateAnimator lets the document refresh or drop it.
  if (FAnimator) FAnimator->SetItem(this);
  UpdateAnimator(ZTData);
}

// ---- Sizes

bool CapPictureSize(long double& width, long double& height, long double most) {
  if (width <= most && height <= most) return false;
  // The smaller quotient brings the worse side exactly to the limit. For 4000 x 1000 with a limit
  // of 2000 the quotients are 0.5 and 2, so the result is 2000 x 500. At least one side is over
  // the limit here, so the picture only ever shrinks.
  const long double factor = std::min(most / width, most / height);
  width *= factor;
  height *= factor;
  return true;
}

TZTGraphicItemInfo::TShownSize TZTGraphicItemInfo::ShownSize(TZTStyle* ZTStyle) const {
  TShownSize size;
  // Each side falls back to the graphic on its own, so an item may store a width and take its
  // height from the picture. With neither a stored size nor a picture the side is 0.
  size.width = ImageWidth > 0 ? ItemPixels(ZTStyle, ImageWidth) : image_ ? image_->Width() : 0;
  size.height = ImageHeight > 0 ? ItemPixels(ZTStyle, ImageHeight) : image_ ? image_->Height() : 0;
  long double w = size.width, h = size.height;
  // The limit is 31680 twips. Without a style sheet a pixel counts as 15 twips (96 per inch),
  // which gives 2112 pixels.
  const Integer most = ZTStyle ? ZTStyle->GetAsPixels(ZTStyle->TwipsToUnits(kLargestShownPictureTw))
                               : kLargestShownPictureTw / 15;
  if (!CapPictureSize(w, h, most)) return size;
  // A very thin picture could round to nothing: 100000 x 10 capped at 2112 gives a height of about
  // 0.21, which is raised to 1.
  size.width = std::max<Integer>(1, static_cast<Integer>(std::lround(w)));
  size.height = std::max<Integer>(1, static_cast<Integer>(std::lround(h)));
  size.capped = true;
  return size;
}

Integer TZTGraphicItemInfo::GetImageWidth(TZTStyle* ZTStyle) const { return ShownSize(ZTStyle).width; }

Integer TZTGraphicItemInfo::GetImageHeight(TZTStyle* ZTStyle) const { return ShownSize(ZTStyle).height; }

Integer TZTGraphicItemInfo::GetImageWidthEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const {
  const TShownSize shown = ShownSize(ZTStyle);
  // A stored width is converted straight to device pixels, which avoids rounding it to screen
  // pixels first. A capped width no longer equals the stored one, so it must go through the shown
  // size, as the graphic's own width does.
  if (ImageWidth > 0 && !shown.capped) return ItemDevicePixelsX(ZTStyle, ImageWidth, sad);
  return sad ? ScreenToDeviceX(shown.width, sad) : shown.width;
}

Integer TZTGraphicItemInfo::GetImageHeightEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const {
  const TShownSize shown = ShownSize(ZTStyle);
  if (ImageHeight > 0 && !shown.capped) return ItemDevicePixelsY(ZTStyle, ImageHeight, sad);
  return sad ? ScreenToDeviceY(shown.height, sad) : shown.height;
}

Integer TZTGraphicItemInfo::GetWidth(TZTStyle* ZTStyle) const {
  // Spacing lies on both sides: a picture 100 pixels wide with a spacing of 5 takes 110.
  return GetImageWidth(ZTStyle) + 2 * ItemPixels(ZTStyle, Spacing);
}
Integer TZTGraphicItemInfo::GetHeight(TZTStyle* ZTStyle) const {
  return GetImageHeight(ZTStyle) + 2 * ItemPixels(ZTStyle, Spacing);
}
Integer TZTGraphicItemInfo::GetWidthEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const {
  return GetImageWidthEx(ZTStyle, sad) + 2 * ItemDevicePixelsX(ZTStyle, Spacing, sad);
}
Integer TZTGraphicItemInfo::GetHeightEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const {
  return GetImageHeightEx(ZTStyle, sad) + 2 * ItemDevicePixelsY(ZTStyle, Spacing, sad);
}

// A picture cannot be wrapped, so the least width it needs is its full width with spacing.
Integer TZTGraphicItemInfo::GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas*,
                                        platform::TPersistent* ZTData) const {
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  return GetWidthEx(data ? data->GetZTStyle() : nullptr, sad);
}

bool TZTGraphicItemInfo::GetBoolValue(TZTItemBoolProperty Prop) const {
  switch (Prop) {
    case ztbpValid: return image_ != nullptr;
    // An icon, or an item without a picture, is not resizable whatever FResizable says.
    case ztbpResizable: return image_ && !dynamic_cast<const platform::TIcon*>(image_) && FResizable;
    case ztbpDrawingChangesFont: return true;
    case ztbpResizeHandlesOutside: return FAnimator != nullptr;
    default: return TZTRectItemInfo::GetBoolValue(Prop);
  }
}

bool TZTGraphicItemInfo::GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const {
  switch (Prop) {
    case ztbpDisplayActiveState: return true;
    // Metafiles are drawn on the printer directly instead of through a bitmap. The cast of a null
    // image_ also gives null, so an item without a picture answers true; code that needs a picture
    // must test for it separately, as PrintsAcrossPages does.
    case ztbpPrintToBMP: return !dynamic_cast<const platform::TMetafile*>(image_);
    default: return TZTRectItemInfo::GetBoolValueEx(Prop, ZTStyle);
  }
}

void TZTGraphicItemInfo::ConvertToDifferentUnits(TZTStyleUnits NewUnits, TZTStyle* ZTStyle, bool Recursive) {
  TZTRectItemInfo::ConvertToDifferentUnits(NewUnits, ZTStyle, Recursive);
  // The stored sizes are lengths in the style sheet's units, so they have to change together with
  // the lengths the base class converts, or the picture would change its size.
  ImageWidth = ZTGetAsDifferentUnits(ZTStyle, ImageWidth, NewUnits);
  ImageHeight = ZTGetAsDifferentUnits(ZTStyle, ImageHeight, NewUnits);
}

// ---- Painting and printing

void TZTGraphicItemInfo::Paint(Integer x, Integer y, platform::TCanvas* Canvas, TZTItemDrawStates State,
                               TZTStyle* Style, TZTDrawLineInfo*) {
  if (!Canvas) return;
  const TShownSize shown = ShownSize(Style);
  const Integer w = shown.width, h = shown.height;
  const Integer bw = ItemPixels(Style, Spacing), bh = bw;
  // From here on x and y are the corner of the picture, inside the spacing; the frames below step
  // back out by bw and bh.
  x += bw;
  y += bh;
  // Without a stored size or a cap the picture is drawn pixel for pixel. One stored side is enough
  // to stretch, the other then coming from ShownSize.
  const bool sized = ImageWidth > 0 || ImageHeight > 0 || shown.capped;
  if (FAnimator) {
    // A failing animator must not keep the selection frame and the hidden mark below from being
    // drawn.
    try {
      FAnimator->Draw(x, y, Canvas);
    } catch (const std::exception&) {
    }
  } else if (platform::TGraphic* g = ImageCopy ? ImageCopy.get() : image_) {
    const platform::TRect r = sized ? platform::TRect{x, y, x + w, y + h}
                                    : platform::TRect{x, y, x + g->Width(), y + g->Height()};
    DrawClipped(Canvas, r, g, sized);
  }
  auto frame = [&](platform::TColor color, Integer out) {
    Canvas->Pen().SetColor(color);
    Canvas->Pen().SetWidth(1);
    Canvas->Pen().SetStyle(platform::psSolid);
    // A clear brush leaves the picture visible inside the rectangle.
    Canvas->Brush().SetStyle(platform::bsClear);
    // The frame encloses the spacing. For an item at 10 with spacing 2 and width 100, x is now 12
    // and the frame runs from 10 to 114, or from 9 to 115 with out = 1.
    Canvas->Rectangle(x - bw - out, y - bh - out, x + w + bw + out, y + h + bh + out);
  };
  if (Style && State.Contains(ztidsSelected)) {
    // The colour tells whether the control has the focus; clNone switches the frame off.
    const platform::TColor c = State.Contains(ztidsControlFocused) ? Style->SelColor() : Style->InactiveSelColor();
    if (c != platform::clNone) frame(c, 0);
  }
  // Drawn one pixel further out than the selection frame, so that both can be seen on an item that
  // is selected and current.
  if (Style && State.Contains(ztidsCurrent) && Style->CurrentItemColor() != platform::clNone)
    frame(Style->CurrentItemColor(), 1);
  if (Hidden) {
    const platform::TColor c = ItemTextStyle0Color(Style);
    DrawDottedLine(Canvas, c, x - bw - 1, x + w + bw + 1, y + h + bh + 1, Style ? Style->GraphicInterface() : nullptr);
  }
}

void TZTGraphicItemInfo::Print(platform::TCanvas* Canvas, Integer x, Integer y, Integer, bool, bool,
                               const TZTScreenAndDevice& sad, TZTDrawLineInfo*, Integer, TZTColorMode,
                               platform::TPersistent* ZTData) {
  if (!Canvas || !image_) return;
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  TZTStyle* style = data ? data->GetZTStyle() : nullptr;
  const Integer left = x + ItemDevicePixelsX(style, Spacing, &sad), top = y + ItemDevicePixelsY(style, Spacing, &sad);
  // The spacing and the size are both in device pixels of sad, so the graphic is stretched even
  // when it is shown at its own size. The palette copy, made for the screen, is not used.
  const platform::TRect r{left, top, left + GetImageWidthEx(style, &sad), top + GetImageHeightEx(style, &sad)};
  DrawClipped(Canvas, r, image_, true);
}

// A negative Part means the whole picture, and zero or above means a slice described by PartInfo.
// The answer is true in each case, also when there was nothing to draw or the drawing raised.
bool TZTGraphicItemInfo::PrintPartToBitmap(platform::TBitmap* Bkgnd, bool Preview, const TZTImagePrintPart* PartInfo,
                                           Integer Part) {
  // The palette copy serves only the preview; real printing takes the original.
  platform::TGraphic* g = Preview && ImageCopy ? ImageCopy.get() : image_;
  if (!Bkgnd || !g) return true;
  const Integer gw = g->Width(), gh = g->Height();
  // The bitmap grows to the picture's own pixels to keep its detail. For a slice just the width
  // may grow, because the height is that of the part on the page.
  if (Bkgnd->Width() < gw || (Part < 0 && Bkgnd->Height() < gh)) {
    Integer newW = std::max(Bkgnd->Width(), gw);
    Integer newH = Part < 0 ? std::max(Bkgnd->Height(), gh) : Bkgnd->Height();
    const double bytes = static_cast<double>(newW) * static_cast<double>(newH) * 4;
    if (Part < 0 && bytes > kMaxPrintBitmapBytes) {
      // The factor applies to both sides, hence the square root. 8192 x 8192 at 4 bytes is 256 MB,
      // a quarter of that is allowed, and the factor 0.5 gives 4096 x 4096. The maximum with the
      // present size keeps the bitmap from shrinking.
      const double factor = std::sqrt(kMaxPrintBitmapBytes / bytes);
      newW = std::max(Bkgnd->Width(), static_cast<Integer>(newW * factor));
      newH = std::max(Bkgnd->Height(), static_cast<Integer>(newH * factor));
    }
    if (g->Transparent()) {
      // The background shows through a transparent picture, so the old pixels are kept aside and
      // drawn back after the resize. An opaque picture gets a plain white ground instead.
      platform::TBitmap old;
      old.Assign(*Bkgnd);
      Bkgnd->SetSize(newW, newH);
      Bkgnd->Canvas()->Draw(0, 0, &old);
    } else {
      Bkgnd->SetSize(newW, newH);
      Bkgnd->Canvas()->Brush().SetColor(platform::clWhite);
      Bkgnd->Canvas()->Brush().SetStyle(platform::bsSolid);
      Bkgnd->Canvas()->FillRect(platform::TRect{0, 0, newW, newH});
    }
  }
  platform::TRect r{0, 0, Bkgnd->Width(), Bkgnd->Height()};
  if (PartInfo && Part >= 0) {
    // The picture is laid out at its full height and shifted up, and the bitmap's edges cut out
    // the slice. With ImgTop 300, a picture 1000 high and a bitmap 400 high, r runs from -300 to
    // 700 and rows 300 to 699 are seen.
    r.top = -PartInfo->ImgTop;
    r.bottom = r.top + gh;
  }
  try {
    Bkgnd->Canvas()->StretchDraw(r, g);
  } catch (const std::exception&) {
  }
  Bkgnd->Modified();
  return true;
}

bool TZTGraphicItemInfo::PrintsAcrossPages(TZTStyle* ZTStyle) const {
  // A MinHeightOnPage of 0 means that the picture must not be split.
  if (!GetBoolValueEx(ztbpPrintToBMP, ZTStyle) || MinHeightOnPage() == 0 || !image_) return false;
  // A picture shown smaller than its own size (a capped one) is drawn on the page at that size.
  if (ShownSize(ZTStyle).capped) return false;
  // PrintPartToBitmap cuts slices in the picture's own pixels, so a stored height is accepted only
  // when it comes to exactly that many pixels.
  return ImageHeight <= 0 || ItemPixels(ZTStyle, ImageHeight) == image_->Height();
}

std::unique_ptr<TZTDrawLineInfo> TZTGraphicItemInfo::CreatePrintingDrawItem(platform::TPersistent* ZTData,
                                                                            const TParaInfo&,
                                                                            const TZTScreenAndDevice& sad) {
  TZTStyle* style = ItemStyleSheet(ZTData);
  // Null tells the caller that no page-split item is needed.
  if (!PrintsAcrossPages(style)) return nullptr;
  auto info = std::make_unique<TZTMultiImagePrintInfo>(this, ItemDocument(ZTData), style);
  info->Width = GetWidthEx(style, &sad);
  info->Height = GetHeightEx(style, &sad);
  return info;
}

// ---- Animation, undo, palette

void TZTGraphicItemInfo::UpdateAnimator(platform::TObject* ZTData) {
  // An object that is no picture host leaves the present animator as it is. A host that forbids
  // animation, or a missing hook, frees it.
  auto* host = dynamic_cast<IZTPictureHost*>(ZTData);
  if (!host) return;  // only documents that show pictures animate them
  if (host->AllowAnimation() && ZTAnimatorHook)
    ZTAnimatorHook(*this, FAnimator, ZTData);
  else
    FAnimator.reset();
}

void TZTGraphicItemInfo::MovingToUndoList(Integer ItemNo, platform::TObject* ZTData,
                                          platform::TObject* AContainerUndoItem) {
  // The palette copy and the animator serve only the display, so an item waiting in the undo list
  // does not hold on to them.
  ImageCopy.reset();
  FAnimator.reset();
  TZTRectItemInfo::MovingToUndoList(ItemNo, ZTData, AContainerUndoItem);
}

void TZTGraphicItemInfo::UpdatePaletteInfo(TZTPaletteAction PaletteAction, bool ForceRecreateCopy,
                                           platform::HPALETTE Palette, const platform::LOGPALETTE* LogPalette) {
  const bool copies = PaletteAction == ztpaCreateCopies || PaletteAction == ztpaCreateCopiesEx;
  // An existing copy survives only a request for copies that is not forced and names a palette;
  // otherwise it goes before the steps below decide on a new one.
  if (!copies || ForceRecreateCopy || Palette == 0) ImageCopy.reset();
  // This action changes the picture itself, whereas the copy actions leave it untouched and adjust
  // ImageCopy.
  if (PaletteAction == ztpaAssignPalette) ApplyPaletteToGraphic(image_, LogPalette);
  if (copies && LogPalette && !ImageCopy && image_ && !image_->Empty()) {
    if (PaletteAction == ztpaCreateCopiesEx && dynamic_cast<platform::TJPEGImage*>(image_)) {
      auto bmp = std::make_unique<platform::TBitmap>();
      // A JPEG is decoded into a bitmap for the extended action, so that painting and the palette
      // change work on plain pixels.
      bmp->Assign(*image_);
      ImageCopy = std::move(bmp);
    } else {
      ImageCopy = CopyGraphic(*image_);
    }
    ApplyPaletteToGraphic(ImageCopy.get(), LogPalette);
    if (auto* bmp = dynamic_cast<platform::TBitmap*>(ImageCopy.get())) bmp->SetIgnorePalette(true);
  }
}

// ---- Extra properties

bool TZTGraphicItemInfo::SetExtraIntProperty(TZTExtraItemProperty Prop, Integer Value) {
  // Null for a missing picture as well as for other graphic classes; the transparency properties
  // then answer false and change nothing.
  auto* bmp = dynamic_cast<platform::TBitmap*>(image_);
  switch (Prop) {
    case ztepImageWidth: ImageWidth = Value; return true;
    case ztepImageHeight: ImageHeight = Value; return true;
    case ztepTransparent:
      if (!bmp) return false;
      bmp->SetTransparent(Value != 0);
      return true;
    case ztepTransparentMode:
      if (!bmp) return false;
      bmp->SetTransparentMode(Value == platform::tmFixed ? platform::tmFixed : platform::tmAuto);
      return true;
    case ztepTransparentColor:
      if (!bmp) return false;
      bmp->SetTransparentColor(Value);
      return true;
    case ztepMinHeightOnPage: SetMinHeightOnPage(Value); return true;
    case ztepResizable: FResizable = Value != 0; return true;
    case ztepNoHTMLImageSize: NoHTMLImageSize = Value != 0; return true;
    case ztepAnimationInterval: Interval = Value; return true;
    // Sets the flag alone. Whether the picture is freed with the item depends on ownedImage_, so
    // ownership does not move here.
    case ztepShared: FShared = Value != 0; return true;
    default: return TZTRectItemInfo::SetExtraIntProperty(Prop, Value);
  }
}

bool TZTGraphicItemInfo::GetExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) const {
  const auto* bmp = dynamic_cast<const platform::TBitmap*>(image_);
  switch (Prop) {
    case ztepImageWidth: Value = ImageWidth; return true;
    case ztepImageHeight: Value = ImageHeight; return true;
    case ztepTransparent:
      if (!bmp) return false;
      Value = bmp->Transparent() ? 1 : 0;
      return true;
    case ztepTransparentMode:
      if (!bmp) return false;
      Value = bmp->TransparentMode();
      return true;
    case ztepTransparentColor:
      if (!bmp) return false;
      Value = bmp->TransparentColor();
      return true;
    case ztepMinHeightOnPage: Value = MinHeightOnPage(); return true;
    case ztepResizable: Value = FResizable ? 1 : 0; return true;
    case ztepNoHTMLImageSize: Value = NoHTMLImageSize ? 1 : 0; return true;
    case ztepAnimationInterval: Value = Interval; return true;
    case ztepShared: Value = FShared ? 1 : 0; return true;
    default: return TZTRectItemInfo::GetExtraIntProperty(Prop, Value);
  }
}

bool TZTGraphicItemInfo::SetExtraStrProperty(TZTExtraItemStrProperty Prop, const std::u16string& Value) {
  switch (Prop) {
    case ztespAlt: Alt = Value; return true;
    // Only stores the name; loading by it is started by ReadZTFLine, which compares the name
    // before and after a property line.
    case ztespImageFileName: ImageFileName = Value; return true;
    default: return TZTRectItemInfo::SetExtraStrProperty(Prop, Value);
  }
}

bool TZTGraphicItemInfo::GetExtraStrProperty(TZTExtraItemStrProperty Prop, std::u16string& Value) const {
  switch (Prop) {
    case ztespAlt: Value = Alt; return true;
    case ztespImageFileName: Value = ImageFileName; return true;
    default: return TZTRectItemInfo::GetExtraStrProperty(Prop, Value);
  }
}

// ---- Hyperlink pictures

TZTHotGraphicItemInfo::TZTHotGraphicItemInfo(platform::TPersistent* ZTData) : TZTGraphicItemInfo(ZTData) {
  // The base constructor has already set the plain picture's style number, so it is replaced here,
  // and likewise in the constructor below.
  StyleNo = ztsnHotPicture;
}

TZTHotGraphicItemInfo::TZTHotGraphicItemInfo(platform::TPersistent* ZTData, std::unique_ptr<platform::TGraphic> AImage,
                                             TZTVAlign AVAlign)
    : TZTGraphicItemInfo(ZTData, std::move(AImage), AVAlign) {
  StyleNo = ztsnHotPicture;
}

const TZTItemClass& TZTHotGraphicItemInfo::StaticItemClass() {
  return ZTItemClassOf<TZTHotGraphicItemInfo>("TZTHotGraphicItemInfo");
}
const TZTItemClass& TZTHotGraphicItemInfo::ItemClass() const { return StaticItemClass(); }

bool TZTHotGraphicItemInfo::GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const {
  if (Prop == ztbpJump || Prop == ztbpAllowsFocus || Prop == ztbpXORFocus) return true;
  return TZTGraphicItemInfo::GetBoolValueEx(Prop, ZTStyle);
}

void TZTHotGraphicItemInfo::Execute(platform::TPersistent* ZTData) {
  auto* host = dynamic_cast<IZTPictureHost*>(ZTData);
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  // JumpID counts within the document, and FirstJumpNo shifts it to the number the host knows: 10
  // and 2 give jump 12. Without a host nothing happens.
  if (host) host->DoJump((data ? data->FirstJumpNo : 0) + JumpID);
}

void RegisterPictureItemClasses() {
  SetBuiltinItemClass(ztsnPicture, TZTGraphicItemInfo::StaticItemClass());
  SetBuiltinItemClass(ztsnHotPicture, TZTHotGraphicItemInfo::StaticItemClass());
}

}  // namespace zt
