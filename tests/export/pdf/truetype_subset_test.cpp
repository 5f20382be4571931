// The TrueType reader behind font embedding, on fonts built byte by byte: subsets keep every
// glyph slot and only the outlines asked for (with components at any depth), in both loca
// formats, with checksums of their own; character maps; collection members; and malformed fonts
// that must give an error naming the place instead of a read outside the data.
#include "export/pdf/truetype_subset.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/export/pdf/truetype_builder.h"

namespace ox_pdf_test {
namespace {

using ox::ExtractTrueTypeFont;
using ox::FindCollectionMember;
using ox::ReadTrueTypeCmap;
using ox::SubsetTrueTypeFont;
using ox::TrueTypeChecksum;

std::uint32_t U16At(const std::string& s, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 8 | static_cast<unsigned char>(s[at + 1]);
}
std::uint32_t U32At(const std::string& s, std::size_t at) { return U16At(s, at) << 16 | U16At(s, at + 2); }

struct Table {
  std::uint32_t checksum = 0, offset = 0, length = 0;
};

// The table directory of the font at `offset`, by tag.
std::map<std::string, Table> Directory(const std::string& font, std::size_t offset = 0) {
  std::map<std::string, Table> tables;
  const std::uint32_t n = U16At(font, offset + 4);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::size_t at = offset + 12 + i * 16;
    tables[font.substr(at, 4)] = {U32At(font, at + 4), U32At(font, at + 8), U32At(font, at + 12)};
  }
  return tables;
}

std::string TableBytes(const std::string& font, const std::string& tag) {
  const Table t = Directory(font).at(tag);
  return font.substr(t.offset, t.length);
}

// The bytes of glyph g of a font file, through its loca.
std::string GlyphBytes(const std::string& font, std::size_t g) {
  const std::string head = TableBytes(font, "head"), loca = TableBytes(font, "loca"), glyf = TableBytes(font, "glyf");
  const bool longLoca = U16At(head, 50) == 1;
  const std::size_t start = longLoca ? U32At(loca, g * 4) : U16At(loca, g * 2) * 2;
  const std::size_t end = longLoca ? U32At(loca, g * 4 + 4) : U16At(loca, g * 2 + 2) * 2;
  return glyf.substr(start, end - start);
}

// Glyphs: 0 .notdef, 1 simple, 2 composite of 1 and 3 (word arguments, one scale), 3 composite
// of 4 (two scales), 4 simple, 5 simple (never used), 6 composite of 5 (two-by-two), 7 the last,
// simple.
TrueTypeBuilder SampleFont(bool longLoca) {
  TrueTypeBuilder b;
  b.SetLongLoca(longLoca);
  b.AddSimpleGlyph(6);
  b.AddSimpleGlyph(11);
  b.AddCompositeGlyph({{1, 0x01 | 0x08}, {3, 0x00}});
  b.AddCompositeGlyph({{4, 0x40}});
  b.AddSimpleGlyph(20);
  b.AddSimpleGlyph(9);
  b.AddCompositeGlyph({{5, 0x80}});
  b.AddSimpleGlyph(5);
  b.MapCharacter(u'A', 1);
  b.MapCharacter(u'B', 2);
  b.MapCharacter(u'Q', 5);
  b.MapCharacter(u'Z', 7);
  return b;
}

class SubsetFormats : public ::testing::TestWithParam<bool> {};

TEST_P(SubsetFormats, KeepsUsedGlyphsAndComponentsAtAnyDepthInEverySlot) {
  const TrueTypeBuilder b = SampleFont(GetParam());
  const std::string font = b.Build();
  std::string subset, error;
  ASSERT_TRUE(SubsetTrueTypeFont(font, 0, {2, 7, 900}, subset, error)) << error;
  // Every slot is there: the loca keeps its format and glyph count + 1 entries.
  EXPECT_EQ(TableBytes(subset, "loca").size(), (b.GlyphCount() + 1) * (GetParam() ? 4 : 2));
  EXPECT_EQ(U16At(TableBytes(subset, "maxp"), 4), b.GlyphCount());
  EXPECT_EQ(U16At(TableBytes(subset, "head"), 50), GetParam() ? 1u : 0u);
  // 2 pulls in 1 and 3, and 3 (a component) pulls in 4; 0, 5 and 6 are left empty; 900 is
  // not a glyph of the font and is ignored.
  for (std::size_t g = 0; g < b.GlyphCount(); ++g) {
    const bool kept = g == 1 || g == 2 || g == 3 || g == 4 || g == 7;
    EXPECT_EQ(GlyphBytes(subset, g), kept ? GlyphBytes(font, g) : std::string()) << "glyph " << g;
  }
  // The kept glyphs keep their metrics; the others' are zero.
  const std::string metrics = TableBytes(subset, "hmtx"), sourceMetrics = TableBytes(font, "hmtx");
  ASSERT_EQ(metrics.size(), sourceMetrics.size());
  for (std::size_t g = 0; g < b.GlyphCount(); ++g) {
    const bool kept = g == 1 || g == 2 || g == 3 || g == 4 || g == 7;
    EXPECT_EQ(metrics.substr(g * 4, 4), kept ? sourceMetrics.substr(g * 4, 4) : std::string(4, '\0')) << "glyph " << g;
  }
  // The character map keeps the characters of kept glyphs: Q (glyph 5) goes.
  ox::TTrueTypeCmap cmap;
  ASSERT_TRUE(ReadTrueTypeCmap(subset, 0, cmap, error)) << error;
  EXPECT_EQ(cmap, (ox::TTrueTypeCmap{{u'A', 1}, {u'B', 2}, {u'Z', 7}}));
  // Only the tables a PDF reader draws with are kept.
  EXPECT_EQ(Directory(subset).count("name"), 0u);
  EXPECT_EQ(Directory(subset).count("post"), 0u);
  EXPECT_LT(subset.size(), font.size());
}

TEST_P(SubsetFormats, EveryTableHasItsOwnChecksumAndTheFileAddsUp) {
  const std::string font = SampleFont(GetParam()).Build();
  std::string subset, error;
  ASSERT_TRUE(SubsetTrueTypeFont(font, 0, {1}, subset, error)) << error;
  ASSERT_EQ(subset.size() % 4, 0u);
  EXPECT_EQ(TrueTypeChecksum(subset), 0xB1B0AFBAu);
  for (const auto& [tag, table] : Directory(subset)) {
    EXPECT_EQ(table.offset % 4, 0u) << tag;
    std::string bytes = subset.substr(table.offset, table.length);
    if (tag == "head") bytes.replace(8, 4, std::string(4, '\0'));
    EXPECT_EQ(table.checksum, TrueTypeChecksum(bytes)) << tag;
  }
}

// Glyphs past the last long metric share its advance, so that advance stays even when its glyph
// is not kept; their own side bearings go with their outlines.
TEST(TrueTypeSubsetMetrics, SharedAdvanceStaysWithShortMetrics) {
  TrueTypeBuilder b = SampleFont(false);
  b.SetLongMetricsCount(3);
  const std::string font = b.Build();
  std::string subset, error;
  ASSERT_TRUE(SubsetTrueTypeFont(font, 0, {1, 4}, subset, error)) << error;
  const std::string metrics = TableBytes(subset, "hmtx");
  ASSERT_EQ(metrics.size(), TableBytes(font, "hmtx").size());
  // Long metrics: glyph 0 cleared, glyph 1 kept, glyph 2 (the last long one) keeps its advance.
  EXPECT_EQ(U16At(metrics, 0), 0u);
  EXPECT_EQ(U16At(metrics, 4), 510u);
  EXPECT_EQ(U16At(metrics, 6), 2u);
  EXPECT_EQ(U16At(metrics, 8), 520u);
  // Side bearings of glyphs 3 to 7 (at 12, 14, ...): only glyph 4's stays.
  for (std::size_t g = 3; g < b.GlyphCount(); ++g)
    EXPECT_EQ(U16At(metrics, 12 + (g - 3) * 2), g == 4 ? 5u : 0u) << "glyph " << g;
}

// A blank (the space, whose glyph has no outline and which documents never register as used)
// stays mapped with its metrics: unmapped, it would show the .notdef box a subset may keep.
TEST(TrueTypeSubsetMetrics, GlyphsWithoutOutlineStayMapped) {
  TrueTypeBuilder b;
  b.AddSimpleGlyph(12);  // .notdef, a box, used
  b.AddSimpleGlyph(0);   // the space: no outline
  b.AddSimpleGlyph(9);
  b.MapCharacter(u' ', 1);
  b.MapCharacter(u'A', 2);
  const std::string font = b.Build();
  std::string subset, error;
  ASSERT_TRUE(SubsetTrueTypeFont(font, 0, {0}, subset, error)) << error;
  ox::TTrueTypeCmap cmap;
  ASSERT_TRUE(ReadTrueTypeCmap(subset, 0, cmap, error)) << error;
  EXPECT_EQ(cmap, (ox::TTrueTypeCmap{{u' ', 1}}));
  EXPECT_EQ(U16At(TableBytes(subset, "hmtx"), 4), 510u);  // the space keeps its advance
  EXPECT_EQ(GlyphBytes(subset, 2), std::string());
}

INSTANTIATE_TEST_SUITE_P(Loca, SubsetFormats, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Long") : std::string("Short"); });

TEST(TrueTypeCmap, ReadsTheWindowsUnicodeMapInSegmentOrder) {
  const std::string font = SampleFont(false).Build();
  ox::TTrueTypeCmap cmap;
  std::string error;
  ASSERT_TRUE(ReadTrueTypeCmap(font, 0, cmap, error)) << error;
  const ox::TTrueTypeCmap expected = {{u'A', 1}, {u'B', 2}, {u'Q', 5}, {u'Z', 7}};
  EXPECT_EQ(cmap, expected);
}

// A map whose glyph-id array entry lies outside the subtable is skipped, and one whose segments
// do not fit the subtable is refused.
TEST(TrueTypeCmap, ChecksSegmentsAndGlyphArray) {
  std::string sub;
  TrueTypeBuilder::U16(sub, 4);
  TrueTypeBuilder::U16(sub, 32);  // length: 2 segments, no glyph array
  TrueTypeBuilder::U16(sub, 0);
  TrueTypeBuilder::U16(sub, 4);  // segCountX2
  for (int i = 0; i < 3; ++i) TrueTypeBuilder::U16(sub, 0);
  for (std::uint32_t v : {0x41u, 0xFFFFu, 0u, 0x41u, 0xFFFFu, 0u, 1u, 40u, 0u}) TrueTypeBuilder::U16(sub, v);
  std::string cmap;
  for (std::uint32_t v : {0u, 1u, 3u, 1u}) TrueTypeBuilder::U16(cmap, v);
  TrueTypeBuilder::U32(cmap, 12);
  const std::string good = TrueTypeBuilder::Assemble({{"cmap", cmap + sub}});
  ox::TTrueTypeCmap out;
  std::string error;
  ASSERT_TRUE(ReadTrueTypeCmap(good, 0, out, error)) << error;
  EXPECT_TRUE(out.empty()) << "the 'A' segment points past the glyph array";

  std::string tooShort = sub;
  tooShort[3] = 20;  // length 20 cannot hold two segments
  const std::string bad = TrueTypeBuilder::Assemble({{"cmap", cmap + tooShort}});
  EXPECT_FALSE(ReadTrueTypeCmap(bad, 0, out, error));
  EXPECT_NE(error.find("'cmap' table at offset 28: subtable at offset 40: length 20 does not hold 2 segments"),
            std::string::npos)
      << error;
}

// Rebases the table offsets of a font that will stand `delta` bytes further into a file.
std::string Shifted(std::string font, std::uint32_t delta) {
  const std::uint32_t n = U16At(font, 4);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::size_t at = 12 + i * 16 + 8;
    const std::uint32_t v = U32At(font, at) + delta;
    for (int k = 0; k < 4; ++k) font[at + k] = static_cast<char>(v >> (24 - 8 * k));
  }
  return font;
}

TEST(TrueTypeCollection, FindsAMemberAndExtractsItAsAFontOfItsOwn) {
  TrueTypeBuilder first = SampleFont(false), second = SampleFont(true);
  first.SetPostScriptName(u"Sample-Regular");
  second.SetPostScriptName(u"Sample-Bold");
  second.AddSimpleGlyph(3);
  const std::string a = first.Build(), b = second.Build();
  std::string ttc = "ttcf";
  TrueTypeBuilder::U32(ttc, 0x00010000);
  TrueTypeBuilder::U32(ttc, 2);
  TrueTypeBuilder::U32(ttc, 20);
  TrueTypeBuilder::U32(ttc, static_cast<std::uint32_t>(20 + a.size()));
  ttc += Shifted(a, 20) + Shifted(b, static_cast<std::uint32_t>(20 + a.size()));

  std::string error;
  const auto second_at = static_cast<std::uint32_t>(20 + a.size());
  EXPECT_EQ(FindCollectionMember(ttc, second_at, u"", error), second_at);
  EXPECT_EQ(FindCollectionMember(ttc, 0, u"Sample Bold", error), second_at) << "found by PostScript name";
  EXPECT_EQ(FindCollectionMember(ttc, 0, u"Other", error), std::nullopt);
  EXPECT_EQ(FindCollectionMember(a, 0, u"Sample Regular", error), std::nullopt) << "not a collection";

  std::string member;
  ASSERT_TRUE(ExtractTrueTypeFont(ttc, second_at, member, error)) << error;
  EXPECT_EQ(member.substr(0, 4), std::string("\0\1\0\0", 4));
  EXPECT_EQ(U16At(TableBytes(member, "maxp"), 4), second.GlyphCount());
  for (const char* tag : {"glyf", "loca", "cmap", "name"}) EXPECT_EQ(TableBytes(member, tag), TableBytes(b, tag)) << tag;
  EXPECT_EQ(TrueTypeChecksum(member), 0xB1B0AFBAu);
  // A subset of the member keeps the member's glyph count, not the first font's.
  std::string subset;
  ASSERT_TRUE(SubsetTrueTypeFont(ttc, second_at, {8}, subset, error)) << error;
  EXPECT_EQ(GlyphBytes(subset, 8), GlyphBytes(b, 8));
  EXPECT_EQ(GlyphBytes(subset, 8).substr(0, second.Glyph(8).size()), second.Glyph(8));
}

// Each malformed font is refused with the place and the fault named.
TEST(TrueTypeMalformed, RefusesWithTheRecordAndOffsetNamed) {
  const std::string good = SampleFont(false).Build();
  const auto dir = Directory(good);
  struct Case {
    const char* name;
    std::function<std::string()> make;
    const char* error;
  };
  auto patch16 = [&](std::size_t at, std::uint32_t v) {
    std::string f = good;
    f[at] = static_cast<char>(v >> 8);
    f[at + 1] = static_cast<char>(v);
    return f;
  };
  auto patch32 = [&](std::size_t at, std::uint32_t v) {
    std::string f = good;
    for (int k = 0; k < 4; ++k) f[at + k] = static_cast<char>(v >> (24 - 8 * k));
    return f;
  };
  // The directory record of a tag (tables are in tag order: cmap glyf head hhea hmtx loca maxp name post).
  auto record = [&](int index) { return static_cast<std::size_t>(12 + index * 16); };
  const std::size_t loca = dir.at("loca").offset, glyf = dir.at("glyf").offset;
  const std::vector<Case> cases = {
      {"truncated directory", [&] { return good.substr(0, 40); },
       "table directory at offset 0: the 9 table records lie outside the font data"},
      {"table past the end", [&] { return patch32(record(1) + 12, 0x7FFFFFF0); },
       "table directory at offset 0: table 'glyf' (record at offset 28, offset "},
      {"loca backwards", [&] { return patch16(loca + 4, 0); }, "'loca' table at offset "},
      {"loca past glyf", [&] { return patch16(loca + 16, 0x7FFF); }, "points past the 'glyf' table"},
      {"component not a glyph",
       [&] { return patch16(glyf + U16At(TableBytes(good, "loca"), 4) * 2 + 12, 300); },
       "component glyph 300 is not below the glyph count 8"},
      {"head too short", [&] { return patch32(record(2) + 12, 20); }, "'head' table at offset "},
      {"unknown loca format", [&] { return patch16(dir.at("head").offset + 50, 7); }, "unknown loca format 7"},
      {"loca too short for the glyphs", [&] { return patch16(dir.at("maxp").offset + 4, 5000); },
       "fewer than the 10002 that 5000 glyphs need"},
  };
  for (const Case& c : cases) {
    const std::string font = c.make();
    std::string subset, error;
    EXPECT_FALSE(SubsetTrueTypeFont(font, 0, {1, 2, 3}, subset, error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

// A composite whose component records run past the end of the glyph.
TEST(TrueTypeMalformed, CompositeRunningPastItsGlyph) {
  TrueTypeBuilder b;
  b.AddSimpleGlyph(4);
  std::string g;
  TrueTypeBuilder::U16(g, 0xFFFF);
  for (int i = 0; i < 4; ++i) TrueTypeBuilder::U16(g, 0);
  TrueTypeBuilder::U16(g, 0x20);  // MORE_COMPONENTS, and then nothing
  TrueTypeBuilder::U16(g, 0);
  TrueTypeBuilder::U16(g, 0);
  b.AddRawGlyph(g);
  std::string subset, error;
  EXPECT_FALSE(SubsetTrueTypeFont(b.Build(), 0, {1}, subset, error));
  EXPECT_NE(error.find("composite glyph 1 at offset "), std::string::npos) << error;
  EXPECT_NE(error.find("runs past the glyph"), std::string::npos) << error;
}

TEST(TrueTypeMalformed, FontWithoutOutlinesIsRefused) {
  const std::string font = TrueTypeBuilder::Assemble({{"head", std::string(54, '\0')}});
  std::string subset, error;
  EXPECT_FALSE(SubsetTrueTypeFont(font, 0, {0}, subset, error));
  EXPECT_EQ(error, "the font has no TrueType outlines (no 'glyf' or 'loca' table)");
}

}  // namespace
}  // namespace ox_pdf_test
