#include "export/pdf/ccitt_encoder.h"

#include <string_view>

#include "export/core/support/export_constants.h"

namespace ox {

namespace {

// Bits in writing order, most significant bit of each byte first; the code tables are texts of
// "0" and "1".
class BitWriter {
 public:
  void Append(std::string_view Code) {
    for (const char bit : Code) {
      current_ = static_cast<std::uint8_t>(current_ << 1 | (bit == '1' ? 1 : 0));
      if (++count_ == 8) {
        bytes_ += static_cast<char>(current_);
        current_ = 0;
        count_ = 0;
      }
    }
  }
  // The bytes, the last one padded with 0 bits.
  std::string Finish() {
    if (count_ > 0) bytes_ += static_cast<char>(current_ << (8 - count_));
    current_ = 0;
    count_ = 0;
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
  std::uint8_t current_ = 0;
  int count_ = 0;
};

void AppendRun(BitWriter& Bits, Integer Length, bool Black) {
  while (Length > 2559) {
    Bits.Append(CCITTExtMakeUpCodes.back());
    Length -= 2560;
  }
  if (Length > 63) {
    const auto index = static_cast<std::size_t>(Length / 64 - 1);
    Bits.Append(Black ? CCITTBlackMakeUpCodes[index] : CCITTWhiteMakeUpCodes[index]);
    Length %= 64;
  }
  Bits.Append(Black ? CCITTBlackTermCodes[static_cast<std::size_t>(Length)]
                    : CCITTWhiteTermCodes[static_cast<std::size_t>(Length)]);
}

std::string EncodeGroup3(const ToxFaxPixels& Pixels) {
  BitWriter bits;
  for (Integer y = 0; y < Pixels.Height; ++y) {
    Integer i = 0;
    while (i < Pixels.Width) {
      const Integer white = i;
      while (i < Pixels.Width && !Pixels.IsBlack(i, y)) ++i;
      AppendRun(bits, i - white, false);
      if (i >= Pixels.Width) break;
      const Integer black = i;
      while (i < Pixels.Width && Pixels.IsBlack(i, y)) ++i;
      AppendRun(bits, i - black, true);
    }
  }
  return bits.Finish();
}

// The changing elements of a row: 0-based positions of the pixels whose colour differs from the
// pixel before (white before the first), then Width twice as the end (b2 may look one past b1).
void FillChanges(const ToxFaxPixels& Pixels, Integer Y, std::vector<Integer>& Changes) {
  Changes.clear();
  bool black = false;
  for (Integer x = 0; x < Pixels.Width; ++x)
    if (Pixels.IsBlack(x, Y) != black) {
      black = !black;
      Changes.push_back(x);
    }
  Changes.push_back(Pixels.Width);
  Changes.push_back(Pixels.Width);
}

// The colour a changing element starts: changes alternate, the first turns to black.
bool StartsBlack(std::size_t Index) { return Index % 2 == 0; }

std::string EncodeGroup4(const ToxFaxPixels& Pixels) {
  static constexpr std::string_view kVertical[7] = {"0000010", "000010", "010", "1", "011", "000011", "0000011"};
  const Integer width = Pixels.Width;
  BitWriter bits;
  // Before the first row the reference row is all white.
  std::vector<Integer> reference{width, width}, current;
  current.reserve(static_cast<std::size_t>(width) + 2);
  reference.reserve(static_cast<std::size_t>(width) + 2);
  for (Integer y = 0; y < Pixels.Height; ++y) {
    FillChanges(Pixels, y, current);
    Integer a0 = -1;  // the imaginary position before the first pixel
    bool black = false;
    std::size_t ia = 0, ib = 0;  // search starts in the current and the reference row
    while (a0 < width) {
      while (current[ia] <= a0) ++ia;
      const Integer a1 = current[ia];
      // b1: the first change after a0 that turns to the colour opposite a0's (ib stays at the
      // first change after a0, which a0's later values still need).
      while (reference[ib] <= a0 && reference[ib] < width) ++ib;
      const std::size_t i1 = reference[ib] < width && StartsBlack(ib) == black ? ib + 1 : ib;
      const Integer b1 = reference[i1];
      const Integer b2 = b1 < width ? reference[i1 + 1] : width;
      if (b2 < a1) {
        bits.Append("0001");
        a0 = b2;
      } else if (a1 - b1 >= -3 && a1 - b1 <= 3) {
        bits.Append(kVertical[a1 - b1 + 3]);
        a0 = a1;
        black = !black;
      } else {
        const Integer a2 = a1 < width ? current[ia + 1] : width;
        bits.Append("001");
        AppendRun(bits, a1 - (a0 < 0 ? 0 : a0), black);
        AppendRun(bits, a2 - a1, !black);
        a0 = a2;
      }
    }
    reference.swap(current);
  }
  bits.Append("000000000001000000000001");
  return bits.Finish();
}

}  // namespace

ToxFaxPixels FaxPixelsOf(const platform::TBitmap& Bitmap) {
  ToxFaxPixels pixels;
  pixels.Width = Bitmap.Width();
  pixels.Height = Bitmap.Height();
  pixels.Black.resize(static_cast<std::size_t>(pixels.Width) * static_cast<std::size_t>(pixels.Height));
  std::size_t i = 0;
  for (Integer y = 0; y < pixels.Height; ++y)
    for (Integer x = 0; x < pixels.Width; ++x) {
      const auto colour = static_cast<std::uint32_t>(Bitmap.GetPixel(x, y));
      // Luminance in thousandths: 299 R + 587 G + 114 B, against mid grey.
      const std::uint32_t luminance = 299 * (colour & 0xFF) + 587 * (colour >> 8 & 0xFF) + 114 * (colour >> 16 & 0xFF);
      pixels.Black[i++] = luminance < 128 * 1000 ? 1 : 0;
    }
  return pixels;
}

std::string EncodeCCITT(const ToxFaxPixels& Pixels, ToxOutputImageFormat Format) {
  return Format == ifCCITT3 ? EncodeGroup3(Pixels) : EncodeGroup4(Pixels);
}

}  // namespace ox
