// The big-endian memory stream.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "export/core/support/ext_mem_stream.h"

namespace ox {
namespace {

// Checks the stream's typed writes, reads, skips and padding against exact bytes and positions.
// This helper copies the whole content through Memory() and Size(), so it does not depend on the
// current position. Reads and writes share one position, which is why the tests set it back before
// they read what they have written.
std::vector<Byte> Bytes(ToxExtMemStream& stream) {
  const auto* data = static_cast<const Byte*>(stream.Memory());
  return std::vector<Byte>(data, data + stream.Size());
}

TEST(ExtMemStream, ValuesAreWrittenAndReadMostSignificantByteFirst) {
  ToxExtMemStream s;
  s.WriteULong(0x01020304);
  s.WriteUShort(0xFFFE);
  s.WriteShort(-2);
  s.WriteLong(-123456789);
  s.WriteByte(0x7F);
  s.WriteString("ab");
  // Signed values are stored in two's complement, so -2 gives the same FF FE as the unsigned
  // 0xFFFE, and -123456789 gives F8 A4 32 EB.
  EXPECT_EQ(Bytes(s), (std::vector<Byte>{1, 2, 3, 4, 0xFF, 0xFE, 0xFF, 0xFE, 0xF8, 0xA4, 0x32, 0xEB, 0x7F, 'a', 'b'}));
  s.SetPosition(0);
  EXPECT_EQ(s.ReadULong(), 0x01020304u);
  EXPECT_EQ(s.ReadUShort(), 65534);
  EXPECT_EQ(s.ReadShort(), -2);
  EXPECT_EQ(s.ReadLong(), -123456789);
  EXPECT_EQ(s.ReadByte(), 0x7F);
  EXPECT_EQ(s.ReadString(5), "ab");  // only what is left
  EXPECT_EQ(s.Position(), s.Size());
}

TEST(ExtMemStream, ArraysKeepTheirOrder) {
  ToxExtMemStream s;
  const std::array<std::uint16_t, 2> shorts{0x0102, 0xA0B0};
  const std::array<std::uint32_t, 1> longs{0xDEADBEEF};
  const std::array<Byte, 3> bytes{9, 8, 7};
  s.WriteUShortArray(shorts);
  s.WriteULongArray(longs);
  s.WriteByteArray(bytes);
  EXPECT_EQ(Bytes(s), (std::vector<Byte>{1, 2, 0xA0, 0xB0, 0xDE, 0xAD, 0xBE, 0xEF, 9, 8, 7}));
}

TEST(ExtMemStream, ReadByteArrayFillsTheCallersBufferWithinItsBounds) {
  ToxExtMemStream s;
  s.WriteString("abcdef");
  s.SetPosition(1);
  std::array<Byte, 4> buffer{};
  EXPECT_EQ(s.ReadByteArray(buffer, 1, 10), 3);  // three places left after offset 1
  // The first byte keeps its zero, as the copy starts at offset 1.
  EXPECT_EQ(buffer, (std::array<Byte, 4>{0, 'b', 'c', 'd'}));
  EXPECT_EQ(s.Position(), 4);
  EXPECT_EQ(s.ReadByteArray(buffer, 0, 4), 2);  // two bytes left in the stream
  EXPECT_EQ(buffer[0], 'e');
  EXPECT_EQ(buffer[1], 'f');
  // An offset at the end of the buffer, a negative offset and a negative count each read nothing
  // and return 0.
  EXPECT_EQ(s.ReadByteArray(buffer, 4, 1), 0);
  EXPECT_EQ(s.ReadByteArray(buffer, -1, 1), 0);
  EXPECT_EQ(s.ReadByteArray(buffer, 0, -5), 0);
}

TEST(ExtMemStream, SkipBytesStaysInsideTheStream) {
  ToxExtMemStream s;
  s.WriteString("0123456789");
  s.SetPosition(4);
  EXPECT_EQ(s.SkipBytes(3), 0);
  EXPECT_EQ(s.Position(), 7);
  // A skip past either end stops there: from 7 of 10 bytes, 100 more lands on 10, and going back
  // 1000 lands on 0.
  s.SkipBytes(100);
  EXPECT_EQ(s.Position(), 10);
  s.SkipBytes(-1000);
  EXPECT_EQ(s.Position(), 0);
  s.SkipBytes(std::numeric_limits<Int64>::max());
  EXPECT_EQ(s.Position(), 10);
  s.SkipBytes(std::numeric_limits<Int64>::min());
  EXPECT_EQ(s.Position(), 0);
}

TEST(ExtMemStream, PadTo4BytesAppendsZerosToTheNextMultipleOfFour) {
  struct Case {
    int size, pad;
  };
  // Thirteen bytes need 3 more to reach 16; sizes already a multiple of four, 0 included, get
  // none.
  for (const Case c : {Case{13, 3}, Case{16, 0}, Case{0, 0}, Case{1, 3}, Case{15, 1}}) {
    ToxExtMemStream s;
    for (int i = 0; i < c.size; ++i) s.WriteByte(0xAA);
    // Moved to the start on purpose: the zeros must still go after the last byte and not over the
    // first ones.
    s.SetPosition(0);
    s.PadTo4Bytes();
    EXPECT_EQ(s.PadSize(), c.pad) << c.size;
    EXPECT_EQ(s.Size(), c.size + c.pad) << c.size;
    const std::vector<Byte> bytes = Bytes(s);
    for (int i = c.size; i < c.size + c.pad; ++i) EXPECT_EQ(bytes[static_cast<std::size_t>(i)], 0);
  }
}

}  // namespace
}  // namespace ox
