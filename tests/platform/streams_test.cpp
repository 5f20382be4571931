/*
 * Checks how streams read, write, seek and change size, and how the file helpers report failures,
 * by comparing bytes, positions and exception texts. The typed cases run the same body for
 * TMemoryStream and TStringStream, so both must agree on every edge case there. Pattern makes
 * reproducible data, Content reads a stream back without disturbing its position, and MessageOf
 * supplies the text of a thrown exception. File cases run inside a fresh temporary directory which
 * the fixture creates before and removes after each test.
 */
#include "platform/rtl/streams.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sanitizers.h"
#include "tests/platform/exception_message.h"

namespace platform {
namespace {

// A stream over someone else's bytes reads and seeks like a memory stream and writes nothing.
TEST(PointerStream, ReadsBytesItDoesNotOwn) {
  // The stream borrows these bytes, so the string is declared first and outlives it.
  const std::string bytes = "0123456789";
  TPointerStream s(bytes);
  EXPECT_EQ(s.Size(), 10);
  // The same address shows that nothing was copied.
  EXPECT_EQ(s.Memory(), bytes.data());
  char buffer[4] = {};
  s.SetPosition(6);
  // Ten bytes are asked for but four remain after position 6, so the read is short and stays
  // within the buffer.
  EXPECT_EQ(s.Read(buffer, 10), 4);
  EXPECT_EQ(std::string(buffer, 4), "6789");
  // Write reports that nothing was taken, while WriteBuffer turns the same shortfall into an
  // exception.
  EXPECT_EQ(s.Write("x", 1), 0);
  EXPECT_THROW(s.WriteBuffer("x", 1), EWriteError);
  EXPECT_EQ(bytes, "0123456789");
  s.SetPosition(0);
  EXPECT_EQ(s.Read(buffer, 2), 2);
  EXPECT_EQ(std::string(buffer, 2), "01");
}

std::string Pattern(std::size_t size) {
  std::string s(size, '\0');
  // Multiplying by 131 alone would repeat every 256 bytes. The slowly growing i / 251 shifts each
  // repetition: byte 0 is 0 and byte 256 is 1, so misplaced blocks show up in a comparison.
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  return s;
}

// The whole content, read from the start; the position is restored.
std::string Content(TStream& stream) {
  // Saved because callers go on to check or use the position, which may be negative or past the
  // end.
  Int64 position = stream.Position();
  stream.SetPosition(0);
  std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
  // ReadBuffer throws on a short read, so a returned string is the complete content.
  stream.ReadBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  stream.SetPosition(position);
  return bytes;
}

using test::MessageOf;

// ---------------------------------------------------------------------------------------------
// Behaviour shared by the two growing in-memory streams.

template <typename T>
class GrowingStreamTest : public ::testing::Test {};
using GrowingStreams = ::testing::Types<TMemoryStream, TStringStream>;
// The type list has to be registered before the first TYPED_TEST that uses the suite.
TYPED_TEST_SUITE(GrowingStreamTest, GrowingStreams);

TYPED_TEST(GrowingStreamTest, WriteAfterSeekPastEndZeroFillsTheGap) {
  TypeParam stream;
  stream.WriteString("abc");
  // Leave stale bytes in spare room: shrink, then seek past the end and write.
  stream.WriteString(std::string(100, 'X'));
  // Bytes from 3 on held X and may still be in the buffer. The write below must clear offsets 3 to
  // 12 instead of exposing them.
  stream.SetSize(3);
  // Seeking past the end moves only the position: 3 + 10 = 13. The size grows with the next write,
  // to 14.
  EXPECT_EQ(stream.Seek(10, soFromEnd), 13);
  stream.WriteString("Z");
  EXPECT_EQ(stream.Size(), 14);
  EXPECT_EQ(stream.Position(), 14);
  EXPECT_EQ(Content(stream), std::string("abc") + std::string(10, '\0') + "Z");
}

TYPED_TEST(GrowingStreamTest, NegativePositionReadsAndWritesNothing) {
  TypeParam stream;
  stream.WriteString("hello");
  // The seek itself is accepted. Transfers have to check the sign, since offset -3 would lie
  // before the buffer.
  EXPECT_EQ(stream.Seek(-3, soFromBeginning), -3);
  char buffer[4] = {'?', '?', '?', '?'};
  EXPECT_EQ(stream.Read(buffer, 4), 0);
  EXPECT_EQ(stream.Write("xy", 2), 0);
  EXPECT_EQ(buffer[0], '?');
  // Transfers of nothing leave the position alone, even an invalid one.
  EXPECT_EQ(stream.Position(), -3);
  EXPECT_EQ(Content(stream), "hello");
  // WriteBuffer sees 0 of 2 bytes written and throws. This call checks the text, the next one the
  // type.
  EXPECT_EQ(MessageOf([&] { stream.WriteBuffer("xy", 2); }), "Stream write error");
  EXPECT_THROW(stream.WriteBuffer("xy", 2), EWriteError);
}

TYPED_TEST(GrowingStreamTest, ReadStopsAtTheEnd) {
  TypeParam stream;
  stream.WriteString("0123456789");
  char buffer[16] = {};
  stream.SetPosition(7);
  EXPECT_EQ(stream.Read(buffer, 16), 3);
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(stream.Position(), 10);
  EXPECT_EQ(stream.Read(buffer, 16), 0);     // at the end
  stream.SetPosition(50);
  EXPECT_EQ(stream.Read(buffer, 16), 0);     // beyond it
  stream.SetPosition(0);
  EXPECT_EQ(stream.Read(buffer, 0), 0);
  // A negative count is treated like zero and does not move the position.
  EXPECT_EQ(stream.Read(buffer, -5), 0);
  EXPECT_EQ(stream.Position(), 0);
  stream.SetPosition(8);
  // Three bytes are wanted at position 8 of 10, so only two are left and ReadBuffer throws.
  EXPECT_EQ(MessageOf([&] { stream.ReadBuffer(buffer, 3); }), "Stream read error");
}

TYPED_TEST(GrowingStreamTest, SetSizeShrinkMovesPositionAndGrowReadsZeros) {
  TypeParam stream;
  stream.WriteString("abcdefgh");
  EXPECT_EQ(stream.Position(), 8);
  stream.SetSize(5);
  // The position was 8, beyond the new end, so it is pulled back to 5.
  EXPECT_EQ(stream.Position(), 5);
  stream.SetPosition(2);
  stream.SetSize(4);
  EXPECT_EQ(stream.Position(), 2);  // inside the new size: kept
  stream.SetSize(7);
  // Growing from 4 to 7 uncovers offsets that held "efg" before the shrink; they must read as
  // zeros.
  EXPECT_EQ(Content(stream), std::string("abcd") + std::string(3, '\0'));
  // A negative size is refused before anything changes, so the size below is still 7.
  EXPECT_THROW(stream.SetSize(-1), EStreamError);
  EXPECT_EQ(stream.Size(), 7);
}

struct SeekCase {
  Int64 offset;
  Word origin;
  Int64 expected;
};

// Every case starts at position 3 of a 10-byte stream: -5 from the current position gives -2, and
// 7 from the end gives 17. Results outside the content are kept as they are.
TYPED_TEST(GrowingStreamTest, SeekOriginsHaveNoRangeCheck) {
  const SeekCase cases[] = {
      {4, soFromBeginning, 4},  {-2, soFromBeginning, -2}, {25, soFromBeginning, 25},
      {2, soFromCurrent, 5},    {-5, soFromCurrent, -2},   {0, soFromCurrent, 3},
      {0, soFromEnd, 10},       {-4, soFromEnd, 6},        {7, soFromEnd, 17},
      {1, 3, 3},  // an unknown origin leaves the position alone
      {INT64_MAX, soFromCurrent, INT64_MAX},  // saturates instead of overflowing
  };
  for (const SeekCase& c : cases) {
    // A new stream for each case keeps one seek from affecting the next.
    TypeParam stream;
    stream.WriteString("0123456789");
    stream.SetPosition(3);
    EXPECT_EQ(stream.Seek(c.offset, c.origin), c.expected) << c.offset << " from " << c.origin;
    EXPECT_EQ(stream.Position(), c.expected);
  }
}

TYPED_TEST(GrowingStreamTest, WriteEndingBeyondTheLimitFailsAndChangesNothing) {
  TypeParam stream;
  stream.WriteString("keep");
  // Only two more positions fit in an Int64, so adding the count of 10 would overflow. The limit
  // has to be tested without forming that sum.
  stream.SetPosition(INT64_MAX - 2);
  EXPECT_EQ(MessageOf([&] { stream.Write("0123456789", 10); }), "Out of memory while expanding memory stream");
  EXPECT_EQ(stream.Size(), 4);
  // The content still being "keep" shows that the failed write neither grew nor touched the
  // buffer.
  EXPECT_EQ(Content(stream), "keep");
}

// ---------------------------------------------------------------------------------------------
// TMemoryStream

TEST(MemoryStreamTest, HugeSetSizeFailsAndLeavesTheStreamIntact) {
  TMemoryStream stream;
  stream.WriteString("payload");
  stream.SetPosition(3);
  // Capacity and address are recorded as well as the content, because a failed resize must keep
  // the old block and not merely an equal copy.
  const Int64 capacity = stream.Capacity();
  const void* memory = stream.Memory();
  // One size is the largest Int64, the other lies just above half of PTRDIFF_MAX. Both must fail
  // before any state is changed.
  for (Int64 size : {Int64{INT64_MAX}, Int64{PTRDIFF_MAX / 2 + 1}}) {
    EXPECT_EQ(MessageOf([&] { stream.SetSize(size); }), "Out of memory while expanding memory stream") << size;
    EXPECT_EQ(stream.Size(), 7);
    EXPECT_EQ(stream.Capacity(), capacity);
    EXPECT_EQ(stream.Memory(), memory);
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(Content(stream), "payload");
  }
}

// A request below the limit that the allocator refuses: only reproducible where the allocator
// returns null instead of aborting (AddressSanitizer with allocator_may_return_null=1, as ctest
// runs it), since a plain allocator may overcommit.
TEST(MemoryStreamTest, RefusedAllocationFailsAndLeavesTheStreamIntact) {
#if defined(ZT_ADDRESS_SANITIZER)
  const char* options = std::getenv("ASAN_OPTIONS");
  if (options == nullptr || std::strstr(options, "allocator_may_return_null=1") == nullptr) {
    // GTEST_SKIP returns from the test, so the huge requests below are not made without the
    // option.
    GTEST_SKIP() << "needs ASAN_OPTIONS=allocator_may_return_null=1";
  }
  TMemoryStream stream;
  stream.WriteString("payload");
  const Int64 capacity = stream.Capacity();
  // This asks for 16 TiB directly. The write after it reaches the same refusal by the other route,
  // growth caused by a single byte far past the end.
  EXPECT_THROW(stream.SetSize(Int64{1} << 44), EStreamError);
  stream.SetPosition(Int64{1} << 44);
  EXPECT_THROW(stream.WriteString("x"), EStreamError);
  EXPECT_EQ(stream.Size(), 7);
  EXPECT_EQ(stream.Capacity(), capacity);
  EXPECT_EQ(Content(stream), "payload");
#else
  GTEST_SKIP() << "needs an allocator that refuses huge requests";
#endif
}

TEST(MemoryStreamTest, CapacityGrowsGeometrically) {
  TMemoryStream stream;
  int reallocations = 0;
  Int64 capacity = stream.Capacity();
  for (int i = 0; i < 1000000; ++i) {
    char c = static_cast<char>(i);
    // Asserted rather than expected, so a failure ends the loop instead of being reported up to a
    // million times.
    ASSERT_EQ(stream.Write(&c, 1), 1);
    if (stream.Capacity() != capacity) {
      ++reallocations;
      capacity = stream.Capacity();
      // Capacity is handed out in whole steps of 8192 bytes, however much it grows.
      EXPECT_EQ(capacity % 8192, 0);
    }
  }
  // Growth by a fixed 8192 bytes would need 123 reallocations for a million bytes; doubling from
  // 8192 needs 8. The bound therefore fails if growth stops being proportional to the size.
  EXPECT_LE(reallocations, 10);
  EXPECT_EQ(stream.Size(), 1000000);
  EXPECT_EQ(static_cast<const char*>(stream.Memory())[999999], static_cast<char>(999999));
}

TEST(MemoryStreamTest, ClearFreesAndResets) {
  TMemoryStream stream;
  stream.WriteString("something");
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Position(), 0);
  // Zero capacity and a null address show that the block was released, not just that the size was
  // reset.
  EXPECT_EQ(stream.Capacity(), 0);
  EXPECT_EQ(stream.Memory(), nullptr);
  stream.SetSize(0);  // shrinking an empty stream is fine
  // A cleared stream has to allocate again on the next write.
  stream.WriteString("again");
  EXPECT_EQ(Content(stream), "again");
}

// A source that counts its reads, to see that copies go in blocks.
class CountingStream : public TMemoryStream {
 public:
  // Counts the call and passes it on, so the data served is unchanged. As an override it is also
  // reached from code that knows the source only by its base class.
  Int64 Read(void* buffer, Int64 count) override {
    ++reads;
    return TMemoryStream::Read(buffer, count);
  }
  int reads = 0;
};

TEST(StreamCopyTest, CopyFromZeroCopiesTheWholeSourceInBlocks) {
  CountingStream source;
  const std::string data = Pattern(200000);
  source.WriteString(data);
  source.SetPosition(12345);  // ignored for count 0
  // Reset just before the copy so that earlier reads cannot count against the limit.
  source.reads = 0;
  TMemoryStream target;
  target.WriteString("head");
  // A count of 0 means the whole source from its start, so all 200000 bytes arrive although the
  // position was 12345. They go to the target's own position, after "head".
  EXPECT_EQ(target.CopyFrom(source, 0), 200000);
  EXPECT_EQ(Content(target), "head" + data);
  // At most four reads for 200000 bytes means at least 50000 bytes a read on average.
  EXPECT_LE(source.reads, 4);
}

TEST(StreamCopyTest, CopyFromCountStartsAtTheSourcePosition) {
  TStringStream source("0123456789");
  source.SetPosition(2);
  TStringStream target;
  // With a positive count the copy starts where the source stands: offsets 2 to 6 are taken and
  // the source is left at 7.
  EXPECT_EQ(target.CopyFrom(source, 5), 5);
  EXPECT_EQ(target.DataString(), "23456");
  EXPECT_EQ(source.Position(), 7);
  // A source that runs out is an error here, not a short copy.
  EXPECT_THROW(target.CopyFrom(source, 5), EReadError);  // only 3 left
  // A negative count copies nothing and does not throw.
  EXPECT_EQ(target.CopyFrom(source, -1), 0);
}

TEST(MemoryStreamTest, LoadAndSaveThroughOtherStreams) {
  TStringStream source(Pattern(70000));
  source.SetPosition(500);
  TMemoryStream memory;
  memory.WriteString("old content that is replaced");
  // Loading replaces the old content, takes the source from its start despite position 500, and
  // leaves the new content rewound.
  memory.LoadFromStream(source);
  EXPECT_EQ(memory.Position(), 0);
  EXPECT_EQ(memory.Size(), 70000);
  TStringStream copy;
  memory.SaveToStream(copy);
  // The copy has all 70000 bytes, so saving writes the whole content.
  EXPECT_EQ(copy.DataString(), source.DataString());
}

TEST(StringStreamTest, DataStringShowsWrites) {
  TStringStream stream("abcdef");
  stream.SetPosition(2);
  // Writing inside the content overwrites "cd" rather than inserting, so the length stays 6.
  stream.WriteString("XY");
  EXPECT_EQ(stream.DataString(), "abXYef");
  EXPECT_EQ(stream.Position(), 4);
}

// ---------------------------------------------------------------------------------------------
// Files

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "streams_test_XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs this writable string, which
    // afterwards holds the real directory name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { RemoveTree(dir_); }

  // Goes depth first, because rmdir removes only empty directories. A path that cannot be opened
  // as a directory is simply not descended into.
  static void RemoveTree(const std::string& path) {
    if (DIR* d = ::opendir(path.c_str())) {
      while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        // Following "." would recurse without end, and ".." would climb out of the temporary
        // directory.
        if (name == "." || name == "..") continue;
        std::string child = path + "/" + name;
        struct stat st;
        // lstat does not follow symbolic links, so a link to a directory is itself unlinked and
        // its target is left alone.
        if (::lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
          RemoveTree(child);
        } else {
          ::unlink(child.c_str());
        }
      }
      ::closedir(d);
    }
    ::rmdir(path.c_str());
  }

  // Lists names without descending, and gives an empty list if the directory cannot be opened.
  std::vector<std::string> Entries(const std::string& path) const {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(path.c_str())) {
      while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      ::closedir(d);
    }
    // readdir promises no order, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

TEST_F(FileTest, FileStreamRoundTrip) {
  const std::string name = Path("data.bin");
  const std::string data = Pattern(150000);
  {
    // Each block closes its stream at the end, so the next mode opens the file afresh.
    TFileStream file(name, fmCreate);
    file.WriteString(data);
    EXPECT_EQ(file.Position(), 150000);
    EXPECT_EQ(file.Size(), 150000);
    EXPECT_EQ(file.Position(), 150000);  // Size keeps the position
    // Truncation pulls the position back from 150000 to the new end.
    file.SetSize(100000);
    EXPECT_EQ(file.Position(), 100000);
    EXPECT_EQ(file.FileName(), name);
  }
  {
    TFileStream file(name, fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(file.Size(), 100000);
    EXPECT_EQ(Content(file), data.substr(0, 100000));
    EXPECT_EQ(file.Write("x", 1), 0);  // opened for reading only
    EXPECT_THROW(file.WriteBuffer("x", 1), EWriteError);
  }
  {
    TFileStream file(name, fmOpenReadWrite);
    // The position becomes 99998, so the four bytes written overwrite two and add two, giving
    // 100002.
    file.Seek(-2, soFromEnd);
    file.WriteString("ENDS");
    EXPECT_EQ(file.Size(), 100002);
    // Unlike the memory streams, a file reports a refused seek with -1 and keeps its position.
    EXPECT_EQ(file.Seek(-1, soFromBeginning), -1);  // files cannot go before their start
    EXPECT_EQ(file.Position(), 100002);
    EXPECT_EQ(file.Seek(10, soFromEnd), 100012);    // but may go past their end
    file.WriteString("!");
    // The bytes are read by name while the stream is still open, so its writes must already have
    // reached the file. The skipped range reads as ten zeros.
    EXPECT_EQ(ReadFileBytes(name).substr(100002), std::string(10, '\0') + "!");
    EXPECT_THROW(file.SetSize(-1), EStreamError);
  }
  {
    TFileStream file(name, fmOpenWrite);  // does not truncate
    EXPECT_EQ(file.Size(), 100013);
  }
  {
    TFileStream file(name, fmCreate);  // truncates
    EXPECT_EQ(file.Size(), 0);
  }
  struct stat st;
  // Checks the truncation from outside, after the last stream has closed.
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
}

TEST_F(FileTest, OpenAndCreateErrorsNameTheFileAndTheReason) {
  const std::string missing = Path("missing.txt");
  const std::string inMissingDir = Path("no-such-dir/file.txt");
  ::mkdir(Path("sub").c_str(), 0755);

  EXPECT_EQ(MessageOf([&] { TFileStream f(missing, fmOpenRead); }),
            "Cannot open file \"" + missing + "\". No such file or directory");
  EXPECT_EQ(MessageOf([&] { TFileStream f(inMissingDir, fmCreate); }),
            "Cannot create file \"" + inMissingDir + "\". No such file or directory");
  // The system lets a directory be opened for reading, so refusing it takes a separate check after
  // or before the open.
  EXPECT_EQ(MessageOf([&] { TFileStream f(Path("sub"), fmOpenRead); }),
            "Cannot open file \"" + Path("sub") + "\". Is a directory");
  EXPECT_THROW(TFileStream(missing, fmOpenReadWrite), EFOpenError);
  EXPECT_THROW(TFileStream(inMissingDir, fmCreate), EFCreateError);
  // EXPECT_THROW also accepts derived types, so this checks that the failure can be caught as
  // EFileStreamError.
  EXPECT_THROW(TFileStream(missing, fmOpenWrite), EFileStreamError);
  EXPECT_THROW(ReadFileBytes(missing), EFOpenError);
}

TEST_F(FileTest, MemoryStreamFileRoundTrip) {
  TMemoryStream out;
  out.WriteString(Pattern(20000));
  out.SaveToFile(Path("m.bin"));
  TMemoryStream in;
  in.LoadFromFile(Path("m.bin"));
  EXPECT_EQ(Content(in), Pattern(20000));
  // Reading the file a second way keeps matching mistakes in saving and loading from hiding each
  // other.
  EXPECT_EQ(ReadFileBytes(Path("m.bin")), Pattern(20000));
}

TEST_F(FileTest, ReadFileBytesReadsEverything) {
  // Covers an empty file, a single byte, exactly 64 KiB, and a larger size that is no multiple of
  // it.
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{300001}}) {
    WriteFileReplacing(Path("f"), Pattern(size));
    EXPECT_EQ(ReadFileBytes(Path("f")), Pattern(size)) << size;
  }
}

TEST_F(FileTest, WriteFileReplacingLeavesOnlyTheTarget) {
  const std::string name = Path("doc.txt");
  WriteFileReplacing(name, "first");
  EXPECT_EQ(ReadFileBytes(name), "first");
  ::chmod(name.c_str(), 0600);
  // The length is given because the literal would otherwise end at its zero byte; content is
  // counted bytes, not text.
  WriteFileReplacing(name, std::string("sec\0nd", 6));
  EXPECT_EQ(ReadFileBytes(name), std::string("sec\0nd", 6));
  // A leftover temporary file would show up as a second entry.
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"doc.txt"});
  struct stat st;
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions set by chmod above.
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // a replaced file keeps its permissions
}

TEST_F(FileTest, WriteFileReplacingIntoMissingDirectoryFails) {
  const std::string name = Path("absent/doc.txt");
  // The message names the file asked for, whatever name the content is first written under.
  EXPECT_EQ(MessageOf([&] { WriteFileReplacing(name, "x"); }),
            "Cannot create file \"" + name + "\". No such file or directory");
  // The missing directory must not be created along the way.
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{});
}

TEST_F(FileTest, WriteFileReplacingKeepsTheTargetWhenRenameFails) {
  // The target is a non-empty directory, which rename cannot replace.
  const std::string name = Path("target");
  ::mkdir(name.c_str(), 0755);
  WriteFileReplacing(name + "/inside", "kept");
  EXPECT_THROW(WriteFileReplacing(name, "new"), EFCreateError);
  // The failed call must clean up after itself, so the directory is still the sole entry.
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"target"});
  EXPECT_EQ(ReadFileBytes(name + "/inside"), "kept");
}

TEST_F(FileTest, WriteFileReplacingKeepsTheOldFileWhenWritingFails) {
  const std::string name = Path("doc.txt");
  WriteFileReplacing(name, "old content");
  // Limit the file size so that the write fails part-way (EFBIG instead of SIGXFSZ).
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. When it is ignored, the write fails with EFBIG, which the
  // code under test can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  // Only the soft limit is lowered, so the process may raise it again without privileges. The
  // 100000 bytes written below exceed it well.
  limited.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The text is kept and checked later, so the limit and the signal handler are restored before
  // any expectation runs.
  std::string message = MessageOf([&] { WriteFileReplacing(name, Pattern(100000)); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(message, "Cannot create file \"" + name + "\". File too large");
  // The old content survives only if the new bytes were written elsewhere and the target was left
  // alone until they were complete.
  EXPECT_EQ(ReadFileBytes(name), "old content");
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"doc.txt"});
}

}  // namespace
}  // namespace platform
