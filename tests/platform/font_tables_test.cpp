/*
 * Checks the font table parser against installed font files and against copies whose bytes are
 * changed in memory. PutU32 and GetU32 patch the table directory, and WrapInCollection uses them
 * to build a one-member collection, so offset handling can be tested without a real collection
 * file. The damage tests alter counts, offsets and lengths and expect a refusal, while a merely
 * shortened optional table must still parse. The expected numbers are those of the installed
 * fonts, so another release of a font may change them.
 */
#include "platform/gdi/font_tables.h"

#include <gtest/gtest.h>

#include "tests/platform/font_test_support.h"

namespace platform {
namespace {

using font_test::ReadBytes;

// Font files are big-endian: 0x00010000 is stored as 00 01 00 00. There is no bounds check, so at
// + 3 must lie inside the vector.
void PutU32(std::vector<Byte>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<Byte>(v >> 24);
  b[at + 1] = static_cast<Byte>(v >> 16);
  b[at + 2] = static_cast<Byte>(v >> 8);
  b[at + 3] = static_cast<Byte>(v);
}

// The top byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would not
// fit in an int.
std::uint32_t GetU32(const std::vector<Byte>& b, std::size_t at) {
  return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// A collection holding one font: the 'ttcf' header in front, table offsets moved along.
std::vector<Byte> WrapInCollection(const std::vector<Byte>& font) {
  // Sixteen bytes hold the tag, the version, the member count and a single member offset.
  std::vector<Byte> ttc(16, 0);
  PutU32(ttc, 0, MakeTableTag('t', 't', 'c', 'f'));
  PutU32(ttc, 4, 0x00010000);
  PutU32(ttc, 8, 1);
  PutU32(ttc, 12, 16);
  ttc.insert(ttc.end(), font.begin(), font.end());
  const std::size_t count = (static_cast<std::size_t>(font[4]) << 8) | font[5];
  for (std::size_t i = 0; i < count; ++i) {
    // Position of the record's offset field: collection header 16, font header 12, 16 per earlier
    // record, then 8 for tag and checksum. Record 0 gives 36, record 1 gives 52.
    const std::size_t rec = 16 + 12 + 16 * i + 8;
    PutU32(ttc, rec, GetU32(ttc, rec) + 16);
  }
  return ttc;
}

TEST(FontTables, ReadsLiberationSans) {
  // ReadBytes returns an empty vector when the file cannot be opened, so the next assertion tells
  // a missing font from a parser failure.
  const std::vector<Byte> file = ReadBytes(font_test::kLiberation + "LiberationSans-Regular.ttf");
  ASSERT_FALSE(file.empty());
  TFontTables t;
  ASSERT_TRUE(ParseFontTables(file, 0, t));
  EXPECT_FALSE(t.isCollection);
  EXPECT_EQ(t.unitsPerEm, 2048);
  EXPECT_EQ(t.usWinAscent, 1854);
  EXPECT_EQ(t.usWinDescent, 434);
  EXPECT_EQ(t.xAvgCharWidth, 1187);
  EXPECT_EQ(t.lineGap, 67);
  // Bits 0 to 5, 7, 8, 29 and 30 are set.
  EXPECT_EQ(t.ulCodePageRange[0], 0x600001BFu);
  EXPECT_EQ(t.familyName, u"Liberation Sans");
  EXPECT_EQ(t.styleName, u"Regular");
  EXPECT_TRUE(t.hasPost);
  EXPECT_NE(t.Find(MakeTableTag('g', 'l', 'y', 'f')), nullptr);
  EXPECT_EQ(t.Find(MakeTableTag('C', 'F', 'F', ' ')), nullptr);
}

TEST(FontTables, ReadsItalicAngleAndSymbolCodePage) {
  TFontTables italic, symbol;
  ASSERT_TRUE(ParseFontTables(ReadBytes(font_test::kLiberation + "LiberationSerif-Italic.ttf"), 0, italic));
  EXPECT_LT(italic.italicAngle, 0);
  ASSERT_TRUE(ParseFontTables(ReadBytes(font_test::kWine + "wingding.ttf"), 0, symbol));
  EXPECT_EQ(CharsetsFromCodePageRange(symbol.ulCodePageRange[0]), std::vector<Byte>{SYMBOL_CHARSET});
}

TEST(FontTables, ReadsAFontInsideACollection) {
  const std::vector<Byte> font = ReadBytes(font_test::kDejaVu + "DejaVuSans.ttf");
  const std::vector<Byte> ttc = WrapInCollection(font);
  TFontTables plain, member;
  ASSERT_TRUE(ParseFontTables(font, 0, plain));
  ASSERT_TRUE(ParseFontTables(ttc, 0, member));
  EXPECT_TRUE(member.isCollection);
  EXPECT_EQ(member.fontOffset, 16u);
  EXPECT_EQ(member.familyName, plain.familyName);
  EXPECT_EQ(member.usWinAscent, plain.usWinAscent);
  const std::uint32_t os2 = MakeTableTag('O', 'S', '/', '2');
  // Both parses must lead to the same bytes although the stored offsets differ by 16. The
  // four-iterator std::equal also fails on unequal lengths.
  std::span<const Byte> a = FontTableBytes(font, plain, os2), b = FontTableBytes(ttc, member, os2);
  EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
  EXPECT_FALSE(ParseFontTables(ttc, 1, member));  // only one member
  EXPECT_FALSE(ParseFontTables(font, 1, member));  // a plain font has only face 0
}

TEST(FontTables, RejectsDamagedFiles) {
  const std::vector<Byte> font = ReadBytes(font_test::kLiberation + "LiberationMono-Regular.ttf");
  TFontTables t;
  EXPECT_FALSE(ParseFontTables({}, 0, t));
  // One byte short of the 12-byte font header.
  EXPECT_FALSE(ParseFontTables(std::span<const Byte>(font.data(), 11), 0, t));
  // Cut inside the table directory.
  EXPECT_FALSE(ParseFontTables(std::span<const Byte>(font.data(), 40), 0, t));
  // Every table moved beyond the end: head is missing then.
  std::vector<Byte> far = font;
  const std::size_t count = (static_cast<std::size_t>(far[4]) << 8) | far[5];
  // The offset is near the 32-bit limit, so a range check adding in 32 bits would wrap: 0xFFFFFFF0
  // + 54 becomes 0x26, which looks inside the file.
  for (std::size_t i = 0; i < count; ++i) PutU32(far, 12 + 16 * i + 8, 0xFFFFFFF0u);
  EXPECT_FALSE(ParseFontTables(far, 0, t));
  // A collection claiming a huge member count with offsets outside the file.
  std::vector<Byte> ttc(16, 0);
  PutU32(ttc, 0, MakeTableTag('t', 't', 'c', 'f'));
  PutU32(ttc, 8, 0xFFFFFFFFu);
  PutU32(ttc, 12, 0xFFFFFF00u);
  EXPECT_FALSE(ParseFontTables(ttc, 0, t));
  // Index 5 is below the claimed count, but its offset would stand at byte 12 + 4 * 5 = 32 of a
  // 16-byte file.
  EXPECT_FALSE(ParseFontTables(ttc, 5, t));
}

TEST(FontTables, TruncatedOptionalTablesLeaveFieldsAtZero) {
  // A font whose OS/2 table is cut to the 68 bytes of early version 0 tables.
  std::vector<Byte> font = ReadBytes(font_test::kLiberation + "LiberationSans-Regular.ttf");
  TFontTables t;
  ASSERT_TRUE(ParseFontTables(font, 0, t));
  const std::size_t count = (static_cast<std::size_t>(font[4]) << 8) | font[5];
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t rec = 12 + 16 * i;
    // The length is the last field of a record, at +12. With 68 bytes xAvgCharWidth at offset 2
    // survives, while usWinAscent at 74 and the code page bits at 78 are cut off.
    if (GetU32(font, rec) == MakeTableTag('O', 'S', '/', '2')) PutU32(font, rec + 12, 68);
  }
  // The same t is parsed into again, so the zeros below also show that values from the first parse
  // do not linger.
  ASSERT_TRUE(ParseFontTables(font, 0, t));
  EXPECT_TRUE(t.hasOS2);
  EXPECT_EQ(t.xAvgCharWidth, 1187);
  EXPECT_EQ(t.usWinAscent, 0);
  EXPECT_EQ(t.ulCodePageRange[0], 0u);
}

TEST(FontTables, CharsetsFromCodePageBits) {
  EXPECT_EQ(CharsetsFromCodePageRange(0), std::vector<Byte>{});
  // The result follows ascending bit order, which the vector comparison depends on.
  EXPECT_EQ(CharsetsFromCodePageRange((1u << 0) | (1u << 3) | (1u << 5) | (1u << 17) | (1u << 31)),
            (std::vector<Byte>{ANSI_CHARSET, GREEK_CHARSET, HEBREW_CHARSET, SHIFTJIS_CHARSET, SYMBOL_CHARSET}));
  EXPECT_EQ(CharsetsFromCodePageRange(1u << 29), std::vector<Byte>{MAC_CHARSET});
}

}  // namespace
}  // namespace platform
