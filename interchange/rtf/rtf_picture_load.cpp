// Making the graphic of an RTF picture from its kind, its words and its data.
#include "interchange/rtf/rtf_picture_load.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dib_codec.h"
#include "platform/graphics/gif_reader.h"
#include "platform/graphics/picture.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_hooks.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

using platform::Byte;
using platform::EInvalidGraphic;
using platform::Int64;
using platform::TBitmap;
using platform::TGraphic;
using platform::TMetafile;

constexpr std::size_t kFileHeaderSize = 14;

std::uint32_t U32At(std::string_view data, std::size_t offset) {
  std::uint32_t v = 0;
  std::memcpy(&v, data.data() + offset, 4);
  return v;
}
std::uint16_t U16At(std::string_view data, std::size_t offset) {
  std::uint16_t v = 0;
  std::memcpy(&v, data.data() + offset, 2);
  return v;
}

[[noreturn]] void Fail(const std::string& what) { throw EInvalidGraphic(what); }

std::string_view DataOf(TZTRTFPicture& picture) {
  return {static_cast<const char*>(picture.Data().Memory()), static_cast<std::size_t>(picture.Data().Size())};
}

// Where the bits of a DIB start, counted from the start of the data with its 14-byte file header
// in front: the info header, its masks and its colour table, as the header says they are.
std::uint32_t DibBitsOffset(std::string_view data) {
  if (data.size() < kFileHeaderSize + 4) Fail("DIB picture: the data end before the bitmap header");
  const std::uint32_t headerSize = U32At(data, kFileHeaderSize);
  std::uint64_t masks = 0, colours = 0, entrySize = 4;
  int bitCount = 0;
  if (headerSize == 12) {
    if (data.size() < kFileHeaderSize + 12) Fail("DIB picture: the core header is cut short");
    bitCount = U16At(data, kFileHeaderSize + 10);
    entrySize = 3;
    if (bitCount <= 8) colours = std::uint64_t{1} << bitCount;
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 64 || headerSize == 108 ||
             headerSize == 124) {
    if (data.size() < kFileHeaderSize + 40) Fail("DIB picture: the bitmap header is cut short");
    bitCount = U16At(data, kFileHeaderSize + 14);
    const std::uint32_t compression = U32At(data, kFileHeaderSize + 16);
    const std::uint32_t used = U32At(data, kFileHeaderSize + 32);
    // BI_BITFIELDS and BI_ALPHABITFIELDS keep their masks after a 40-byte header only.
    if (headerSize == 40 && compression == 3) masks = 12;
    if (headerSize == 40 && compression == 6) masks = 16;
    colours = used != 0 ? used : bitCount <= 8 ? std::uint64_t{1} << bitCount : 0;
  } else {
    Fail("DIB picture: a bitmap header of " + std::to_string(headerSize) + " bytes is no known header");
  }
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    Fail("DIB picture: " + std::to_string(bitCount) + " bits per pixel is no bitmap format");
  const std::uint64_t offset = kFileHeaderSize + headerSize + masks + colours * entrySize;
  if (offset > data.size())
    Fail("DIB picture: the colour table of " + std::to_string(colours) + " entries runs past the " +
         std::to_string(data.size() - kFileHeaderSize) + " bytes of data");
  return static_cast<std::uint32_t>(offset);
}

// The data with the bitmap file header written over the 14 bytes kept for it.
std::unique_ptr<TGraphic> LoadDib(TZTRTFPicture& picture) {
  platform::TMemoryStream& data = picture.Data();
  if (data.Size() < static_cast<Int64>(kFileHeaderSize)) data.SetSize(kFileHeaderSize);
  std::string_view bytes = DataOf(picture);
  const std::uint32_t bitsOffset = DibBitsOffset(bytes);
  Byte header[kFileHeaderSize] = {'B', 'M'};
  const auto size = static_cast<std::uint32_t>(std::min<Int64>(data.Size(), UINT32_MAX));
  std::memcpy(header + 2, &size, 4);
  std::memcpy(header + 10, &bitsOffset, 4);
  std::memcpy(data.Memory(), header, kFileHeaderSize);
  auto bitmap = std::make_unique<TBitmap>();
  data.SetPosition(0);
  bitmap->LoadFromStream(data);
  return bitmap;
}

// A device-dependent bitmap: picw x pich pixels of wbmbitspixel bits in one plane, rows of
// wbmwidthbytes bytes from the top, as a DIB of the same bit count (indexed kinds take the
// default colour table).
std::unique_ptr<TGraphic> LoadDdb(TZTRTFPicture& picture) {
  const Integer width = picture.FPicW, height = picture.FPicH, bits = picture.FWBMBitsPixel;
  if (picture.FWBMPlanes != 1)
    Fail("DDB picture: " + std::to_string(picture.FWBMPlanes) + " colour planes are not supported");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    Fail("DDB picture: " + std::to_string(bits) + " bits per pixel is no bitmap format");
  if (width <= 0 || height <= 0)
    Fail("DDB picture: the size " + std::to_string(width) + " x " + std::to_string(height) + " is empty");
  const Int64 rowBytes = (static_cast<Int64>(width) * bits + 7) / 8;
  Int64 widthBytes = picture.FWBMWidthBytes;
  if (widthBytes == 0) widthBytes = (static_cast<Int64>(width) * bits + 15) / 16 * 2;
  if (widthBytes < rowBytes)
    Fail("DDB picture: rows of " + std::to_string(widthBytes) + " bytes cannot hold " + std::to_string(width) +
         " pixels of " + std::to_string(bits) + " bits");
  // (widthBytes may need 34 bits and height 31: their product is not formed.)
  const Int64 size = picture.Data().Size();
  if (widthBytes > size / height)
    Fail("DDB picture: " + std::to_string(height) + " rows of " + std::to_string(widthBytes) + " bytes need more than the " +
         std::to_string(size) + " bytes of data");
  platform::TPixelSurface surface(width, height, bits);
  const char* source = static_cast<const char*>(picture.Data().Memory());
  for (Integer row = 0; row < height; ++row)
    std::memcpy(surface.ScanLine(row), source + static_cast<std::size_t>(row * widthBytes),
                static_cast<std::size_t>(rowBytes));
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSurface(std::move(surface));
  return bitmap;
}

// (Extents of up to 2^31 give twips beyond Integer's range: they are brought back into it.)
Integer RoundTwips(double value) {
  return static_cast<Integer>(
      std::clamp<Int64>(platform::Round(static_cast<long double>(value)), INT32_MIN, INT32_MAX));
}

// A Windows metafile from its 18-byte header on, mapped by the record's map mode and extents.
std::unique_ptr<TGraphic> LoadWmf(TZTRTFPicture& picture, Integer pixelsPerInch) {
  std::string_view bytes = DataOf(picture);
  const platform::METAFILEPICT mfp{picture.FMetafileMapMode, picture.FPicW, picture.FPicH, 0};
  std::optional<std::vector<Byte>> emf =
      platform::ConvertWmfToEmf(std::span<const Byte>(reinterpret_cast<const Byte*>(bytes.data()), bytes.size()), mfp);
  if (!emf) Fail("Invalid metafile");
  auto metafile = std::make_unique<TMetafile>();
  platform::TPointerStream stream(emf->data(), static_cast<Int64>(emf->size()));
  metafile->LoadFromStream(stream);
  metafile->SetEnhanced(false);
  if (picture.FPicW > 0 && picture.FPicH > 0) {
    if (picture.FMetafileMapMode == platform::MM_TEXT) {
      const double ppi = pixelsPerInch > 0 ? pixelsPerInch : 96;
      picture.SuggestedWidthTw = RoundTwips(picture.FPicW / ppi * 1440);
      picture.SuggestedHeightTw = RoundTwips(picture.FPicH / ppi * 1440);
    } else {
      picture.SuggestedWidthTw = RoundTwips(picture.FPicW / 2540.0 * 1440);
      picture.SuggestedHeightTw = RoundTwips(picture.FPicH / 2540.0 * 1440);
    }
  }
  return metafile;
}

std::unique_ptr<TGraphic> NewGraphicOfKind(TZTRTFPictureType type) {
  switch (type) {
    case rtf_pict_EMF:
    case rtf_pict_WMF:
      return std::make_unique<TMetafile>();
    case rtf_pict_PNG:
      return platform::CreateGraphicByClassName("TPngImage");
    case rtf_pict_JPEG:
      return platform::CreateGraphicByClassName("TJPEGImage");
    case rtf_pict_DIB:
    case rtf_pict_DDB:
      return std::make_unique<TBitmap>();
    default:
      return nullptr;
  }
}

std::unique_ptr<TGraphic> LoadByKind(TZTRTFPicture& picture, Integer pixelsPerInch) {
  std::unique_ptr<TGraphic> graphic = NewGraphicOfKind(picture.FType);
  if (!graphic) return nullptr;
  const bool hasData = picture.FType == rtf_pict_DIB ? picture.Data().Size() > static_cast<Int64>(kFileHeaderSize)
                                                     : picture.Data().Size() > 0;
  if (hasData) {
    switch (picture.FType) {
      case rtf_pict_WMF:
        graphic = LoadWmf(picture, pixelsPerInch);
        break;
      case rtf_pict_DIB:
        graphic = LoadDib(picture);
        break;
      case rtf_pict_DDB:
        graphic = LoadDdb(picture);
        break;
      default:
        picture.Data().SetPosition(0);
        graphic->LoadFromStream(picture.Data());
        break;
    }
  }
  return graphic;
}

using platform::TPictureFormat;

// Whether the keyword's kind reads data of that format as they are.
bool KindReads(TZTRTFPictureType type, TPictureFormat format) {
  switch (format) {
    case TPictureFormat::Png: return type == rtf_pict_PNG;
    case TPictureFormat::Jpeg: return type == rtf_pict_JPEG;
    case TPictureFormat::Emf: return type == rtf_pict_EMF;
    case TPictureFormat::Wmf: return type == rtf_pict_WMF;
    default: return false;
  }
}

// The format the data's own first bytes name where it is one of those the reader takes and the
// keyword names another kind (writers that convert pictures keep the keyword of the old bytes);
// Unknown to go by the keyword. A device-independent bitmap's data start after the room kept
// for its file header: data of a named format there lose that room.
TPictureFormat FormatOfBytes(TZTRTFPicture& picture) {
  platform::TMemoryStream& data = picture.Data();
  const std::size_t start = picture.FType == rtf_pict_DIB ? kFileHeaderSize : 0;
  if (data.Size() <= static_cast<Int64>(start)) return TPictureFormat::Unknown;
  const std::string_view bytes = DataOf(picture).substr(start);
  const TPictureFormat format = platform::SniffPictureFormat(reinterpret_cast<const Byte*>(bytes.data()), bytes.size());
  if (format == TPictureFormat::Unknown || format == TPictureFormat::Icon || KindReads(picture.FType, format))
    return TPictureFormat::Unknown;
  if (start != 0) {
    std::memmove(data.Memory(), bytes.data(), bytes.size());
    data.SetSize(static_cast<Int64>(bytes.size()));
  }
  return format;
}

// A picture in the format its bytes name.
std::unique_ptr<TGraphic> LoadFormat(TZTRTFPicture& picture, TPictureFormat format, Integer pixelsPerInch) {
  std::unique_ptr<TGraphic> graphic;
  switch (format) {
    case TPictureFormat::Gif: {
      const std::string_view bytes = DataOf(picture);
      return platform::ReadGif(reinterpret_cast<const Byte*>(bytes.data()), bytes.size());
    }
    case TPictureFormat::Wmf:
      // A plain Windows metafile under another keyword: mapped as \wmetafile8 maps it.
      if (picture.FMetafileMapMode == 0) picture.FMetafileMapMode = platform::MM_ANISOTROPIC;
      return LoadWmf(picture, pixelsPerInch);
    case TPictureFormat::Png: graphic = NewGraphicOfKind(rtf_pict_PNG); break;
    case TPictureFormat::Jpeg: graphic = NewGraphicOfKind(rtf_pict_JPEG); break;
    case TPictureFormat::Bmp: graphic = std::make_unique<TBitmap>(); break;
    default: graphic = std::make_unique<TMetafile>(); break;  // enhanced and placeable metafiles
  }
  if (!graphic) Fail("no picture class reads the picture's data");
  picture.Data().SetPosition(0);
  graphic->LoadFromStream(picture.Data());
  return graphic;
}

}  // namespace

std::unique_ptr<TGraphic> LoadRTFPicture(TZTRTFPicture& picture, Integer pixelsPerInch, bool extractMetafileBitmaps) {
  std::unique_ptr<TGraphic> graphic;
  if (const TPictureFormat format = FormatOfBytes(picture); format != TPictureFormat::Unknown) {
    graphic = LoadFormat(picture, format, pixelsPerInch);
  } else {
    graphic = LoadByKind(picture, pixelsPerInch);
    if (!graphic) return nullptr;
  }
  // A metafile's frame from outside bytes may run backwards: that is no size to show.
  if (graphic->Width() < 0 || graphic->Height() < 0) Fail("the picture's frame runs backwards");
  if (extractMetafileBitmaps && dynamic_cast<TMetafile*>(graphic.get()) != nullptr) {
    if (std::unique_ptr<TBitmap> bitmap = MetafileSingleBitmap(*graphic)) graphic = std::move(bitmap);
  }
  SetSuggestedSizeFromGoals(picture);
  return graphic;
}

void SetSuggestedSizeFromGoals(TZTRTFPicture& picture) {
  if (picture.FPicWGoalTw != 0 && picture.FPicHGoalTw != 0) {
    picture.SuggestedWidthTw = picture.FPicWGoalTw;
    picture.SuggestedHeightTw = picture.FPicHGoalTw;
  }
}

std::unique_ptr<TBitmap> MetafileSingleBitmap(const TGraphic& graphic) {
  const auto* metafile = dynamic_cast<const TMetafile*>(&graphic);
  if (metafile == nullptr || !metafile->EnhMetaFile()) return nullptr;
  const std::vector<Byte>& bytes = metafile->EnhMetaFile()->Bytes();
  platform::TEmfReader reader(bytes);
  if (!reader.Ok()) return nullptr;
  std::unique_ptr<TBitmap> bitmap;
  bool other = false;
  // The bitmap of one SetDIBitsToDevice or StretchDIBits record that copies it whole, unmirrored
  // and unchanged (its source rectangle the whole bitmap, its destination running right and
  // down, SRCCOPY), its header and bits inside the record after its fixed part. A record that
  // copies part of its bitmap keeps the metafile, which draws that part.
  auto take = [&](const platform::TEmfRecord& record, std::uint32_t fixed, std::uint32_t offBmi, std::uint32_t cbBmi,
                  std::uint32_t offBits, std::uint32_t cbBits, std::uint32_t usage, bool copiesAsItIs) {
    auto inside = [&](std::uint32_t off, std::uint32_t cb) {
      return off >= fixed && off <= record.size && cb <= record.size - off;
    };
    if (!copiesAsItIs || usage != platform::DIB_RGB_COLORS || cbBmi == 0 || !inside(offBmi, cbBmi) ||
        !inside(offBits, cbBits))
      return false;
    const platform::TEmfResult<platform::TEmfBlitView> view = platform::EmfBlit(record);
    if (!view) return false;
    try {
      platform::TDecodedDib dib = platform::DecodeDib(record.data + offBmi, cbBmi, record.data + offBits, cbBits);
      const platform::TEmfBlitSource whole{0, 0, dib.surface.Width(), dib.surface.Height()};
      if (view->sourcePart != whole) return false;
      bitmap = std::make_unique<TBitmap>();
      bitmap->SetSurface(std::move(dib.surface));
      if (dib.hasAlpha) bitmap->SetAlphaFormat(platform::afDefined);
      return true;
    } catch (const platform::Exception&) {
      return false;
    }
  };
  const platform::TEmfStatus walk = reader.ForEachRecord([&](const platform::TEmfRecord& record) {
    switch (record.type) {
      case platform::EMR_HEADER:
      case platform::EMR_SETWINDOWEXTEX:
      case platform::EMR_SETWINDOWORGEX:
      case platform::EMR_SETVIEWPORTEXTEX:
      case platform::EMR_EOF:
      case platform::EMR_SETMAPMODE:
      case platform::EMR_SETSTRETCHBLTMODE:
      case platform::EMR_SETTEXTCOLOR:
      case platform::EMR_SETBKCOLOR:
      case platform::EMR_SAVEDC:
      case platform::EMR_RESTOREDC:
      case platform::EMR_SELECTOBJECT:
      case platform::EMR_SELECTPALETTE:
      case platform::EMR_GDICOMMENT:
      case platform::EMR_EXTSELECTCLIPRGN:
      case platform::EMR_BITBLT:
      case platform::EMR_SETICMMODE:
        return true;
      case platform::EMR_SETDIBITSTODEVICE:
        if (const auto* r = record.As<platform::EMRSETDIBITSTODEVICE>(); r && !bitmap &&
            take(record, sizeof(*r), r->offBmiSrc, r->cbBmiSrc, r->offBitsSrc, r->cbBitsSrc, r->iUsageSrc,
                 r->iStartScan == 0 && r->cScans >= static_cast<std::uint32_t>(r->cySrc)))
          return true;
        break;
      case platform::EMR_STRETCHDIBITS:
        if (const auto* r = record.As<platform::EMRSTRETCHDIBITS>(); r && !bitmap &&
            take(record, sizeof(*r), r->offBmiSrc, r->cbBmiSrc, r->offBitsSrc, r->cbBitsSrc, r->iUsageSrc,
                 r->dwRop == platform::SRCCOPY && r->cxDest > 0 && r->cyDest > 0))
          return true;
        break;
      default:
        break;
    }
    other = true;
    return false;
  });
  if (!walk.Ok() || other || !bitmap || bitmap->Empty()) return nullptr;
  return bitmap;
}

}  // namespace zt
