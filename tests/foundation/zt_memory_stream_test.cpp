/*
 * Checks a memory stream that keeps size, capacity and position apart. Writes go to the current
 * position and enlarge capacity in big steps, while setting the size trims capacity and pulls back
 * a position beyond the end. The tests also follow positions outside the content, failed growth
 * and file transfer.
 */
#include "foundation/zt_memory_stream.h"

#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "tests/foundation/memory_stream_content.h"

namespace zt {
namespace {

using stream_test::Content;

TEST(TZTMemoryStream, GrowsInLargeStepsAndTrimsToSize) {
  TZTMemoryStream s;
  EXPECT_EQ(s.Write("x", 1), 1);
  EXPECT_EQ(s.Capacity(), 262144);
  EXPECT_EQ(s.Size(), 1);
  EXPECT_EQ(s.Position(), 1);
  s.SetSize(1);
  EXPECT_EQ(s.Capacity(), 1);

  std::string block(300000, 'a');
  s.WriteBuffer(block.data(), static_cast<Int64>(block.size()));
  // One step of 262144 bytes is too small for 1 + 300000 bytes, so two are taken.
  EXPECT_EQ(s.Capacity(), 2 * 262144);  // rounded up past 300001 bytes
  EXPECT_EQ(s.Size(), 300001);
  s.Clear();
  EXPECT_EQ(s.Capacity(), 0);
  EXPECT_EQ(s.Memory(), nullptr);
  EXPECT_EQ(s.Position(), 0);
}

TEST(TZTMemoryStream, PositionRules) {
  TZTMemoryStream s;
  s.WriteString("0123456789");
  s.Seek(100, platform::soFromBeginning);
  s.SetSize(10);
  EXPECT_EQ(s.Position(), 10);  // moved back to the new end
  s.SetSize(4);
  EXPECT_EQ(s.Position(), 4);

  char buf[8] = {};
  // A negative position is accepted and returned, but reads and writes there transfer nothing and
  // leave the content alone.
  EXPECT_EQ(s.Seek(-5, platform::soFromBeginning), -5);
  EXPECT_EQ(s.Read(buf, 1), 0);
  EXPECT_EQ(s.Write("z", 1), 0);
  EXPECT_EQ(Content(s), "0123");
  EXPECT_EQ(s.Seek(2, 9), -5);  // unknown origin leaves the position

  s.Seek(-2, platform::soFromEnd);
  EXPECT_EQ(s.Read(buf, 8), 2);
  EXPECT_EQ(std::string(buf, 2), "23");
  EXPECT_EQ(s.Read(buf, 8), 0);
  s.Seek(0, platform::soFromBeginning);
  EXPECT_EQ(s.Read(buf, -1), 0);
}

TEST(TZTMemoryStream, GapsAndGrowthReadAsZero) {
  TZTMemoryStream s;
  // Dirty the heap block first so stale bytes would show.
  std::string junk(1000, '\xAB');
  s.WriteString(junk);
  s.SetSize(0);
  s.SetPosition(0);
  s.WriteString("ab");
  s.Seek(10, platform::soFromBeginning);
  s.WriteString("cd");
  // The write at 10 leaves bytes 2 to 9 as a gap that must read as zero, not as old junk. The
  // explicit length 12 keeps the zero bytes in the expected text.
  EXPECT_EQ(Content(s), std::string("ab\0\0\0\0\0\0\0\0cd", 12));
  s.SetSize(16);
  EXPECT_EQ(Content(s).substr(12), std::string(4, '\0'));
}

TEST(TZTMemoryStream, FailedGrowthRaisesAndKeepsState) {
  TZTMemoryStream s;
  s.WriteString("keep");
  // Small enough that position plus count does not overflow, yet far too large to allocate, so the
  // write reaches the allocation and fails there.
  s.Seek(std::numeric_limits<Int64>::max() / 8, platform::soFromBeginning);
  try {
    s.Write("x", 1);
    FAIL() << "expected an out-of-memory error";
  } catch (const platform::EStreamError& e) {
    EXPECT_STREQ(e.what(), "Out of memory while expanding memory stream");
  }
  EXPECT_EQ(Content(s), "keep");
  EXPECT_EQ(s.Capacity(), 262144);
  EXPECT_THROW(s.SetSize(std::numeric_limits<Int64>::max() - 5), platform::EStreamError);
  EXPECT_EQ(s.Size(), 4);
  // Near-overflow sums are refused without effect.
  s.Seek(std::numeric_limits<Int64>::max() - 1, platform::soFromBeginning);
  // Here position plus 3 would exceed the Int64 range, so the write reports 0 bytes and raises
  // nothing.
  EXPECT_EQ(s.Write("xyz", 3), 0);
  EXPECT_EQ(s.Size(), 4);
}

TEST(TZTMemoryStream, LoadsAndSavesFiles) {
  auto path = std::filesystem::temp_directory_path() / "zt_memory_stream_test.bin";
  TZTMemoryStream out;
  out.WriteString(std::string("a\0b", 3));
  out.SaveToFile(path.string());
  TZTMemoryStream in;
  in.WriteString("old content that is longer");
  // Position 3 equals the size of the file to be loaded, so the size rule has no reason to move
  // it.
  in.Seek(3, platform::soFromBeginning);
  in.LoadFromFile(path.string());
  EXPECT_EQ(Content(in), std::string("a\0b", 3));
  EXPECT_EQ(in.Position(), 3);  // not moved except by the size rule
  std::filesystem::remove(path);
  EXPECT_THROW(in.LoadFromFile(path.string()), platform::EFOpenError);
}

}  // namespace
}  // namespace zt
