/*
 * Turns a surface into GIF bytes in two stages: IndexedColours reduces it to one index per pixel
 * plus a colour table, and Encode passes those to giflib. Indexed surfaces are unpacked as they
 * are; for deeper ones ExactColours is tried first and ReducedColours takes over when a 257th
 * colour appears. giflib writes into a string, and WriteGif touches the stream only once that
 * string is complete, so a failed encoding leaves the stream as it was.
 */
#include "platform/graphics/gif_writer.h"

#include <gif_lib.h>

#include <string>
#include <unordered_map>

#include "platform/graphics/median_cut.h"

namespace platform {
namespace {

// Indices are stored as Byte, so a larger table could not be addressed.
constexpr std::size_t kMostColours = 256;
constexpr int kMostSide = 65535;  // the file's sizes are 16-bit

// Unpacks 1-, 4- or 8-bit rows to one byte per pixel without changing the values. The table gets
// 2, 16 or 256 entries, so each possible value has one.
TIndexedPicture KeptIndices(const TPixelSurface& surface) {
  TIndexedPicture picture;
  picture.width = surface.Width();
  picture.height = surface.Height();
  const int bits = surface.BitCount();
  picture.colours = surface.Palette();
  // Pixel values past the table's end show black.
  picture.colours.resize(std::size_t{1} << bits, RGBQUAD{0, 0, 0, 0});
  picture.indices.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  Byte* out = picture.indices.data();
  const int perByte = 8 / bits;
  const unsigned mask = (1u << bits) - 1;
  for (int y = 0; y < picture.height; ++y) {
    const Byte* row = surface.ScanLine(y);
    for (int x = 0; x < picture.width; ++x) {
      // The leftmost pixel sits in the highest bits. In a 4-bit row, byte 0xA7 gives 10 for x = 0
      // (shift 4) and 7 for x = 1 (shift 0).
      const int shift = 8 - bits * (x % perByte + 1);
      *out++ = static_cast<Byte>((row[x / perByte] >> shift) & mask);
    }
  }
  return picture;
}

// The lowest byte is blue: 0xFF8000 becomes blue 0, green 0x80, red 0xFF.
RGBQUAD Quad(std::uint32_t argb) {
  return RGBQUAD{static_cast<Byte>(argb), static_cast<Byte>(argb >> 8), static_cast<Byte>(argb >> 16), 0};
}

// The colours of a deep picture when there are no more than 256 of them.
bool ExactColours(const TPixelSurface& surface, TIndexedPicture& picture) {
  // Maps each colour to its place in picture.colours, in order of first appearance.
  std::unordered_map<std::uint32_t, Byte> known;
  std::vector<std::uint32_t> row(static_cast<std::size_t>(picture.width));
  Byte* out = picture.indices.data();
  std::uint32_t last = 0;
  Byte lastIndex = 0;
  bool any = false;
  for (int y = 0; y < picture.height; ++y) {
    surface.ReadRow(y, row.data());
    for (std::uint32_t argb : row) {
      // Pixels that differ only in alpha share one entry.
      const std::uint32_t rgb = argb & 0xFFFFFF;
      // Runs of one colour skip the map lookup. `any` is needed because `last` starts as 0: a
      // black first pixel would otherwise match it and never get a table entry.
      if (!any || rgb != last) {
        auto [it, added] = known.try_emplace(rgb, static_cast<Byte>(picture.colours.size()));
        if (added) {
          // At 256 entries the cast above has wrapped to 0, but that index is never used because
          // the function returns here.
          if (picture.colours.size() == kMostColours) return false;
          picture.colours.push_back(Quad(rgb));
        }
        last = rgb;
        lastIndex = it->second;
        any = true;
      }
      *out++ = lastIndex;
    }
  }
  return true;
}

// More than 256 colours: the nearest of 256 by median cut.
void ReducedColours(const TPixelSurface& surface, TIndexedPicture& picture) {
  // Relies on the caller having sized `indices` to width * height.
  std::vector<std::uint32_t> pixels(picture.indices.size());
  for (int y = 0; y < picture.height; ++y)
    surface.ReadRow(y, pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width));
  TReducedColours reduced = MedianCut(pixels, static_cast<int>(kMostColours));
  picture.indices = std::move(reduced.indices);
  picture.colours = std::move(reduced.colours);
}

// giflib's output callback; returning the full length reports success.
int WriteToString(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  return length;
}

[[noreturn]] void Fail(const char* what, int error) {
  // giflib has no text for some codes, 0 among them, and the message then goes without the
  // bracketed part.
  const char* reason = GifErrorString(error);
  throw EGifWriteError(std::string("The GIF file could not be written: ") + what + (reason ? std::string(" (") + reason + ")" : ""));
}

std::string Encode(const TIndexedPicture& picture) {
  // giflib takes only tables whose size is a power of two: 3 colours give 4 entries, 1 gives 2,
  // and the spare ones stay black.
  int tableSize = 2;
  while (static_cast<std::size_t>(tableSize) < picture.colours.size()) tableSize *= 2;
  std::vector<GifColorType> colours(static_cast<std::size_t>(tableSize), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < picture.colours.size(); ++i)
    colours[i] = GifColorType{picture.colours[i].rgbRed, picture.colours[i].rgbGreen, picture.colours[i].rgbBlue};

  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToString, &error);
  if (!gif) Fail("giflib could not start it", error);
  ColorMapObject* map = GifMakeMapObject(tableSize, colours.data());
  // The chain stops at the first failure, and `written` then also keeps the row loop from running.
  bool written = map && EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map) == GIF_OK &&
                 EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> line(static_cast<std::size_t>(picture.width));
  for (int y = 0; written && y < picture.height; ++y) {
    const Byte* row = picture.indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
    // EGifPutLine wants a writable row, so it gets a copy of the const indices.
    line.assign(row, row + picture.width);
    written = EGifPutLine(gif, line.data(), picture.width) == GIF_OK;
  }
  // Read before the close, which frees `gif`.
  const int lastError = gif->Error;
  GifFreeMapObject(map);
  int closeError = 0;
  // Closed even after a failure, to release the handle. The close also writes the file's trailer,
  // so `out` is complete only after it.
  const bool closed = EGifCloseFile(gif, &closeError) == GIF_OK;
  if (!written) Fail("giflib refused the picture", lastError);
  if (!closed) Fail("giflib could not finish it", closeError);
  return out;
}

}  // namespace

TIndexedPicture IndexedColours(const TPixelSurface& surface) {
  // Both checks come before any buffer is sized from the dimensions.
  if (surface.Empty()) throw EGifWriteError("An empty picture cannot be written as a GIF file");
  if (surface.Width() > kMostSide || surface.Height() > kMostSide)
    throw EGifWriteError("A GIF file holds pictures of at most 65535 x 65535 pixels");
  if (surface.Indexed()) return KeptIndices(surface);
  TIndexedPicture picture;
  picture.width = surface.Width();
  picture.height = surface.Height();
  // Sized here because ExactColours writes through a raw pointer into it.
  picture.indices.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  if (!ExactColours(surface, picture)) {
    picture.colours.clear();
    ReducedColours(surface, picture);
  }
  return picture;
}

void WriteGif(const TPixelSurface& surface, TStream& stream) {
  const std::string bytes = Encode(IndexedColours(surface));
  try {
    stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  } catch (const Exception& e) {
    throw EGifWriteError(std::string("The GIF file could not be written: ") + e.what());
  }
}

}  // namespace platform
