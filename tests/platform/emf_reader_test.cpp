// The metafile reader on hand-built records and on broken metafiles: every fault is an error
// with a message, never a read outside the bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/enh_metafile.h"
#include "tests/platform/emf_test_support.h"

namespace platform {
namespace {

using Bytes = std::vector<Byte>;

// Overwrites four bytes in place and never grows the buffer, so at + 4 must not exceed its size.
// Copying instead of casting a pointer allows offsets that aren't aligned for an int.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
std::uint32_t Get32(const Bytes& b, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// Offset of the first record of `type` in a sound metafile.
std::size_t Find(const Bytes& b, std::uint32_t type) {
  // Steps from record to record by the size field at byte 4. A size of 0 would keep it in place
  // for ever, so it must run before a size is damaged, as the cases below do by calling it inside
  // the arguments of Put32.
  for (std::size_t pos = 0; pos + 8 <= b.size(); pos += Get32(b, pos + 4)) {
    if (Get32(b, pos) == type) return pos;
  }
  ADD_FAILURE() << "no record " << type;
  // 0 is the offset of the header, so a caller carries on inside the buffer after the failure has
  // been reported.
  return 0;
}

TEST(EmfRecords, NamesAndFixedSizes) {
  EXPECT_EQ(EmfRecordName(EMR_RECTANGLE), "EMR_RECTANGLE");
  EXPECT_EQ(EmfRecordName(EMR_CREATECOLORSPACEW), "EMR_CREATECOLORSPACEW");
  // A reserved number inside the range has no name of its own, just like 0 and 123, which lie on
  // either side of the range.
  EXPECT_EQ(EmfRecordName(EMR_RESERVED_69), "EMR_UNKNOWN");
  EXPECT_EQ(EmfRecordName(0), "EMR_UNKNOWN");
  EXPECT_EQ(EmfRecordName(123), "EMR_UNKNOWN");
  EXPECT_EQ(EmfRecordMinSize(EMR_STRETCHDIBITS), 80u);
  EXPECT_EQ(EmfRecordMinSize(EMR_MASKBLT), 128u);
  EXPECT_EQ(EmfRecordMinSize(EMR_EXTTEXTOUTW), 60u);  // without the optional rectangle
  // An unknown type still needs its type and size fields, 4 bytes each.
  EXPECT_EQ(EmfRecordMinSize(500), 8u);
  // Stock objects are marked by the top bit, with the stock number below it: NULL_BRUSH is 5.
  EXPECT_EQ(EmfStockObject(NULL_BRUSH), 0x80000005u);
  // The structures have to match the bytes of the file, so padding or a changed field would show
  // here. For this record, 8 bytes of type and size, 16 of bounds and six 4-byte fields make 48.
  EXPECT_EQ(offsetof(EMRSTRETCHDIBITS, offBmiSrc), 48u);
  EXPECT_EQ(offsetof(EMRMASKBLT, xMask), 100u);
  EXPECT_EQ(offsetof(EMREXTCREATEPEN, elp), 28u);
  EXPECT_EQ(offsetof(EMRPLGBLT, xSrc), 48u);
}

// An EXTTEXTOUTW stored without rectangle (ETO_NO_RECT): offDx sits where rcl would be, and
// the characters and advances are at unaligned-for-int offsets the producer chose.
TEST(EmfRecords, HandBuiltTextRecordWithoutRectangleParses) {
  // 76 bytes: the fixed part without the rectangle is 60, and 16 are left for the characters and
  // the advances.
  Bytes rec(60 + 8 + 8, 0);
  Put32(rec, 0, EMR_EXTTEXTOUTW);
  Put32(rec, 4, static_cast<std::uint32_t>(rec.size()));
  Put32(rec, 36, 5);             // ptlReference.x
  Put32(rec, 40, 9);             // ptlReference.y
  Put32(rec, 44, 3);             // nChars
  // Three units of 2 bytes take up 62 to 68. The offset is even but not a multiple of 4, which a
  // record may have.
  Put32(rec, 48, 62);            // offString: 3 UTF-16 units
  Put32(rec, 52, ETO_NO_RECT);   // fOptions
  Put32(rec, 56, 68);            // offDx
  const char16_t text[] = u"abc";
  std::memcpy(rec.data() + 62, text, 6);
  const std::int32_t dx[] = {4, 5};  // only two fit: nChars 3 needs 12 bytes from 68
  std::memcpy(rec.data() + 68, dx, 8);
  TEmfRecord r{EMR_EXTTEXTOUTW, static_cast<std::uint32_t>(rec.size()), 0, rec.data()};
  auto v = EmfExtTextOut(r);
  EXPECT_FALSE(v) << "advances past the record must be refused";
  EXPECT_NE(v.Error().find("advances"), std::string::npos) << v.Error();

  // Now the advances end at 64 + 12 = 76, exactly the record's size, which is allowed. They share
  // bytes 64 to 68 with the characters, and that is no error: each range only has to lie inside
  // the record.
  Put32(rec, 56, 64);  // 3 advances at 64..76 overlap nothing past the end
  v = EmfExtTextOut(r);
  ASSERT_TRUE(v) << v.Error();
  EXPECT_FALSE(v->text.rect.has_value());
  EXPECT_EQ(v->text.reference, (POINTL{5, 9}));
  EXPECT_EQ(v->text.dx.size(), 3u);
  EXPECT_EQ(v->text.Text().size(), 3u);
}

TEST(EmfRecords, RecordShorterThanItsFixedPartIsRefused) {
  TEmfWriter w;
  EMRMOVETOEX small{};  // 16 bytes written as a RECTANGLE (needs 24)
  // The type says rectangle but the size written is that of the smaller structure, so the size
  // itself is a sound one and only the comparison with the type's minimum can catch it.
  w.Add(EMR_RECTANGLE, small);
  TEmfStatus s = ValidateEnhMetaFile(w.Close());
  EXPECT_FALSE(s.Ok());
  EXPECT_NE(s.error.find("EMR_RECTANGLE"), std::string::npos) << s.error;
  EXPECT_NE(s.error.find("fixed part"), std::string::npos) << s.error;
}

// One way to damage the sample metafile. corrupt takes its bytes by value, so each case starts
// from a whole metafile and the cases can't affect each other.
struct Broken {
  const char* name;
  std::function<Bytes(Bytes)> corrupt;
  const char* message;  // part of the error
};
// GoogleTest finds this by its argument type and prints the name instead of the raw bytes of the
// structure.
void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }

// n must not exceed the size, or resize would add zero bytes instead of cutting.
Bytes Truncated(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

// Each case does one kind of damage, and its message must name that fault and not a later one. The
// huge numbers aim at 32-bit overflow: 0x80000000 characters of 2 bytes, or 0x40000000 counts of 4
// bytes, both come to 0. The description case claims 40 characters at offset 100, ending at 180 in
// a header of 108 bytes. With the EOF cut off, nBytes exceeds the data, so the reader uses the
// data's length and finds no end record.
const Broken kBroken[] = {
    {"empty", [](Bytes) { return Bytes{}; }, "too short"},
    {"truncated header", [](Bytes b) { return Truncated(b, 60); }, "too short"},
    {"not a header", [](Bytes b) { Put32(b, 0, EMR_EOF); return b; }, "not a metafile header"},
    {"no signature", [](Bytes b) { Put32(b, 40, 0x12345678); return b; }, "signature"},
    {"header size too small", [](Bytes b) { Put32(b, 4, 80); return b; }, "header size"},
    {"header size past the data", [](Bytes b) { Put32(b, 4, 0x1000000); return b; }, "header size"},
    {"description outside the header",
     [](Bytes b) { Put32(b, 60, 40); Put32(b, 64, 100); return b; }, "description"},
    {"nBytes lies and the EOF is cut off",
     [](Bytes b) { return Truncated(b, b.size() - 20); }, "without an EOF"},
    {"nBytes shorter than the records",
     [](Bytes b) { Put32(b, 48, 200); return b; }, "past the end"},
    {"record size past the end",
     [](Bytes b) { Put32(b, Find(b, EMR_STRETCHDIBITS) + 4, 0x10000); return b; }, "past the end"},
    {"record size not a multiple of 4",
     [](Bytes b) { Put32(b, Find(b, EMR_RECTANGLE) + 4, 26); return b; }, "size 26"},
    {"record size below 8",
     [](Bytes b) { Put32(b, Find(b, EMR_RECTANGLE) + 4, 4); return b; }, "size 4"},
    {"record size 0",
     [](Bytes b) { Put32(b, Find(b, EMR_RECTANGLE) + 4, 0); return b; }, "size 0"},
    {"second header",
     [](Bytes b) { Put32(b, Find(b, EMR_RECTANGLE), EMR_HEADER); return b; }, "second header"},
    {"text offString outside",
     [](Bytes b) { std::size_t r = Find(b, EMR_EXTTEXTOUTW); Put32(b, r + 48, Get32(b, r + 4) - 4); return b; },
     "string"},
    {"text offString huge",
     [](Bytes b) { Put32(b, Find(b, EMR_EXTTEXTOUTW) + 48, 0xFFFFFFF0u); return b; }, "string"},
    {"text nChars huge",
     [](Bytes b) { Put32(b, Find(b, EMR_EXTTEXTOUTW) + 44, 0x80000000u); return b; }, "string"},
    {"text offDx outside",
     [](Bytes b) { std::size_t r = Find(b, EMR_EXTTEXTOUTW); Put32(b, r + 72, Get32(b, r + 4) - 8); return b; },
     "advances"},
    {"text with ETO_PDY needs twice the advances",
     [](Bytes b) { Put32(b, Find(b, EMR_EXTTEXTOUTW) + 52, ETO_PDY); return b; }, "advances"},
    {"dib cbBmiSrc past the record",
     [](Bytes b) { Put32(b, Find(b, EMR_STRETCHDIBITS) + 52, 1000); return b; }, "bitmap header"},
    {"dib offBitsSrc past the record",
     [](Bytes b) { Put32(b, Find(b, EMR_STRETCHDIBITS) + 56, 0xFFFFFFFCu); return b; }, "bitmap bits"},
    {"dib biSize larger than cbBmi",
     [](Bytes b) { std::size_t r = Find(b, EMR_STRETCHDIBITS); Put32(b, r + 80, 124); return b; }, "header size"},
    {"polypolygon counts exceed the points",
     [](Bytes b) { Put32(b, Find(b, EMR_POLYPOLYGON16) + 32, 100); return b; }, "add up"},
    {"polypolygon nPolys huge",
     [](Bytes b) { Put32(b, Find(b, EMR_POLYPOLYGON16) + 24, 0x40000000u); return b; }, "outside the record"},
    {"polypolygon total points huge",
     [](Bytes b) { Put32(b, Find(b, EMR_POLYPOLYGON16) + 28, 0xFFFFFFFFu); return b; }, "outside the record"},
    {"region nCount too large",
     [](Bytes b) { Put32(b, Find(b, EMR_EXTSELECTCLIPRGN) + 16 + 8, 1000); return b; }, "region rectangles"},
    {"region cbRgnData past the record",
     [](Bytes b) { Put32(b, Find(b, EMR_EXTSELECTCLIPRGN) + 8, 4096); return b; }, "region data"},
    {"region header size wrong",
     [](Bytes b) { Put32(b, Find(b, EMR_EXTSELECTCLIPRGN) + 16, 8); return b; }, "region header"},
    {"eof palette past the record",
     [](Bytes b) { Put32(b, Find(b, EMR_EOF) + 8, 3); return b; }, "palette"},
};

class EmfBroken : public ::testing::TestWithParam<Broken> {};

TEST_P(EmfBroken, IsRefusedWithAMessage) {
  const Broken& c = GetParam();
  const Bytes bytes = c.corrupt(emf_test::SampleMetafile());
  TEmfStatus status = ValidateEnhMetaFile(bytes);
  ASSERT_FALSE(status.Ok()) << c.name;
  EXPECT_NE(status.error.find(c.message), std::string::npos) << c.name << ": " << status.error;

  // Making a handle must refuse the same bytes with the same message as validation. The plain
  // SetEnhMetaFileBits has no way to pass a message and just returns 0.
  std::string error;
  EXPECT_EQ(CreateEnhMetaFileHandle(bytes, &error), 0u);
  EXPECT_EQ(error, status.error);
  EXPECT_EQ(SetEnhMetaFileBits(static_cast<std::uint32_t>(bytes.size()), bytes.data()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmfBroken, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& info) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ within the suite, so two cases must not have names that become
                           // equal here: "record size 0" turns into record_size_0.
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// nBytes that cannot be right (0, or more than there is) falls back to the bytes given as long
// as the records end with EOF inside them; bytes after EOF are not part of the metafile.
TEST(EmfReader, ImpossibleNBytesFallsBackToTheData) {
  Bytes b = emf_test::SampleMetafile();
  const std::size_t real = b.size();
  // One value for each way of being impossible: nothing at all, and far more than the data hold.
  for (std::uint32_t lie : {0u, 0x7FFFFFFFu}) {
    Put32(b, 48, lie);
    Bytes withTail = b;
    // Eight bytes after EOF, enough to look like the start of another record, so a reader that
    // went on would trip over them.
    withTail.insert(withTail.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    TEmfReader reader(withTail);
    ASSERT_TRUE(reader.Validate().Ok()) << reader.Validate().error;
    EXPECT_EQ(reader.Bytes().size(), real);
    auto emf = TEnhMetaFile::FromBytes(withTail);
    ASSERT_TRUE(emf) << emf.Error();
    // The number is corrected in the structure and in the stored bytes, so a metafile saved from
    // this copy no longer carries the wrong size.
    EXPECT_EQ((*emf)->Header().nBytes, real) << "the kept copy says its true size";
    EXPECT_EQ(Get32((*emf)->Bytes(), 48), real);
  }
}

TEST(EmfReader, HeaderExtensionFieldsOnlyWhenPresent) {
  Bytes b = emf_test::SampleMetafile();
  TEmfReader full(b);
  // The same size as the millimetre field gives, only finer: 285750 micrometres are 285.75 mm,
  // which appears there as 286.
  EXPECT_EQ(full.Header().szlMicrometers, (SIZEL{508000, 285750}));
  // A header record of 88 bytes: rebuild with the first record shortened.
  Bytes shortHeader(b.begin(), b.begin() + 88);
  // Leaves out bytes 88 to 108, the fields that later header versions added, so that the next
  // record follows directly after the 88 bytes.
  shortHeader.insert(shortHeader.end(), b.begin() + 108, b.end());
  // Both sizes have to follow the cut: the header's own, or the reader would look for the second
  // record 20 bytes too far on, and the total.
  Put32(shortHeader, 4, 88);
  Put32(shortHeader, 48, static_cast<std::uint32_t>(shortHeader.size()));
  TEmfReader reader(shortHeader);
  ASSERT_TRUE(reader.Validate().Ok()) << reader.Validate().error;
  // A field the header is too short for reads as zero, not as the bytes of the record that now
  // stands in its place.
  EXPECT_EQ(reader.Header().szlMicrometers, (SIZEL{0, 0}));
  EXPECT_EQ(reader.Header().szlMillimeters, (SIZEL{508, 286}));
}

}  // namespace
}  // namespace platform
