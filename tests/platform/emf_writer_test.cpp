// The metafile writer read back through the reader: records in order with their types and
// sizes, the header completed at close, variable parts where the views find them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "tests/platform/emf_test_support.h"

namespace platform {
namespace {

// Type and byte size of one record as the reader reports it. The round-trip test compares a list
// of these with a list it works out by hand.
struct Seen {
  std::uint32_t type;
  std::uint32_t size;
};

// Collects every record in file order. The callback returns true to go on to the next one. A bad
// walk is reported with EXPECT, because the fatal ASSERT macros return void and cannot stand in a
// function that returns a value; the caller then still compares what was collected.
std::vector<Seen> Records(const TEmfReader& reader) {
  std::vector<Seen> seen;
  TEmfStatus status = reader.ForEachRecord([&](const TEmfRecord& r) -> bool {
    seen.push_back({r.type, r.size});
    return true;
  });
  EXPECT_TRUE(status.Ok()) << status.error;
  return seen;
}

TEST(EmfWriter, RoundTripKeepsRecordsAndCompletesHeader) {
  const std::vector<Byte> bytes = emf_test::SampleMetafile();
  TEmfReader reader(bytes);
  ASSERT_TRUE(reader.Ok()) << reader.Status().error;
  ASSERT_TRUE(reader.Validate().Ok()) << reader.Validate().error;

  // Sizes are written as fixed part plus variable parts. For the text record, 76 fixed bytes are
  // followed by "Hello" as 10 bytes of UTF-16 padded to 12, then five 4-byte advances. The
  // polypolygon has two 4-byte counts and seven 4-byte points, and the region has a 32-byte header
  // and one 16-byte rectangle.
  const std::vector<Seen> expected = {
      {EMR_HEADER, 108},       {EMR_SETMAPMODE, 12},         {EMR_SELECTOBJECT, 12},
      {EMR_RECTANGLE, 24},     {EMR_EXTTEXTOUTW, 76 + 12 + 20}, {EMR_POLYPOLYGON16, 32 + 8 + 28},
      {EMR_EXTSELECTCLIPRGN, 16 + 48}, {EMR_STRETCHDIBITS, 80 + 40 + 16}, {EMR_EXTCREATEFONTINDIRECTW, 104},
      {EMR_SELECTOBJECT, 12},  {EMR_EOF, 20}};
  const std::vector<Seen> seen = Records(reader);
  // Fatal, since the loop below indexes both lists by the same position.
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].type, expected[i].type) << i;
    EXPECT_EQ(seen[i].size, expected[i].size) << i;
  }

  const ENHMETAHEADER& h = reader.Header();
  EXPECT_EQ(h.nBytes, bytes.size());
  // The count takes in the header and the EOF record, so nine sample records give 11.
  EXPECT_EQ(h.nRecords, expected.size());
  EXPECT_EQ(h.nHandles, 4);  // font index 3
  EXPECT_EQ(h.nVersion, 0x10000u);
  EXPECT_EQ(h.nPalEntries, 0u);
  // The union of the rectangles given to IncludeBounds: 10,10,109,59 with 20,70,45,85 and
  // 120,10,139,29. The polypolygon's own bounds start at 0,0 and do not widen it.
  EXPECT_EQ(h.rclBounds, (RECTL{10, 10, 139, 85}));
  // 0.01 mm at 96 ppi: round(px * 2540 / 96).
  EXPECT_EQ(h.rclFrame, (RECTL{265, 265, 3678, 2249}));
  EXPECT_EQ(h.szlDevice, (SIZEL{1920, 1080}));
  // 1080 pixels at 96 ppi are 285.75 mm, rounded to 286 here and kept exactly in the micrometre
  // field below.
  EXPECT_EQ(h.szlMillimeters, (SIZEL{508, 286}));
  EXPECT_EQ(h.szlMicrometers, (SIZEL{508000, 285750}));
  EXPECT_EQ(h.nDescription, 0u);
  EXPECT_EQ(reader.RecordCount(), expected.size());
}

TEST(EmfWriter, ViewsFindTheVariableParts) {
  const std::vector<Byte> bytes = emf_test::SampleMetafile();
  TEmfReader reader(bytes);
  // Counts the branches that ran, so that a record type missing from the walk fails the test
  // instead of skipping its checks.
  int checked = 0;
  reader.ForEachRecord([&](const TEmfRecord& r) -> bool {
    if (r.type == EMR_EXTTEXTOUTW) {
      auto v = EmfExtTextOut(r);
      EXPECT_TRUE(v) << v.Error();
      EXPECT_EQ(v->text.Text(), u"Hello");
      EXPECT_EQ(v->text.dx.ToVector(), (std::vector<std::int32_t>{7, 6, 3, 3, 7}));
      // The sample passes no rectangle for the text, and the record then holds the empty one, with
      // right and bottom below left and top.
      EXPECT_EQ(v->text.rect, (RECTL{0, 0, -1, -1}));
      EXPECT_EQ(v->text.reference, (POINTL{20, 70}));
      ++checked;
    } else if (r.type == EMR_POLYPOLYGON16) {
      auto v = EmfPoly(r);
      EXPECT_TRUE(v) << v.Error();
      EXPECT_EQ(v->polyCounts.ToVector(), (std::vector<std::uint32_t>{3, 4}));
      EXPECT_EQ(v->PointCount(), 7u);
      // Points are numbered straight through all polygons. The first has three, so index 4 is the
      // second point of the second polygon.
      EXPECT_EQ(v->Point(4), (TPoint{30, 20}));
      ++checked;
    } else if (r.type == EMR_STRETCHDIBITS) {
      auto v = EmfBlit(r);
      EXPECT_TRUE(v) << v.Error();
      EXPECT_EQ(v->source.bmi.size(), 40u);
      EXPECT_EQ(v->source.bits.size(), 16u);
      EXPECT_EQ(v->source.InfoHeader().biWidth, 2);
      EXPECT_EQ(v->source.bits[2], 255);
      // Offsets count from the start of the record: 80 fixed bytes and the 40-byte bitmap header
      // come before the bits.
      EXPECT_EQ(r.As<EMRSTRETCHDIBITS>()->offBitsSrc, 120u);
      ++checked;
    } else if (r.type == EMR_EXTSELECTCLIPRGN) {
      auto v = EmfRegion(r);
      EXPECT_TRUE(v) << v.Error();
      EXPECT_EQ(v->mode, static_cast<std::uint32_t>(RGN_COPY));
      EXPECT_EQ(v->rects.size(), 1u);
      if (v->rects.size() == 1) {
        EXPECT_EQ(v->rects[0], (RECTL{0, 0, 200, 100}));
      }
      ++checked;
    } else if (r.type == EMR_EXTCREATEFONTINDIRECTW) {
      auto v = EmfExtCreateFont(r);
      EXPECT_TRUE(v) << v.Error();
      EXPECT_EQ(v->ihFont, 3u);
      EXPECT_EQ(v->FaceName(), u"Arial");
      EXPECT_EQ(v->logFont.lfWeight, FW_BOLD);
      ++checked;
    }
    return true;
  });
  EXPECT_EQ(checked, 5);
}

TEST(EmfWriter, EmptyMetafileIsHeaderAndEof) {
  TEmfWriter w;
  const std::vector<Byte> bytes = w.Close();
  EXPECT_TRUE(w.Closed());
  ASSERT_EQ(bytes.size(), 108u + 20u);
  TEmfReader reader(bytes);
  ASSERT_TRUE(reader.Validate().Ok()) << reader.Validate().error;
  EXPECT_EQ(reader.Header().nRecords, 2u);
  // Handle index 0 is reserved for the metafile itself, so the count is 1 even when no object is
  // created.
  EXPECT_EQ(reader.Header().nHandles, 1);
  EXPECT_EQ(reader.Header().rclBounds, (RECTL{0, 0, -1, -1}));
  EXPECT_EQ(reader.Header().rclFrame, (RECTL{0, 0, -1, -1}));
  // After Close the writer takes no more records and throws.
  EXPECT_THROW(w.AddEmpty(EMR_SAVEDC), std::logic_error);
}

TEST(EmfWriter, GivenFrameDescriptionAndPalette) {
  TEmfWriterOptions options;
  options.frame = RECTL{0, 0, 21000, 29700};
  // The length is given because the text holds null characters: 3 for "app", 1 null, 6 for "page
  // 1" and 2 closing nulls make 12. Without it the string would end after "app".
  options.description = std::u16string(u"app\0page 1\0\0", 12);
  TEmfWriter w(options);
  w.AddEmpty(EMR_SAVEDC);
  w.AddValue(EMR_RESTOREDC, static_cast<std::uint32_t>(-1));
  const PALETTEENTRY palette[] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
  const std::vector<Byte> bytes = w.Close(palette);
  TEmfReader reader(bytes);
  ASSERT_TRUE(reader.Validate().Ok()) << reader.Validate().error;
  const ENHMETAHEADER& h = reader.Header();
  EXPECT_EQ(h.rclFrame, (RECTL{0, 0, 21000, 29700}));
  EXPECT_EQ(h.nDescription, 12u);
  EXPECT_EQ(h.offDescription, 108u);
  EXPECT_EQ(reader.Description(), options.description);
  EXPECT_EQ(h.nPalEntries, 2u);
  int eofs = 0;
  reader.ForEachRecord([&](const TEmfRecord& r) -> bool {
    if (r.type != EMR_EOF) return true;
    auto v = EmfPalette(r);
    EXPECT_TRUE(v) << v.Error();
    EXPECT_EQ(v->entries.size(), 2u);
    EXPECT_EQ(v->entries[1].peBlue, 6);
    // The EOF record repeats its size in its last four bytes, after the palette entries, so the
    // field moves with the palette and is read from the record's end.
    std::uint32_t last;
    std::memcpy(&last, r.data + r.size - 4, 4);
    EXPECT_EQ(last, r.size);
    ++eofs;
    return true;
  });
  EXPECT_EQ(eofs, 1);
}

TEST(EmfWriter, CallbackCanStop) {
  const std::vector<Byte> bytes = emf_test::SampleMetafile();
  TEmfReader reader(bytes);
  int visits = 0;
  // The callback returns false on its third visit, when 3 < 3 fails. Stopping early is no error,
  // so the status stays Ok.
  EXPECT_TRUE(reader.ForEachRecord([&](const TEmfRecord& r) -> bool { return ++visits < 3; }).Ok());
  EXPECT_EQ(visits, 3);
}

TEST(EmfWriter, MisalignedInputIsReadFromACopy) {
  const std::vector<Byte> bytes = emf_test::SampleMetafile();
  std::vector<Byte> shifted(bytes.size() + 1);
  std::memcpy(shifted.data() + 1, bytes.data(), bytes.size());
  // One byte past the start of the vector's storage is an odd address, so the records cannot be
  // read in place as 4-byte aligned structures.
  TEmfReader reader(std::span<const Byte>(shifted.data() + 1, bytes.size()));
  ASSERT_TRUE(reader.Validate().Ok()) << reader.Validate().error;
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(reader.Bytes().data()) % 4, 0u);
}

TEST(EmfWriter, PolyPolyCountsMustAddUp) {
  TEmfWriter w;
  // The counts ask for six points and only four are given.
  const std::uint32_t counts[] = {3, 3};
  const POINTS pts[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  EXPECT_THROW(w.PolyPoly(EMR_POLYPOLYGON16, {}, counts, pts), std::invalid_argument);
}

}  // namespace
}  // namespace platform
