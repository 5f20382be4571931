/*
 * Writes graphics as RTF picture groups and, for HTML, as saved picture files and attribute
 * strings. SaveGraphicToRTF opens the group and writes the scale and goal words, then tries to
 * keep the graphic's own format; failing that it redraws the graphic into a bitmap or a recorded
 * metafile. The data is first saved to memory and then passes through WriteBody, which drops a
 * leading file header where the RTF format has none and picks hex or binary. The image-list writer
 * takes the same route but forces hex. The HTML side remembers saved pictures in a list the caller
 * keeps, so repeated images share a file. The PNG class choice is state shared by the whole
 * module.
 */
#include "model/items/picture_writers.h"

#include <cstring>

#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_helpers.h"
#include "foundation/zt_lists.h"
#include "foundation/zt_memory_stream.h"
#include "foundation/zt_settings.h"
#include "foundation/ztf/ztf_hex.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

// Lengths of the file headers in front of a saved BMP and a placeable WMF. RTF picture data starts
// right behind them, at the info header or the standard metafile header.
constexpr std::size_t kBmpFileHeader = 14;
constexpr std::size_t kPlaceableHeader = 22;

void Write(platform::TStream& s, std::string_view text) { s.WriteString(text); }

// The whole picture is held in memory because header fields are read from it and its length must
// be known before the body is written.
std::string SaveToBytes(const platform::TGraphic& g) {
  TZTMemoryStream data;
  g.SaveToStream(data);
  return std::string(static_cast<const char*>(data.Memory()), static_cast<std::size_t>(data.Size()));
}

// Returns 0 when fewer than four bytes remain at the offset, so a short or empty stream reads as
// zero. Bytes 28 00 00 00 (hex) give 40.
std::uint32_t ReadLE32(const std::string& b, std::size_t at) {
  if (at + 4 > b.size()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  // The top byte is widened to unsigned before the shift, as shifting 0x80 or more by 24 would not
  // fit a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

std::uint16_t ReadLE16(const std::string& b, std::size_t at) {
  if (at + 2 > b.size()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool IsPlaceableWmf(const std::string& b) { return ReadLE32(b, 0) == 0x9AC6CDD7u; }

// The body of a picture: hex or a binary group, from byte `skip` on.
void WriteBody(platform::TStream& Stream, const std::string& bytes, std::size_t skip, TZTRTFOptions options) {
  // With nothing left after the skipped bytes, not even an empty binary group is written. The test
  // also keeps remove_prefix within the length it requires.
  if (bytes.size() <= skip) return;
  std::string_view rest(bytes);
  rest.remove_prefix(skip);
  if (HasRTFOption(options, ztrtfSavePicturesBinary)) {
    // The count is of raw bytes, and the single space ends the control word. A reader takes
    // exactly that many bytes, so braces and backslashes in the data need no escaping.
    Write(Stream, "{\\bin" + std::to_string(rest.size()) + " ");
    Write(Stream, rest);
    Write(Stream, "}");
  } else {
    Write(Stream, ZTFStringToHex(rest));
  }
}

// Bytes per row of a saved BMP: from its info header (rows are padded to 4 bytes).
Integer DibRowBytes(const std::string& bmp) {
  // The header's own size field tells the layout: 12 is the old core header with 16-bit fields,
  // other values are read as the later header with a 32-bit width and the bit count at offset 14.
  const std::uint32_t headerSize = ReadLE32(bmp, kBmpFileHeader);
  Integer width = 0, bits = 0;
  if (headerSize == 12) {
    width = ReadLE16(bmp, kBmpFileHeader + 4);
    bits = ReadLE16(bmp, kBmpFileHeader + 10);
  } else {
    width = static_cast<Integer>(ReadLE32(bmp, kBmpFileHeader + 4));
    bits = ReadLE16(bmp, kBmpFileHeader + 14);
  }
  if (width < 0) width = -width;
  // Rounds the row up to whole 32-bit units. Width 5 at 24 bits is 120 bits, (120 + 31) / 32 = 4,
  // times 4 is 16 bytes: 15 of pixels and 1 of padding. The 64-bit product keeps wide images from
  // overflowing.
  return static_cast<Integer>(((static_cast<platform::Int64>(width) * bits + 31) / 32) * 4);
}

// PNG is used when the option is set, a PNG class is known and the hook returns an object. If one
// of these fails, the device-independent bitmap below is written instead.
void WriteBitmap(platform::TStream& Stream, platform::TBitmap& bmp, TZTRTFOptions options) {
  const platform::TGraphicClass* png = ZTPngGraphicClass();
  if (HasRTFOption(options, ztrtfPNGInsteadOfBitmap) && png) {
    std::unique_ptr<platform::TGraphic> pngImage = ZTCreateGraphicHook(*png);
    if (pngImage) {
      pngImage->Assign(bmp);
      // The size is read after Assign, from the converted picture, so the words describe the data
      // that follows.
      Write(Stream, "\\pngblip\\picw" + std::to_string(pngImage->Width()) + "\\pich" +
                        std::to_string(pngImage->Height()) + " ");
      WriteBody(Stream, SaveToBytes(*pngImage), 0, options);
      return;
    }
  }
  const std::string bytes = SaveToBytes(bmp);
  // The row size comes from the saved bytes rather than the bitmap object, so it agrees with the
  // pixel format really written.
  Write(Stream, "\\dibitmap0\\wbmwidthbytes" + std::to_string(DibRowBytes(bytes)) + "\\picw" +
                    std::to_string(bmp.Width()) + "\\pich" + std::to_string(bmp.Height()) + " ");
  WriteBody(Stream, bytes, kBmpFileHeader, options);
}

// Size words for metafiles use the physical MM sizes, not pixels; the pixel variants are built by
// the callers that need them.
std::string MetafileSize(const platform::TMetafile& mf) {
  return "\\picw" + std::to_string(mf.MMWidth()) + "\\pich" + std::to_string(mf.MMHeight()) + " ";
}

// A placeable WMF without its header; an EMF when the metafile could not become one.
void WriteWmfOrEmf(platform::TStream& Stream, const platform::TMetafile& mf, const char* wmfKeyword,
                   const std::string& wmfSize, TZTRTFOptions options) {
  // The keyword is chosen from the saved bytes, not from the metafile's Enhanced flag, so keyword
  // and data agree even when a conversion to WMF had no effect. In the EMF case the passed keyword
  // and size are ignored.
  const std::string bytes = SaveToBytes(mf);
  if (IsPlaceableWmf(bytes)) {
    Write(Stream, std::string(wmfKeyword) + wmfSize);
    WriteBody(Stream, bytes, kPlaceableHeader, options);
  } else {
    Write(Stream, "\\emfblip" + MetafileSize(mf));
    WriteBody(Stream, bytes, 0, options);
  }
}

// Records `draw` into a metafile of width x height pixels.
std::unique_ptr<platform::TMetafile> RecordMetafile(Integer width, Integer height,
                                                    const std::function<void(platform::TCanvas&)>& draw) {
  // CreateEnhMetaFile takes its frame in hundredths of a millimetre. At 96 pixels to the inch, 96
  // pixels become 2540 and 192 become 5080.
  const platform::TRect frame{0, 0, platform::MulDiv(width, 2540, 96), platform::MulDiv(height, 2540, 96)};
  platform::HDC dc = platform::CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  auto mf = std::make_unique<platform::TMetafile>();
  // Without a recording context the result is a metafile without a handle, never a null pointer,
  // so callers can dereference it unchecked.
  if (!dc) return mf;
  {
    // The canvas has its own block and gives the handle back before the recording is closed,
    // because CloseEnhMetaFile ends the device context and the canvas must not touch it
    // afterwards.
    platform::TCanvas canvas;
    canvas.SetHandle(dc);
    try {
      draw(canvas);
    } catch (const std::exception&) {
      // a picture that cannot draw itself leaves the metafile empty
    }
    canvas.SetHandle(nullptr);
  }
  mf->SetHandle(platform::CloseEnhMetaFile(dc));
  if (width > 0 && height > 0) mf->SetSize(width, height);
  return mf;
}

// The rows of the picture table that keep the graphic's own format; False for the others.
bool WriteInOwnFormat(platform::TStream& Stream, platform::TGraphic& Graphic, TZTRTFOptions options) {
  // Bytes go to the stream only in branches that return true. A false result therefore leaves the
  // group as it was, and the caller can go on to redraw the graphic.
  const Integer gw = Graphic.Width(), gh = Graphic.Height();
  const std::string size = "\\picw" + std::to_string(gw) + "\\pich" + std::to_string(gh) + " ";
  if (auto* bitmap = dynamic_cast<platform::TBitmap*>(&Graphic)) {
    WriteBitmap(Stream, *bitmap, options);
    return true;
  }
  if (auto* metafile = dynamic_cast<platform::TMetafile*>(&Graphic)) {
    if (!metafile->Enhanced()) {
      WriteWmfOrEmf(Stream, *metafile, "\\wmetafile8", MetafileSize(*metafile), options);
    } else if (HasRTFOption(options, ztrtfSaveEMFAsWMF)) {
      // SetEnhanced changes the object it is called on, so the conversion runs on a copy and the
      // caller's metafile keeps its format. The size is then taken from the copy as well.
      platform::TMetafile copy;
      copy.Assign(*metafile);
      copy.SetEnhanced(false);
      WriteWmfOrEmf(Stream, copy, "\\wmetafile8", MetafileSize(copy), options);
    } else {
      Write(Stream, "\\emfblip" + MetafileSize(*metafile));
      WriteRTFPictureBody(Stream, *metafile, 0, options);
    }
    return true;
  }
  // A JPEG without this option falls through to false and is redrawn by SaveGraphicToRTF.
  if (dynamic_cast<platform::TJPEGImage*>(&Graphic) && HasRTFOption(options, ztrtfSaveJpegAsJpeg)) {
    Write(Stream, "\\jpegblip" + size);
    WriteRTFPictureBody(Stream, Graphic, 0, options);
    return true;
  }
  const platform::TGraphicClass* png = ZTPngGraphicClass();
  // The PNG class is known only at run time through its descriptor, so it is matched by class name
  // instead of a cast. A class with another name does not match.
  if (png && Graphic.ClassName() == png->name) {
    Write(Stream, "\\pngblip" + size);
    WriteRTFPictureBody(Stream, Graphic, 0, options);
    return true;
  }
  return false;
}

// A graphic that throws while drawing is skipped. Callers fill the canvas first, so the background
// remains in its place.
void DrawGraphicSafe(platform::TCanvas& canvas, Integer x, Integer y, platform::TGraphic* g) {
  try {
    canvas.Draw(x, y, g);
  } catch (const std::exception&) {
  }
}

// The flag tells "set to null" from "not set yet": setting null turns PNG output off, while
// leaving it unset uses the registry.
const platform::TGraphicClass* gPngClass = nullptr;
bool gPngClassSet = false;

}  // namespace

const platform::TGraphicClass* ZTPngGraphicClass() {
  return gPngClassSet ? gPngClass : platform::FindGraphicClass("TPngImage");
}

void SetZTPngGraphicClass(const platform::TGraphicClass* cls) {
  gPngClass = cls;
  gPngClassSet = true;
}

// A negative Skip counts as 0; converted directly to an unsigned size it would become huge and
// suppress the whole body.
void WriteRTFPictureBody(platform::TStream& Stream, const platform::TGraphic& Graphic, Integer Skip,
                         TZTRTFOptions RTFOptions) {
  WriteBody(Stream, SaveToBytes(Graphic), Skip < 0 ? 0 : static_cast<std::size_t>(Skip), RTFOptions);
}

void SaveGraphicToRTF(platform::TStream& Stream, TZTStyle* ZTStyle, platform::TGraphic* Graphic,
                      TZTStyleLength ImageWidth, TZTStyleLength ImageHeight, TZTRTFOptions RTFOptions,
                      TZTPictureAnimator* Animator) {
  if (!Graphic) return;
  Write(Stream, "{\\pict");
  const Integer gw = Graphic->Width(), gh = Graphic->Height();
  if (!(Animator && Animator->ExportIgnoresScale())) {
    // Scale in percent of the natural size: 50 units shown for a natural 200 give 25. A result
    // that rounds to 0, such as 1 of 300, becomes 1 so the picture does not vanish. Without a
    // style, pixels are taken as units, and a natural size of zero or less returns before the
    // division.
    auto scale = [&](TZTStyleLength shown, Integer natural) {
      const Integer naturalUnits = ZTStyle ? ZTStyle->PixelsToUnits(natural) : natural;
      if (naturalUnits <= 0) return 0;
      const Integer s = platform::Round(static_cast<long double>(shown) * 100 / naturalUnits);
      return s == 0 ? 1 : s;
    };
    // The directions are independent: a shown size of 0 leaves out that word and keeps the natural
    // size there.
    if (ImageWidth > 0 && gw > 0) Write(Stream, "\\picscalex" + std::to_string(scale(ImageWidth, gw)));
    if (ImageHeight > 0 && gh > 0) Write(Stream, "\\picscaley" + std::to_string(scale(ImageHeight, gh)));
  }
  // The goal size is the natural size in twips. The scale words apply on top of it, so the shown
  // size must not be mixed in here.
  Write(Stream, "\\picwgoal" + std::to_string(TZTStyle::PixelsToTwips(gw)) + "\\pichgoal" +
                    std::to_string(TZTStyle::PixelsToTwips(gh)));

  auto* bitmap = dynamic_cast<platform::TBitmap*>(Graphic);
  // An animated picture skips this path, since what it exports comes from the animator and not
  // from the graphic's own data.
  if (!Animator && WriteInOwnFormat(Stream, *Graphic, RTFOptions)) {
    Write(Stream, "}");
    return;
  }
  // A plain bitmap was already written above, so a bitmap here has an animator and stays a bitmap
  // even without the option. Other graphics follow the option.
  if (HasRTFOption(RTFOptions, ztrtfSaveBitmapDefault) || (bitmap && Animator)) {
    platform::TBitmap bmp;
    if (Animator) {
      Integer w = 0, h = 0;
      Animator->GetExportImageSize(w, h);
      bmp.SetSize(w, h);
      Animator->DrawForExport(bmp.Canvas());
    } else {
      // Direct conversion comes first. A graphic class that cannot be assigned to a bitmap throws,
      // and is then drawn on a white canvas of its natural size.
      try {
        bmp.Assign(*Graphic);
      } catch (const std::exception&) {
        bmp.SetSize(gw, gh);
        bmp.Canvas()->Brush().SetColor(platform::clWhite);
        bmp.Canvas()->FillRect(platform::TRect{0, 0, gw, gh});
        DrawGraphicSafe(*bmp.Canvas(), 0, 0, Graphic);
      }
    }
    WriteBitmap(Stream, bmp, RTFOptions);
  } else {
    Integer w = gw, h = gh;
    if (Animator) Animator->GetExportImageSize(w, h);
    // The callback runs inside RecordMetafile, which swallows drawing exceptions, so the group is
    // still completed and closed below.
    std::unique_ptr<platform::TMetafile> mf = RecordMetafile(w, h, [&](platform::TCanvas& c) {
      if (Animator)
        Animator->DrawForExport(&c);
      else
        c.Draw(0, 0, Graphic);
    });
    if (HasRTFOption(RTFOptions, ztrtfSaveEMFDefault)) {
      Write(Stream, "\\emfblip" + MetafileSize(*mf));
      WriteRTFPictureBody(Stream, *mf, 0, RTFOptions);
    } else {
      // Mapping mode 1 in the keyword means one unit per pixel, so pixel sizes are passed, unlike
      // the physical sizes that go with mode 8.
      mf->SetEnhanced(false);
      WriteWmfOrEmf(Stream, *mf, "\\wmetafile1",
                    "\\picw" + std::to_string(mf->Width()) + "\\pich" + std::to_string(mf->Height()) + " ",
                    RTFOptions);
    }
  }
  Write(Stream, "}");
}

void SaveImageListImageToRTF(platform::TStream& Stream, platform::TCustomImageList* ImageList, Integer ImageIndex,
                             TZTRTFOptions RTFOptions) {
  // Bad arguments return before the group is opened, so the stream gets no unbalanced brace.
  if (!ImageList || ImageIndex < 0 || ImageIndex >= ImageList->Count()) return;
  // Clears the binary bit and keeps the rest: options 40 (bits 3 and 5) become 8.
  const TZTRTFOptions hex = RTFOptions & ~ZTRTFOptionBit(ztrtfSavePicturesBinary);
  Write(Stream, "{\\pict");
  if (HasRTFOption(RTFOptions, ztrtfSaveBitmapDefault)) {
    platform::TBitmap bmp;
    ImageList->GetBitmap(ImageIndex, &bmp);
    const std::string bytes = SaveToBytes(bmp);
    // One pixel is 15 twips at 96 pixels per inch, so a 16 pixel image gets a goal of 240.
    Write(Stream, "\\dibitmap0\\wbmwidthbytes" + std::to_string(DibRowBytes(bytes)) + "\\picw" +
                      std::to_string(bmp.Width()) + "\\pich" + std::to_string(bmp.Height()) + "\\picwgoal" +
                      std::to_string(bmp.Width() * 15) + "\\pichgoal" + std::to_string(bmp.Height() * 15) + " ");
    WriteBody(Stream, bytes, kBmpFileHeader, hex);
  } else {
    std::unique_ptr<platform::TMetafile> mf =
        RecordMetafile(ImageList->Width(), ImageList->Height(),
                       [&](platform::TCanvas& c) { ImageList->Draw(&c, 0, 0, ImageIndex); });
    mf->SetEnhanced(false);
    WriteWmfOrEmf(Stream, *mf, "\\wmetafile1",
                  "\\picw" + std::to_string(mf->Width()) + "\\pich" + std::to_string(mf->Height()) + " ", hex);
  }
  Write(Stream, "}");
}

std::string SaveBulletImageForHTML(platform::TCustomImageList* ImageList, Integer ImageIndex,
                                   const platform::TGraphic* Graphic, TZTList& Bullets, TZTSaveOptions SaveOptions,
                                   platform::TColor BackColor, Integer& imgSaveNo, const std::string& imgSavePrefix,
                                   const std::string& Path, TCustomZTData& ZTData) {
  // Entries match on list, index, graphic and colour. Pointers are compared, not pixels, and the
  // same image on two colours makes two files. Path and prefix are not part of the match, so one
  // Bullets list belongs to one output.
  for (Integer i = 0; i < Bullets.Count(); ++i) {
    auto* info = dynamic_cast<TZTHTMLBulletInfo*>(Bullets.Items(i));
    if (info && info->ImageList == ImageList && info->ImageIndex == ImageIndex && info->Graphic == Graphic &&
        info->BackColor == BackColor)
      return info->FileName;
  }
  if (!ImageList && !Graphic) return {};
  platform::TBitmap bmp;
  const Integer w = ImageList ? ImageList->Width() : Graphic->Width();
  const Integer h = ImageList ? ImageList->Height() : Graphic->Height();
  bmp.SetSize(w, h);
  // The fill shows through transparent parts. clNone is painted white but recorded as clNone, so
  // it does not share an entry with clWhite.
  bmp.Canvas()->Brush().SetColor(BackColor == platform::clNone ? platform::clWhite : BackColor);
  bmp.Canvas()->FillRect(platform::TRect{0, 0, w, h});
  // When both sources are given, the image list wins.
  if (ImageList)
    ImageList->DrawEx(bmp.Canvas(), ImageIndex, 0, 0, platform::clNone);
  else
    DrawGraphicSafe(*bmp.Canvas(), 0, 0, const_cast<platform::TGraphic*>(Graphic));
  bmp.Modified();
  const std::string location = BackslashesToSlashes(ZTData.DoSavePicture(
      ztsfHTML, imgSavePrefix, Path, imgSaveNo, (SaveOptions & ztsoOverrideImages) != 0, BackColor, bmp));
  // Whatever location came back is recorded, even an empty one, so the same request is answered
  // from the list next time.
  auto info = std::make_unique<TZTHTMLBulletInfo>();
  info->FileName = location;
  info->BackColor = BackColor;
  info->ImageList = ImageList;
  info->ImageIndex = ImageIndex;
  info->Graphic = Graphic;
  Bullets.Add(info.release());
  return location;
}

// The result starts and ends with a space, so it can be placed between other attributes: 16 by 16
// with sizes on and no border gives " width=16 height=16 ". NoHTMLImageSize overrides the size
// option.
std::string GetHTMLImageSizeAttrs(TZTSaveOptions SaveOptions, Integer Width, Integer Height, bool NoHTMLImageSize) {
  const bool border = (SaveOptions & ztsoNoHypertextImageBorders) && !(SaveOptions & ztsoXHTML);
  std::string s = border ? " border=0 " : " ";
  if ((SaveOptions & ztsoImageSizes) && !NoHTMLImageSize)
    s += "width=" + std::to_string(Width) + " height=" + std::to_string(Height) + " ";
  return s;
}

std::string GetHTMLAlignAttr(TZTVAlign VAlign, TZTSaveOptions SaveOptions) {
  const char* value = nullptr;
  switch (VAlign) {
    case ztvaMiddle: value = "middle"; break;
    case ztvaAbsTop: value = "top"; break;
    case ztvaAbsBottom: value = "absbottom"; break;
    case ztvaAbsMiddle: value = "absmiddle"; break;
    case ztvaLeft: value = "left"; break;
    case ztvaRight: value = "right"; break;
    case ztvaBaseline: return {};
  }
  // Value is still null for an enum value outside the switch, which is then treated like the
  // baseline.
  if (!value) return {};
  return std::string(" align=") + ((SaveOptions & ztsoXHTML) ? "\"" + std::string(value) + "\"" : value);
}

// CSS has one middle alignment, so both middle values share it, and left and right become floats
// because they let text flow around the picture.
std::string GetCSSAlign(TZTVAlign VAlign) {
  switch (VAlign) {
    case ztvaMiddle:
    case ztvaAbsMiddle: return "vertical-align: middle;";
    case ztvaAbsTop: return "vertical-align: top;";
    case ztvaAbsBottom: return "vertical-align: bottom;";
    case ztvaLeft: return "float: left;";
    case ztvaRight: return "float: right;";
    case ztvaBaseline: break;
  }
  return {};
}

// Splits the font's style set into separate flags, so the tag writer can test each one without the
// set type.
TZTHTMLFontAttrs TextStyleHTMLAttrs(const TFontInfo& Font) {
  TZTHTMLFontAttrs attrs;
  attrs.name = Font.FontName();
  attrs.sizeInPoints = Font.Size();
  attrs.color = Font.Color();
  attrs.bold = Font.Style().Contains(platform::fsBold);
  attrs.italic = Font.Style().Contains(platform::fsItalic);
  attrs.underline = Font.Style().Contains(platform::fsUnderline);
  attrs.strikeOut = Font.Style().Contains(platform::fsStrikeOut);
  attrs.subSuperScriptType = Font.SubSuperScriptType();
  attrs.vShift = Font.VShift();
  return attrs;
}

}  // namespace zt
