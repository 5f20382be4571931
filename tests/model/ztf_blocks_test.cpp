/*
 * Tests the binary blocks used for embedded data, a four-byte size followed by that many bytes,
 * and the picture functions built on them. Sizes are checked against what is left in the stream
 * before a picture loader runs, and a spy picture shows whether and with what the loader was
 * called. Bitmaps go through the hex, string and binary forms and are compared pixel by pixel. Bad
 * hex gives false, while bad sizes and bad picture data raise exceptions.
 */
#include "foundation/ztf/ztf_blocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/zt_memory_stream.h"
#include "foundation/ztf/ztf_hex.h"
#include "model/ztf/ztf_graphics.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"

namespace zt {
namespace {

using namespace std::string_literals;
using platform::TBitmap;
using platform::TStringStream;

// Writes the lowest byte first, so Count(10) is 0A 00 00 00. The list form keeps the zero bytes in
// the string.
std::string Count(std::uint32_t n) {
  return std::string{static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16), static_cast<char>(n >> 24)};
}

// A picture that records what its loader was given.
class SpyGraphic : public platform::TGraphic {
 public:
  int loads = 0;
  std::string loaded;
  std::string ClassName() const override { return "TSpyGraphic"; }
  platform::Integer Width() const override { return 0; }
  platform::Integer Height() const override { return 0; }
  bool Empty() const override { return true; }
  void LoadFromStream(platform::TStream& stream) override {
    ++loads;
    // Reads to the end of the stream it gets, so any byte past the block would show up here.
    loaded = platform::ReadStreamRest(stream);
  }
  void SaveToStream(platform::TStream& stream) const override { stream.WriteString("spy"); }
  std::unique_ptr<platform::TGraphic> Clone() const override { return std::make_unique<SpyGraphic>(); }
};

TEST(ZTFBlocks, StreamBlockHoldsTheWholeSource) {
  TZTMemoryStream source;
  source.WriteString("abc");  // position at the end: copied from the start anyway
  TStringStream out;
  out.WriteString("x");
  ZTFSaveStreamBinary(out, source);
  EXPECT_EQ(out.DataString(), "x" + Count(3) + "abc");

  TZTMemoryStream empty;
  TStringStream out2;
  ZTFSaveStreamBinary(out2, empty);
  EXPECT_EQ(out2.DataString(), Count(0));
}

TEST(ZTFBlocks, SizePrefixedBlockIsPatchedInPlace) {
  TStringStream out;
  out.WriteString("head");
  // The size is unknown until the callback has written, so it is filled in afterwards. The head
  // shows that the patch goes to the start of the block and not of the stream; the tail shows that
  // writing resumes after the block.
  ZTFWriteSizePrefixed(out, [](platform::TStream& s) { s.WriteString("0123456789"); });
  out.WriteString("tail");
  EXPECT_EQ(out.DataString(), "head" + Count(10) + "0123456789tail");
}

TEST(ZTFBlocks, BlockSizeIsCheckedAgainstTheBytesLeft) {
  // The size is a signed 32-bit number, so FF FF FF FF reads as -1 and must not pass as a small
  // value. The s suffix keeps the zero bytes of the last case.
  const struct {
    std::string bytes;
    bool ok;
  } cases[] = {
      {Count(3) + "abc", true},
      {Count(0), true},
      {Count(4) + "abc", false},           // one byte short
      {Count(0x7FFFFFFF) + "abc", false},  // huge
      {Count(0xFFFFFFFF) + "abc", false},  // negative
      {"\x01\x00\x00"s, false},            // no room for the count
  };
  for (const auto& c : cases) {
    TStringStream s(c.bytes);
    if (c.ok) {
      EXPECT_EQ(ZTFReadBlockSize(s), static_cast<platform::Integer>(c.bytes.size() - 4));
    } else {
      EXPECT_THROW(ZTFReadBlockSize(s), platform::EReadError);
    }
  }
}

void FillSample(TBitmap& bmp) {
  bmp.SetPixelFormat(platform::pf24bit);
  bmp.SetSize(3, 2);
  for (int row = 0; row < 2; ++row) {
    // Three pixels of three bytes fill 9 bytes; the rest of a row is padding and is not set. No
    // value occurs in both rows, so swapped rows would be noticed.
    platform::Byte* line = bmp.ScanLine(row);
    for (int i = 0; i < 9; ++i) line[i] = static_cast<platform::Byte>(row * 40 + i * 7 + 1);
  }
}

void ExpectSamePixels(const TBitmap& a, const TBitmap& b) {
  // Size and format are checked first, since comparing 9 bytes makes sense only for rows of that
  // length. A failing ASSERT leaves this helper, not the calling test.
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  ASSERT_EQ(b.PixelFormat(), platform::pf24bit);
  for (int row = 0; row < a.Height(); ++row) EXPECT_EQ(std::memcmp(a.ScanLine(row), b.ScanLine(row), 9), 0) << row;
}

TEST(ZTFGraphics, BitmapRoundTripsInEveryForm) {
  TBitmap bmp;
  FillSample(bmp);
  const std::string raw = ZTFSaveGraphicToString(bmp);
  ASSERT_EQ(raw.substr(0, 2), "BM");

  const std::string hex = ZTFSaveGraphicToHex(bmp);
  EXPECT_EQ(hex, ZTFStringToHex(raw));
  TBitmap fromHex;
  EXPECT_TRUE(ZTFLoadGraphicFromHex(hex, fromHex));
  ExpectSamePixels(bmp, fromHex);

  TBitmap fromString;
  ZTFLoadGraphicFromString(raw, fromString);
  ExpectSamePixels(bmp, fromString);

  TZTMemoryStream stream;
  stream.WriteString("lead");
  ZTFSaveGraphicBinary(stream, bmp);
  stream.WriteString("next");
  // Skips the four lead bytes, so the block is read from the middle of a stream.
  stream.SetPosition(4);
  TBitmap fromBinary;
  ZTFLoadGraphicBinary(stream, fromBinary);
  ExpectSamePixels(bmp, fromBinary);
  EXPECT_EQ(stream.Position(), static_cast<platform::Int64>(4 + 4 + raw.size()));  // just past the block
}

TEST(ZTFGraphics, BadHexNeverReachesTheLoader) {
  // An odd number of digits, letters that aren't hex, and a space.
  for (const char* hex : {"424", "42GG", "4 "}) {
    SpyGraphic spy;
    EXPECT_FALSE(ZTFLoadGraphicFromHex(hex, spy)) << hex;
    EXPECT_EQ(spy.loads, 0) << hex;
  }
  SpyGraphic spy;
  EXPECT_TRUE(ZTFLoadGraphicFromHex("4243", spy));
  EXPECT_EQ(spy.loaded, "BC");
}

TEST(ZTFGraphics, BinaryBlockLoadsOnlyItsOwnBytes) {
  SpyGraphic spy;
  TStringStream s(Count(2) + "ABCD");
  ZTFLoadGraphicBinary(s, spy);
  EXPECT_EQ(spy.loaded, "AB");
  // Four bytes of size and two of data; the remaining CD is left for the next reader.
  EXPECT_EQ(s.Position(), 6);

  // One byte too many, a negative size, and a huge size with nothing behind it.
  for (const std::string& bad : {Count(5) + "ABCD", Count(0x80000000) + "ABCD", Count(0x7FFFFFF0)}) {
    SpyGraphic never;
    TStringStream t(bad);
    EXPECT_THROW(ZTFLoadGraphicBinary(t, never), platform::EReadError);
    EXPECT_EQ(never.loads, 0);
  }
}

TEST(ZTFGraphics, LoaderErrorsPropagate) {
  TBitmap bmp;
  // The hex is well formed, so the loader does run, and its exception is not turned into false.
  EXPECT_THROW(ZTFLoadGraphicFromHex("00112233", bmp), platform::EInvalidGraphic);
  TStringStream s(Count(3) + "xyz");
  EXPECT_THROW(ZTFLoadGraphicBinary(s, bmp), platform::EInvalidGraphic);
}

}  // namespace
}  // namespace zt
