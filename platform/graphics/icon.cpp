/*
 * Turns the bytes of an icon file into one 32-bit picture with alpha. LoadFromStream checks the
 * directory, ranks its entries and hands them in turn to DecodePngImage or DecodeBmpImage until
 * one yields pixels. The kept bytes, the picture and the image count are replaced together after a
 * successful decode, so they describe the same file. Saving writes the kept bytes back, while
 * drawing and the reported size use the decoded picture.
 */
#include "platform/graphics/icon.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/graphics/dib_codec.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/little_endian.h"

namespace platform {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kMaxAttempts = 8;
// The array also holds the string's closing zero, so comparisons must name the length 8 rather
// than use sizeof.
const char kPngSignature[] = "\x89PNG\r\n\x1a\n";

[[noreturn]] void InvalidIcon() { throw EInvalidGraphic("Icon image is not valid"); }


struct Entry {
  int width = 0;
  int height = 0;
  int bitCount = 0;
  std::size_t offset = 0;
  std::size_t size = 0;
};

// The depth is used only to rank entries. When its word is 0, the colour count decides: 16 colours
// give 4 bits, 17 round up to 5. A count of 0 is taken as 8 bits, because 256 colours do not fit
// in the byte.
int EntryBitCount(const Byte* e) {
  const int bits = static_cast<int>(LittleEndian16(e + 6));
  if (bits != 0) return bits;
  const int colours = e[2];
  if (colours == 0) return 8;
  int n = 1;
  while ((1 << n) < colours) ++n;
  return n;
}

// A BMP image of an icon with its AND mask, as 32-bit pixels with alpha.
TPixelSurface DecodeBmpImage(const Byte* data, std::size_t size) {
  TDecodedDib dib = DecodeIconDib(data, size);
  if (dib.surface.Empty()) return {};
  TPixelSurface image = dib.surface.ConvertedTo(32);
  const int width = image.Width(), height = image.Height();
  // A 32-bit image may leave its fourth byte unused. One nonzero alpha is enough to trust the
  // channel; if all are zero the mask decides instead, otherwise such a picture would be
  // invisible.
  bool anyAlpha = false;
  if (dib.surface.BitCount() == 32) {
    for (int y = 0; y < height && !anyAlpha; ++y) {
      const Byte* line = image.ScanLine(y);
      for (int x = 0; x < width; ++x) anyAlpha |= line[4 * x + 3] != 0;
    }
  }
  if (anyAlpha) return image;
  // The AND mask: 1-bit rows, bottom-up, below the image; 1 = transparent. A missing mask
  // leaves the image opaque.
  const std::size_t maskStride = static_cast<std::size_t>(DibStride(width, 1));
  const std::size_t maskBytes = maskStride * static_cast<std::size_t>(height);
  // consumed is compared with size first, because the unsigned subtraction would wrap if the
  // decoder had used more than there is.
  const bool haveMask = dib.consumed <= size && size - dib.consumed >= maskBytes;
  const Byte* mask = data + dib.consumed;
  for (int y = 0; y < height; ++y) {
    Byte* line = image.ScanLine(y);
    const Byte* maskLine = haveMask ? mask + static_cast<std::size_t>(height - 1 - y) * maskStride : nullptr;
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1, bit 5.
      const bool clear = maskLine != nullptr && ((maskLine[x >> 3] >> (7 - (x & 7))) & 1) != 0;
      line[4 * x + 3] = clear ? 0 : 255;
    }
  }
  return image;
}

TPixelSurface DecodePngImage(const Byte* data, std::size_t size) {
  TStringStream stream(std::string(reinterpret_cast<const char*>(data), size));
  TPngImage png;
  png.LoadFromStream(stream);
  TPixelSurface image = png.Surface().ConvertedTo(32);
  // Without transparency in the PNG the fourth byte is set to 255 here, since the icon is drawn by
  // its alpha.
  if (!png.Transparent()) {
    for (int y = 0; y < image.Height(); ++y) {
      Byte* line = image.ScanLine(y);
      for (int x = 0; x < image.Width(); ++x) line[4 * x + 3] = 255;
    }
  }
  return image;
}

}  // namespace

void TIcon::SetSize(Integer width, Integer height) {
  if (width == Width() && height == Height()) return;
  throw EInvalidGraphicOperation("Cannot change the size of an icon");
}

void TIcon::LoadFromStream(TStream& stream) {
  const Int64 start = stream.Position();
  const std::string bytes = ReadStreamRest(stream);
  const Byte* data = reinterpret_cast<const Byte*>(bytes.data());
  const std::size_t size = bytes.size();
  // The length test comes first so that the header words are read only when they are there. Types
  // 1 (icon) and 2 (cursor) are both accepted.
  if (size < kDirectorySize || LittleEndian16(data) != 0 || (LittleEndian16(data + 2) != 1 && LittleEndian16(data + 2) != 2)) InvalidIcon();
  const std::size_t count = LittleEndian16(data + 4);
  // Dividing the remaining bytes bounds the count without a product: 38 bytes leave room for (38 -
  // 6) / 16 = 2 entries.
  if (count == 0 || count > (size - kDirectorySize) / kEntrySize) InvalidIcon();

  std::vector<Entry> entries;
  // Grows to the end of the furthest usable entry. It fixes both how many bytes are kept and where
  // the stream is left, so data after the icon stays unread for the caller.
  std::size_t end = kDirectorySize + count * kEntrySize;
  for (std::size_t i = 0; i < count; ++i) {
    const Byte* e = data + kDirectorySize + i * kEntrySize;
    Entry entry;
    // A size byte of 0 stands for 256, which a byte cannot hold.
    entry.width = e[0] == 0 ? 256 : e[0];
    entry.height = e[1] == 0 ? 256 : e[1];
    entry.bitCount = EntryBitCount(e);
    entry.size = LittleEndian32(e + 8);
    entry.offset = LittleEndian32(e + 12);
    // The offset is checked before it is subtracted from size. An entry that fails is skipped, not
    // fatal, and does not extend end, though the image count still includes it.
    if (entry.offset >= size || entry.size > size - entry.offset || entry.size == 0) continue;
    end = std::max(end, entry.offset + entry.size);
    entries.push_back(entry);
  }
  // Nearest to 32 x 32 first, then the most colours, then file order.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // 16 x 16 and 48 x 48 are both at distance 32, so between them the depth decides.
    const int da = std::abs(a.width - 32) + std::abs(a.height - 32);
    const int db = std::abs(b.width - 32) + std::abs(b.height - 32);
    if (da != db) return da < db;
    return a.bitCount > b.bitCount;
  });
  // A few attempts at most: a damaged file may list thousands of entries.
  if (entries.size() > kMaxAttempts) entries.resize(kMaxAttempts);
  for (const Entry& entry : entries) {
    const Byte* image = data + entry.offset;
    try {
      TPixelSurface surface = entry.size >= 8 && std::memcmp(image, kPngSignature, 8) == 0
                                  ? DecodePngImage(image, entry.size)
                                  : DecodeBmpImage(image, entry.size);
      // An empty result counts as a failure like an exception: the next entry gets its turn.
      if (surface.Empty()) continue;
      // Nothing in the icon has been touched up to here, which is what keeps it unchanged on bad
      // data. Changed comes last so that its listeners see the new picture.
      data_.assign(bytes, 0, end);
      surface_ = std::move(surface);
      imageCount_ = static_cast<int>(count);
      stream.SetPosition(start + static_cast<Int64>(end));
      Changed();
      return;
    } catch (const Exception&) {
      // try the next image
    }
  }
  // Reached when no entry was usable or every attempt failed.
  InvalidIcon();
}

void TIcon::SaveToStream(TStream& stream) const { stream.WriteString(data_); }

void TIcon::Assign(const TGraphic& source) {
  if (&source == this) return;
  const auto* icon = dynamic_cast<const TIcon*>(&source);
  // The lines below dereference icon, so they rely on AssignError not returning.
  if (icon == nullptr) AssignError(source);
  data_ = icon->data_;
  surface_ = icon->surface_;
  imageCount_ = icon->imageCount_;
  Changed();
}

std::unique_ptr<TGraphic> TIcon::Clone() const {
  auto copy = std::make_unique<TIcon>();
  copy->Assign(*this);
  return copy;
}

TGraphic::TDrawSource TIcon::DrawSource() const {
  TDrawSource source;
  if (surface_.Empty()) return source;
  // The source only points at the icon's surface: the icon must outlive it and not be reloaded
  // while it is in use.
  source.surface = &surface_;
  source.transparency = TTransparency::Alpha;
  return source;
}

}  // namespace platform
