/*
 * Pins down the conversion of bytes and UTF-16 code units to hex text and back. The encoders write
 * upper-case digits, two to a byte and four to a code unit, high digit first, while the decoders
 * take either case. The decoders that return a string answer bad input with an empty one; those
 * that fill a buffer or a stream return false, and a bad digit, unlike an odd length, still lets
 * them write.
 */
#include "foundation/ztf/ztf_hex.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/foundation/memory_stream_content.h"

namespace zt {
namespace {

using namespace std::string_literals;

using stream_test::Content;

TEST(ZTFHex, BytesAndCodeUnits) {
  EXPECT_EQ(ZTFStringToHex("\x00\x0f\xa5\xff"s), "000FA5FF");
  EXPECT_EQ(ZTFStringToHex(""), "");
  EXPECT_EQ(ZTFUnicodeToHex(u"A\u20ac\uffff"), "004120ACFFFF");

  EXPECT_EQ(ZTFHexToString("000fA5Ff"), "\x00\x0f\xa5\xff"s);
  EXPECT_EQ(ZTFHexToString("ABC"), "");   // odd length
  EXPECT_EQ(ZTFHexToString("0G"), "");    // bad digit
  EXPECT_EQ(ZTFHexToUnicode("004120acFFFF"), u"A\u20ac\uffff");
  EXPECT_EQ(ZTFHexToUnicode("00410"), u"");     // not a multiple of 4
  EXPECT_EQ(ZTFHexToUnicode("0041 042"), u"");  // bad digit
}

TEST(ZTFHex, StreamContentFromOffsetZero) {
  TZTMemoryStream s;
  s.WriteString("\x01\xab"s);
  // Writing leaves the position at the end, yet the hex holds both bytes: the conversion starts at
  // offset 0, not at the position.
  EXPECT_EQ(s.Position(), 2);
  EXPECT_EQ(ZTFSaveStreamToHex(s), "01AB");
  TZTMemoryStream empty;
  EXPECT_EQ(ZTFSaveStreamToHex(empty), "");
}

TEST(ZTFHex, HexToBytes) {
  unsigned char out[3] = {9, 9, 9};
  EXPECT_FALSE(ZTFHexToBytes("ABC", out));  // odd: nothing written
  EXPECT_EQ(out[0], 9);
  EXPECT_TRUE(ZTFHexToBytes("00fFa5", out));
  EXPECT_EQ(out[0], 0x00);
  EXPECT_EQ(out[1], 0xFF);
  EXPECT_EQ(out[2], 0xA5);
  EXPECT_FALSE(ZTFHexToBytes("41g142", out));  // the bad pair decodes as 0, the others as usual
  EXPECT_EQ(out[0], 0x41);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 0x42);
  EXPECT_TRUE(ZTFHexToBytes("", out));
}

TEST(ZTFHex, HexToStream) {
  TZTMemoryStream s;
  s.WriteString("previous");
  s.SetPosition(3);

  EXPECT_FALSE(ZTFHexToStream("ABC", s));  // odd: the stream stays as it was
  EXPECT_EQ(Content(s), "previous");

  EXPECT_FALSE(ZTFHexToStream("0g", s));
  // "0g" is one whole pair, so the eight old bytes give way to one zero byte although the call
  // fails.
  EXPECT_EQ(s.Size(), 1);

  EXPECT_FALSE(ZTFHexToStream("41zz42", s));  // a bad pair decodes as 0, nothing old survives
  EXPECT_EQ(Content(s), "A\0B"s);

  s.SetPosition(2);
  EXPECT_TRUE(ZTFHexToStream("48656c6C6F", s));
  EXPECT_EQ(Content(s), "Hello");
  EXPECT_EQ(s.Position(), 2);  // not moved

  EXPECT_TRUE(ZTFHexToStream("", s));
  EXPECT_EQ(s.Size(), 0);
}

TEST(ZTFHex, RoundTripsEveryByte) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  const std::string hex = ZTFStringToHex(all);
  EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(ZTFHexToString(hex), all);

  auto stream = CreateMemoryStreamFromString(all);
  EXPECT_EQ(stream->Position(), 0);
  EXPECT_EQ(ZTFSaveStreamToHex(*stream), hex);

  // The list keeps the zero unit at the front, where a plain literal would end. D800 and DC00 are
  // converted as two separate units.
  std::u16string units = {0x0000, 0x0041, 0xD800, 0xDC00, 0xFFFF, 0x1234};
  EXPECT_EQ(ZTFHexToUnicode(ZTFUnicodeToHex(units)), units);
}

}  // namespace
}  // namespace zt
