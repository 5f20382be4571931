/*
 * Stores pixels in the bottom-up DIB layout and translates between that storage and plain colours.
 * Allocate sets size, stride, default table and bit fields together, and the other methods rely on
 * these agreeing with the buffer. ReadRow and WriteRow turn whole rows into 0xAARRGGBB and back;
 * Fill, the conversions and OnPalette are built on them. Single pixels go through GetPixelValue
 * and SetPixelValue, with GetPixel and SetPixel adding the colour translation. Pixel methods check
 * their coordinates, while the row methods leave that to the caller.
 */
#include "platform/graphics/pixel_surface.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <unordered_set>

#include "platform/graphics/graphic_errors.h"

namespace platform {
namespace {

// Shared by all surfaces and atomic, so it can be changed while other threads allocate. A new
// limit affects later allocations only; existing buffers stay.
std::atomic<Int64> gMaxImageBytes{Int64{512} << 20};

// GetPixel's colours have a zero top byte, so none of them can equal this value.
constexpr std::uint32_t kInvalidColour = 0xFFFFFFFFu;

// 0x00BBGGRR <-> 0xAARRGGBB.
constexpr std::uint32_t RgbToArgb(std::uint32_t rgb, std::uint32_t alpha = 0xFF) {
  // Swaps the outer colour bytes and adds alpha: 0x00112233 becomes 0xFF332211.
  return (alpha << 24) | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
constexpr std::uint32_t ArgbToRgb(std::uint32_t argb) {
  return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}
constexpr std::uint32_t QuadToArgb(const RGBQUAD& q) {
  return 0xFF000000u | (std::uint32_t{q.rgbRed} << 16) | (std::uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
}

// At most 3 * 255 * 255 = 195075, which fits an int and stays below the 1 << 30 that
// NearestIndexArgb starts from.
int SquaredDistance(std::uint32_t argb, const RGBQUAD& q) {
  const int dr = static_cast<int>((argb >> 16) & 0xFF) - q.rgbRed;
  const int dg = static_cast<int>((argb >> 8) & 0xFF) - q.rgbGreen;
  const int db = static_cast<int>(argb & 0xFF) - q.rgbBlue;
  return dr * dr + dg * dg + db * db;
}

// The strict comparison keeps the first of equally near entries. An empty table gives index 0, so
// callers must not take the result as proof that the entry exists.
int NearestIndexArgb(const std::vector<RGBQUAD>& palette, std::uint32_t argb) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int d = SquaredDistance(argb, palette[i]);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
      if (d == 0) break;
    }
  }
  return best;
}

// Nearest-entry lookups for whole rows: a direct-mapped cache keyed by the colour.
class NearestCache {
 public:
  // Keeps a reference to the table and never drops stored answers, so the table must outlive the
  // cache and stay unchanged while it is used.
  explicit NearestCache(const std::vector<RGBQUAD>& palette) : palette_(palette), slots_(4096) {}
  int Index(std::uint32_t argb) {
    const std::uint32_t key = argb & 0xFFFFFF;
    // Folds the 24 colour bits into 4096 slots. Colours that share a slot merely replace each
    // other, because the full key is compared before the index is used.
    Slot& slot = slots_[(key ^ (key >> 12) ^ (key >> 20)) & 4095];
    if (slot.key != key) {
      slot.key = key;
      slot.index = NearestIndexArgb(palette_, argb);
    }
    return slot.index;
  }

 private:
  struct Slot {
    // Real keys have 24 bits, so this value makes the first lookup in a slot miss.
    std::uint32_t key = 0xFFFFFFFFu;
    int index = 0;
  };
  const std::vector<RGBQUAD>& palette_;
  std::vector<Slot> slots_;
};

RGBQUAD Quad(Byte r, Byte g, Byte b) { return RGBQUAD{b, g, r, 0}; }

// countr_zero of 0 is 32, and shifting a 32-bit value that far is undefined, so an empty mask
// reports shift 0.
int ChannelShift(std::uint32_t mask) { return mask == 0 ? 0 : std::countr_zero(mask); }
int ChannelBits(std::uint32_t mask) { return mask == 0 ? 0 : std::popcount(mask); }

bool IsContiguous(std::uint32_t mask) {
  if (mask == 0) return true;
  const std::uint32_t shifted = mask >> std::countr_zero(mask);
  // A run of ones shifted down to bit 0 shares no bit with itself plus one: 0x07E0 becomes 0x3F,
  // and 0x3F & 0x40 is 0. A gap leaves a bit: 5 & 6 is 4. A full 32-bit mask wraps to 0 and
  // passes.
  return (shifted & (shifted + 1)) == 0;
}

void WriteIndexed(Byte* line, int bitCount, int x, std::uint32_t index) {
  switch (bitCount) {
    case 1: {
      // The leftmost pixel sits in the highest bit: x = 10 is byte 1, bit 0x20. Only that bit
      // changes, so the byte's other pixels survive.
      const Byte bit = static_cast<Byte>(0x80 >> (x & 7));
      if (index & 1) line[x >> 3] |= bit; else line[x >> 3] &= static_cast<Byte>(~bit);
      break;
    }
    case 4: {
      Byte& b = line[x >> 1];
      // Even columns use the high half of the byte and odd ones the low half; the neighbour's half
      // is kept.
      if (x & 1) b = static_cast<Byte>((b & 0xF0) | (index & 0x0F));
      else b = static_cast<Byte>((b & 0x0F) | ((index & 0x0F) << 4));
      break;
    }
    default: line[x] = static_cast<Byte>(index);
  }
}

std::uint32_t ReadIndexed(const Byte* line, int bitCount, int x) {
  switch (bitCount) {
    case 1: return (line[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? (line[x >> 1] & 0x0F) : (line[x >> 1] >> 4);
    default: return line[x];
  }
}

}  // namespace

Int64 MaxImageBytes() { return gMaxImageBytes.load(); }
void SetMaxImageBytes(Int64 bytes) { gMaxImageBytes.store(std::max<Int64>(bytes, Int64{1} << 20)); }

bool ValidBitFields(const TBitFields& masks, int bitCount) {
  // Shifting by 32 would be undefined, so the full mask is written out.
  const std::uint32_t limit = bitCount >= 32 ? 0xFFFFFFFFu : ((1u << bitCount) - 1);
  const std::uint32_t all[] = {masks.red, masks.green, masks.blue, masks.alpha};
  std::uint32_t seen = 0;
  for (std::uint32_t m : all) {
    // The alpha mask takes part in the overlap test too, so no bit may serve two channels.
    if ((m & ~limit) != 0 || !IsContiguous(m) || (seen & m) != 0) return false;
    seen |= m;
  }
  return (masks.red | masks.green | masks.blue) != 0;
}

Int64 DibStride(Int64 width, int bitCount) {
  // The upper bound keeps width * bitCount far inside 64 bits.
  if (width < 0 || width > (Int64{1} << 40)) return -1;
  // Rounds the bits up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // units, so 12 bytes.
  return (width * bitCount + 31) / 32 * 4;
}

Byte ExtractChannel(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int bits = ChannelBits(mask);
  // Scales 0..max to 0..255 with rounding. For mask 0x7C00 and value 0x4000, v is 16 and max 31,
  // which gives (4080 + 15) / 31 = 132. The 64-bit type leaves room for a mask of 32 bits.
  const std::uint64_t v = (value & mask) >> ChannelShift(mask);
  const std::uint64_t max = (std::uint64_t{1} << bits) - 1;
  return static_cast<Byte>((v * 255 + max / 2) / max);
}

std::uint32_t PackChannel(Byte channel, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int bits = ChannelBits(mask);
  const std::uint64_t max = (std::uint64_t{1} << bits) - 1;
  // The reverse scaling, also rounded: 132 with a 5-bit mask gives (4092 + 127) / 255 = 16, the
  // value ExtractChannel started from.
  const std::uint64_t v = (std::uint64_t{channel} * max + 127) / 255;
  return static_cast<std::uint32_t>(v << ChannelShift(mask)) & mask;
}

std::vector<RGBQUAD> DefaultPalette(int bitCount) {
  std::vector<RGBQUAD> palette;
  if (bitCount == 1) {
    palette = {Quad(0, 0, 0), Quad(255, 255, 255)};
  } else if (bitCount == 4 || bitCount == 8) {
    palette = {Quad(0, 0, 0),       Quad(128, 0, 0),   Quad(0, 128, 0),   Quad(128, 128, 0),
               Quad(0, 0, 128),     Quad(128, 0, 128), Quad(0, 128, 128), Quad(192, 192, 192),
               Quad(128, 128, 128), Quad(255, 0, 0),   Quad(0, 255, 0),   Quad(255, 255, 0),
               Quad(0, 0, 255),     Quad(255, 0, 255), Quad(0, 255, 255), Quad(255, 255, 255)};
    if (bitCount == 8) {
      // Six levels per channel in steps of 51 reach exactly 255. The cube's 216 entries, the 16
      // before it and the 24 greys (8 to 238) fill the table's 256 places.
      for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
          for (int b = 0; b < 6; ++b)
            palette.push_back(Quad(static_cast<Byte>(r * 51), static_cast<Byte>(g * 51), static_cast<Byte>(b * 51)));
      for (int i = 0; i < 24; ++i) {
        const Byte v = static_cast<Byte>(8 + i * 10);
        palette.push_back(Quad(v, v, v));
      }
    }
  }
  return palette;
}

int NearestPaletteIndex(const std::vector<RGBQUAD>& palette, std::uint32_t rgb) {
  return NearestIndexArgb(palette, RgbToArgb(rgb));
}

TPixelSurface::TPixelSurface(int width, int height, int bitCount) { Reset(width, height, bitCount); }

void TPixelSurface::Reset(int width, int height, int bitCount) { Allocate(width, height, bitCount, true); }

void TPixelSurface::ResetForOverwrite(int width, int height, int bitCount) {
  Allocate(width, height, bitCount, false);
}

// The new buffer is built in a local variable and the members change only after it succeeds, so a
// rejected size or a failed pixel allocation leaves the surface as it was.
void TPixelSurface::Allocate(int width, int height, int bitCount, bool clear) {
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
    throw EInvalidGraphicOperation("Invalid pixel format");
  }
  if (width < 0 || height < 0) throw EInvalidGraphicOperation("Invalid image size");
  // Stays 64-bit until it has been checked. The test divides the limit by the height instead of
  // multiplying, so huge sizes cannot overflow it, and it skips the division for height 0.
  const Int64 stride = DibStride(width, bitCount);
  // Even an empty picture's row must fit: row buffers are made from the width.
  if (stride < 0 || stride > MaxImageBytes() || (height > 0 && stride > MaxImageBytes() / height)) {
    throw EOutOfResources("Out of system resources");
  }
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  std::vector<Byte, TNoInitAllocator<Byte>> bits;
  try {
    if (clear) {
      bits.assign(bytes, 0);
    } else {
      bits.resize(bytes);
      // The bytes after the last whole byte of pixels in each row: saved pictures stay
      // deterministic whatever the decoder leaves there.
      const std::size_t used = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount)) / 8;
      const std::size_t padding = static_cast<std::size_t>(stride) - used;
      if (padding > 0)
        for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row)
          std::memset(bits.data() + row * static_cast<std::size_t>(stride) + used, 0, padding);
    }
  } catch (const std::bad_alloc&) {
    throw EOutOfResources("Out of system resources");
  }
  bits_ = std::move(bits);
  width_ = width;
  height_ = height;
  bitCount_ = bitCount;
  stride_ = static_cast<std::size_t>(stride);
  palette_ = DefaultPalette(bitCount);
  bitFields_ = bitCount == 16 ? kBitFields555 : (bitCount == 32 ? kBitFields888 : TBitFields{});
}

void TPixelSurface::SetPalette(std::vector<RGBQUAD> palette) {
  // Indexed formats drop the entries that no pixel value could reach. A shorter table is kept as
  // it is, and readers must allow for indices past its end.
  if (bitCount_ <= 8 && palette.size() > (std::size_t{1} << bitCount_)) palette.resize(std::size_t{1} << bitCount_);
  palette_ = std::move(palette);
}

void TPixelSurface::SetBitFields(const TBitFields& masks) {
  if (bitCount_ != 16 || !ValidBitFields(masks, 16)) throw EInvalidGraphicOperation("Invalid pixel format");
  // The stored pixels are not repacked: the same bits now read as different colours, so set the
  // masks before writing pixels.
  bitFields_ = masks;
}

std::uint32_t TPixelSurface::GetPixelValue(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kInvalidColour;
  const Byte* line = ScanLine(y);
  switch (bitCount_) {
    case 16: return static_cast<std::uint32_t>(line[2 * x] | (line[2 * x + 1] << 8));
    case 24: {
      const Byte* p = line + 3 * x;
      return 0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    }
    case 32: {
      std::uint32_t v;
      // memcpy needs no alignment; on a little-endian machine the bytes B, G, R, A load as
      // 0xAARRGGBB.
      std::memcpy(&v, line + 4 * x, 4);
      return v;
    }
    default: return ReadIndexed(line, bitCount_, x);
  }
}

void TPixelSurface::SetPixelValue(int x, int y, std::uint32_t value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Byte* line = ScanLine(y);
  switch (bitCount_) {
    case 16:
      line[2 * x] = static_cast<Byte>(value);
      line[2 * x + 1] = static_cast<Byte>(value >> 8);
      break;
    case 24:
      line[3 * x] = static_cast<Byte>(value);
      line[3 * x + 1] = static_cast<Byte>(value >> 8);
      line[3 * x + 2] = static_cast<Byte>(value >> 16);
      break;
    case 32: std::memcpy(line + 4 * x, &value, 4); break;
    default: WriteIndexed(line, bitCount_, x, value);
  }
}

std::uint32_t TPixelSurface::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kInvalidColour;
  const std::uint32_t value = GetPixelValue(x, y);
  switch (bitCount_) {
    case 16:
      return RGB(ExtractChannel(value, bitFields_.red), ExtractChannel(value, bitFields_.green),
                 ExtractChannel(value, bitFields_.blue));
    case 24:
    case 32: return ArgbToRgb(value);
    default:
      if (value >= palette_.size()) return 0;
      return RGB(palette_[value].rgbRed, palette_[value].rgbGreen, palette_[value].rgbBlue);
  }
}

void TPixelSurface::SetPixel(int x, int y, std::uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Drops a stray top byte, so only the three colour channels reach the format-specific packing.
  rgb &= 0xFFFFFF;
  switch (bitCount_) {
    case 16:
      SetPixelValue(x, y, PackChannel(GetRValue(rgb), bitFields_.red) | PackChannel(GetGValue(rgb), bitFields_.green) |
                              PackChannel(GetBValue(rgb), bitFields_.blue));
      break;
    case 24: SetPixelValue(x, y, RgbToArgb(rgb)); break;
    case 32: SetPixelValue(x, y, RgbToArgb(rgb, 0)); break;
    // Searches the whole table for every pixel; for rows, WriteRow avoids most repeats with its
    // cache.
    default: SetPixelValue(x, y, static_cast<std::uint32_t>(NearestPaletteIndex(palette_, rgb)));
  }
}

// The caller must pass a row inside the surface and room for Width() values.
void TPixelSurface::ReadRow(int row, std::uint32_t* out) const {
  const Byte* line = ScanLine(row);
  switch (bitCount_) {
    case 32: std::memcpy(out, line, static_cast<std::size_t>(width_) * 4); return;
    case 24:
      for (int x = 0; x < width_; ++x, line += 3) {
        out[x] = 0xFF000000u | (std::uint32_t{line[2]} << 16) | (std::uint32_t{line[1]} << 8) | line[0];
      }
      return;
    case 16:
      for (int x = 0; x < width_; ++x) {
        const std::uint32_t v = static_cast<std::uint32_t>(line[2 * x] | (line[2 * x + 1] << 8));
        out[x] = 0xFF000000u | (std::uint32_t{ExtractChannel(v, bitFields_.red)} << 16) |
                 (std::uint32_t{ExtractChannel(v, bitFields_.green)} << 8) | ExtractChannel(v, bitFields_.blue);
      }
      return;
    default: {
      std::uint32_t lookup[256];
      // The lookup has an entry for every possible byte, so indices past the colour table need no
      // test in the loop and come out as opaque black.
      for (std::size_t i = 0; i < 256; ++i) lookup[i] = i < palette_.size() ? QuadToArgb(palette_[i]) : 0xFF000000u;
      for (int x = 0; x < width_; ++x) out[x] = lookup[ReadIndexed(line, bitCount_, x)];
    }
  }
}

void TPixelSurface::WriteRow(int row, const std::uint32_t* in) {
  Byte* line = ScanLine(row);
  switch (bitCount_) {
    case 32: std::memcpy(line, in, static_cast<std::size_t>(width_) * 4); return;
    case 24:
      for (int x = 0; x < width_; ++x, line += 3) {
        line[0] = static_cast<Byte>(in[x]);
        line[1] = static_cast<Byte>(in[x] >> 8);
        line[2] = static_cast<Byte>(in[x] >> 16);
      }
      return;
    case 16:
      for (int x = 0; x < width_; ++x) {
        const std::uint32_t v = PackChannel(static_cast<Byte>(in[x] >> 16), bitFields_.red) |
                                PackChannel(static_cast<Byte>(in[x] >> 8), bitFields_.green) |
                                PackChannel(static_cast<Byte>(in[x]), bitFields_.blue);
        line[2 * x] = static_cast<Byte>(v);
        line[2 * x + 1] = static_cast<Byte>(v >> 8);
      }
      return;
    default: {
      // Without a table there is no index to choose, so the row keeps its old contents.
      if (palette_.empty()) return;
      // The cache lives for this one row, so a later SetPalette cannot leave it with stale
      // answers.
      NearestCache cache(palette_);
      for (int x = 0; x < width_; ++x) WriteIndexed(line, bitCount_, x, static_cast<std::uint32_t>(cache.Index(in[x])));
    }
  }
}

void TPixelSurface::Fill(std::uint32_t rgb, Byte alpha) {
  if (Empty()) return;
  std::vector<std::uint32_t> row(static_cast<std::size_t>(width_), RgbToArgb(rgb & 0xFFFFFF, alpha));
  WriteRow(0, row.data());
  // The colour is encoded once, in the top row, and copied as raw bytes with the padding, which
  // spares the other rows the packing or table search.
  for (int y = 1; y < height_; ++y) std::memcpy(ScanLine(y), ScanLine(0), stride_);
}

TPixelSurface TPixelSurface::ConvertedTo(int bitCount, const TBitFields& masks) const {
  TPixelSurface result(width_, height_, bitCount);
  // Comes before the test for an empty picture, so unsuitable masks raise an error whatever the
  // size.
  if (bitCount == 16) result.SetBitFields(masks);
  if (Empty()) return result;
  // Equal formats and sizes have the same stride, so the buffer can be copied whole. 16-bit pixels
  // also need equal masks, or the copied bits would change colour.
  if (bitCount == bitCount_ && (bitCount != 16 || masks == bitFields_)) {
    result.bits_ = bits_;
    result.palette_ = palette_;
    return result;
  }
  // Compares the table's size, not the bit counts: an 8-bit picture with 16 colours goes to 4 bits
  // with its indices intact.
  if (Indexed() && result.Indexed() && palette_.size() <= (std::size_t{1} << bitCount)) {
    result.palette_ = palette_;
    for (int y = 0; y < height_; ++y) {
      const Byte* from = ScanLine(y);
      Byte* to = result.ScanLine(y);
      for (int x = 0; x < width_; ++x) WriteIndexed(to, bitCount, x, ReadIndexed(from, bitCount_, x));
    }
    return result;
  }
  std::vector<std::uint32_t> row(static_cast<std::size_t>(width_));
  if (result.Indexed() && bitCount > 1 && !Empty()) {
    // The picture's own colours when they fit the table.
    const std::size_t room = std::size_t{1} << bitCount;
    std::unordered_set<std::uint32_t> colours;
    for (int y = 0; y < height_ && colours.size() <= room; ++y) {
      ReadRow(y, row.data());
      for (std::uint32_t c : row) {
        // Alpha is forced to 255 so that pixels differing only in their fourth byte count as one
        // colour. The scan ends at the first colour beyond the room, and the default table then
        // stays.
        colours.insert(c | 0xFF000000u);
        if (colours.size() > room) break;
      }
    }
    if (colours.size() <= room) {
      std::vector<std::uint32_t> sorted(colours.begin(), colours.end());
      // The set's order is unspecified; sorting makes the same colours give the same table and
      // indices each time.
      std::sort(sorted.begin(), sorted.end());
      std::vector<RGBQUAD> palette;
      for (std::uint32_t c : sorted) {
        palette.push_back(Quad(static_cast<Byte>(c >> 16), static_cast<Byte>(c >> 8), static_cast<Byte>(c)));
      }
      result.palette_ = std::move(palette);
    }
  }
  for (int y = 0; y < height_; ++y) {
    ReadRow(y, row.data());
    if (bitCount == 32 && bitCount_ != 32) {
      // ReadRow reports alpha 255 for sources without a fourth byte, and WriteRow would store it.
      for (std::uint32_t& c : row) c &= 0x00FFFFFFu;  // a plain 32-bit pixel keeps its fourth byte 0
    }
    result.WriteRow(y, row.data());
  }
  return result;
}

TPixelSurface TPixelSurface::OnPalette(const std::vector<RGBQUAD>& palette) const {
  TPixelSurface result(width_, height_, 8);
  const std::size_t entries = std::min<std::size_t>(palette.size(), 256);
  // An empty table is allowed: WriteRow then writes nothing, and the pixels keep the zeros from
  // construction.
  result.palette_.assign(palette.begin(), palette.begin() + static_cast<std::ptrdiff_t>(entries));
  std::vector<std::uint32_t> row(static_cast<std::size_t>(width_));
  for (int y = 0; y < height_; ++y) {
    ReadRow(y, row.data());
    result.WriteRow(y, row.data());
  }
  return result;
}

void TPixelSurface::CopyOverlap(const TPixelSurface& source) {
  const int w = std::min(width_, source.width_);
  const int h = std::min(height_, source.height_);
  if (w <= 0 || h <= 0) return;
  if (source.bitCount_ == bitCount_ && bitCount_ >= 8) {
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(bitCount_ / 8);
    // Rows are addressed from the top in each surface, so the top-left corners line up even when
    // heights and strides differ.
    for (int y = 0; y < h; ++y) std::memcpy(ScanLine(y), source.ScanLine(y), bytes);
    return;
  }
  // Below 8 bits the overlap may end inside a byte. Going pixel by pixel keeps what lies beyond
  // it: 10 pixels of 1 bit change only two bits of the second byte.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) SetPixelValue(x, y, source.GetPixelValue(x, y));
}

}  // namespace platform
