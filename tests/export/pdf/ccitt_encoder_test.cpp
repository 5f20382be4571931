// The fax encoder against code words taken from ITU-T T.4 and T.6 by hand: each case is a small
// picture drawn as rows of "." (white) and "#" (black) and the bits the standard gives for it.
#include "export/pdf/ccitt_encoder.h"

#include "export/core/support/export_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ox;

ToxFaxPixels Picture(const std::vector<std::string>& rows) {
  ToxFaxPixels pixels;
  pixels.Height = static_cast<Integer>(rows.size());
  pixels.Width = rows.empty() ? 0 : static_cast<Integer>(rows[0].size());
  for (const std::string& row : rows)
    for (const char c : row) pixels.Black.push_back(c == '#' ? 1 : 0);
  return pixels;
}

// A picture of one row: `white` white pixels, then `black` black ones, then `tail` white ones.
ToxFaxPixels Row(int white, int black, int tail = 0) {
  return Picture({std::string(static_cast<std::size_t>(white), '.') + std::string(static_cast<std::size_t>(black), '#') +
                  std::string(static_cast<std::size_t>(tail), '.')});
}

// Bits ("0", "1", blanks for reading) as bytes, the last padded with 0 bits.
std::string Bytes(const std::string& bits) {
  std::string bytes;
  int count = 0, value = 0;
  for (const char c : bits) {
    if (c == ' ') continue;
    value = value << 1 | (c == '1');
    if (++count == 8) {
      bytes += static_cast<char>(value);
      count = value = 0;
    }
  }
  if (count > 0) bytes += static_cast<char>(value << (8 - count));
  return bytes;
}

const char* const kEndOfBlock = " 000000000001 000000000001";

struct FaxCase {
  const char* name;
  ToxFaxPixels pixels;
  std::string bits;
};

TEST(CCITTEncoder, Group3CodesRunsRowAfterRowWithoutAlignment) {
  const FaxCase cases[] = {
      {"all white", Row(8, 0), "10011"},
      // Every row begins with a white run, of length 0 here.
      {"first pixel black", Row(0, 1, 7), "00110101 010 1111"},
      {"white then black to the end", Row(8, 8), "10011 000101"},
      // Width 8 does not align rows: the second row's bits follow the first's at once.
      {"two rows of 8", Picture({"........", "........"}), "10011 10011"},
      {"make-up and terminating code", Row(70, 130),
       "11011 1110 000011001000 11"},  // white 64 + 6, black 128 + 2
      // 3000 = 2560 (the extended code both colours share) + 384 + 56.
      {"width 3000", Row(3000, 0), "000000011111 00110111 01011001"},
      {"black run of 2560", Row(0, 2560), "00110101 000000011111 0000110111"},
      {"two extended codes", Row(5200, 0), "000000011111 000000011111 11011 101010"},  // 2560 + 2560 + 64 + 16
  };
  for (const FaxCase& c : cases) EXPECT_EQ(BinToHexStr(EncodeCCITT(c.pixels, ifCCITT3)), BinToHexStr(Bytes(c.bits))) << c.name;
}

TEST(CCITTEncoder, Group4CodesModesAgainstTheRowAbove) {
  const FaxCase cases[] = {
      // Against the imaginary white row: one vertical code V0.
      {"all white", Row(8, 0), std::string("1") + kEndOfBlock},
      // Horizontal mode: white run 0, black run 1; then V0 up to the end.
      {"first pixel black", Row(0, 1, 7), std::string("001 00110101 010 1") + kEndOfBlock},
      {"all black twice", Picture({"########", "########"}), std::string("001 00110101 000101  1 1") + kEndOfBlock},
      // Row 2 lacks the black pair of row 1: pass mode, then V0.
      {"pass mode", Picture({"..##....", "........"}), std::string("001 0111 11 1  0001 1") + kEndOfBlock},
      {"vertical right 1", Picture({"..##....", "...##..."}), std::string("001 0111 11 1  011 011 1") + kEndOfBlock},
      {"vertical left 1", Picture({"..##....", ".##....."}), std::string("001 0111 11 1  010 010 1") + kEndOfBlock},
      {"vertical right 2", Picture({"##......", "..##...."}),
       std::string("001 00110101 11 1  000011 001 11 1011") + kEndOfBlock},
      // The row ends inside horizontal mode: a white run of 0 closes it.
      {"vertical right 3", Picture({"####....", "...#####"}),
       std::string("001 00110101 011 1  0000011 001 0011 00110101") + kEndOfBlock},
      {"vertical left 3", Picture({"........", ".....###"}), std::string("1  0000010 1") + kEndOfBlock},
      // Pass mode leaves a0 under b2; the horizontal white run counts from there.
      {"pass then horizontal", Picture({"#.......", "..#....."}),
       std::string("001 00110101 010 1  0001 001 000111 010 1") + kEndOfBlock},
      {"horizontal", Picture({"........", "....#..."}), std::string("1  001 1011 010 1") + kEndOfBlock},
  };
  for (const FaxCase& c : cases) EXPECT_EQ(BinToHexStr(EncodeCCITT(c.pixels, ifCCITT4)), BinToHexStr(Bytes(c.bits))) << c.name;
}

TEST(CCITTEncoder, EmptyPictures) {
  EXPECT_EQ(EncodeCCITT(ToxFaxPixels{}, ifCCITT3), "");
  EXPECT_EQ(BinToHexStr(EncodeCCITT(ToxFaxPixels{}, ifCCITT4)), BinToHexStr(Bytes(kEndOfBlock)));
}

TEST(CCITTEncoder, PixelsOfABitmapAreBlackBelowMidGrey) {
  platform::TBitmap bitmap(4, 1, platform::pf24bit);
  bitmap.SetPixel(0, 0, platform::clBlack);
  bitmap.SetPixel(1, 0, platform::clWhite);
  bitmap.SetPixel(2, 0, static_cast<platform::TColor>(0x404040));
  bitmap.SetPixel(3, 0, static_cast<platform::TColor>(0xC0C0C0));
  const ToxFaxPixels pixels = FaxPixelsOf(bitmap);
  ASSERT_EQ(pixels.Width, 4);
  ASSERT_EQ(pixels.Height, 1);
  EXPECT_EQ(pixels.Black, (std::vector<std::uint8_t>{1, 0, 1, 0}));
}

}  // namespace
