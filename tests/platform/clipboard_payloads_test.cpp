// File lists, link descriptors and dragged links: what a drop or a paste reads from them, and every way a
// block can claim more than it holds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard/clipboard_payloads.h"

namespace platform {
namespace {

// The shift takes the low byte first, so the result is little-endian whatever the host's byte
// order: U32(20) gives the bytes 14 00 00 00. Header and the descriptor cases build their count
// and offset fields with it.
std::string U32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// A DROPFILES header with the given name offset and wide flag.
std::string Header(std::uint32_t offset, bool wide) { return U32(offset) + std::string(12, '\0') + U32(wide ? 1 : 0); }

// Writes each UTF-16 code unit low byte first and adds no terminator. Callers append their own
// zero bytes, which is how a case can leave a name or a list without its end.
std::string Wide(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

TEST(DropFiles, WideAndNarrowListsReadBack) {
  EXPECT_EQ(ReadDropFiles(MakeDropFiles({"/tmp/a.png", "/home/ü/b c.txt"})),
            (std::vector<std::string>{"/tmp/a.png", "/home/ü/b c.txt"}));
  // The length 7 is needed because a string built from the bare literal would stop at the first
  // zero. The bytes are two names, each with its zero, and one more zero that ends the list.
  EXPECT_EQ(ReadDropFiles(Header(20, false) + std::string("/x\0/y\0\0", 7)),
            (std::vector<std::string>{"/x", "/y"}));
  // The names may start after a gap, as the offset says.
  EXPECT_EQ(ReadDropFiles(Header(24, true) + "????" + Wide(u"/z") + std::string(4, '\0')),
            (std::vector<std::string>{"/z"}));
  // A list holding only its final zero is valid and empty. The result is an empty vector, which is
  // not the same as the missing value a broken block gives.
  EXPECT_EQ(ReadDropFiles(Header(20, true) + std::string(2, '\0')), std::vector<std::string>{});
}

TEST(DropFiles, BlocksClaimingMoreThanTheyHoldGiveNothing) {
  // The error field is a piece of the message that must occur in it, not the whole text, so a case
  // can pin only the part that matters to it. The what field names the case in a failure.
  struct Case {
    const char* what;
    std::string block;
    const char* error;
  };
  // Offsets in the messages count from the start of the block, header included. For the list
  // without its end, the header takes bytes 0 to 19, "/a" and its zero take 20 to 22, and the next
  // name would begin at 23, where the block ends.
  const Case cases[] = {
      {"short header", std::string(19, '\0'), "DROPFILES block at offset 0: 19 bytes cannot hold the 20-byte header"},
      {"offset past the end", Header(1000, true) + std::string(4, '\0'),
       "DROPFILES block at offset 0: the name list offset 1000 lies outside the block (24 bytes)"},
      {"offset into the header", Header(4, false) + std::string(2, '\0'), "name list offset 4"},
      {"unterminated name", Header(20, true) + Wide(u"/abc"), "DROPFILES name at offset 20: runs past the end"},
      {"list without its end", Header(20, false) + std::string("/a\0", 3), "DROPFILES name at offset 23: runs past"},
      {"odd byte of a wide name", Header(20, true) + Wide(u"/a") + "\0", "runs past the end"},
      {"huge name", Header(20, false) + std::string(5000, 'a') + std::string(2, '\0'), "longer than 4096"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadDropFiles(c.block, &error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

TEST(FileDescriptor, TheFirstNameIsReadWithinItsBlock) {
  EXPECT_EQ(ReadFileDescriptorName(MakeFileDescriptor(u"Example.url")), u"Example.url");
  // The fixed size is 4 bytes of count and one descriptor of 592: 72 bytes before the name and 260
  // characters of 2 bytes each. A short name does not shrink it.
  EXPECT_EQ(MakeFileDescriptor(u"x").size(), 596u);
  std::string error;
  // The block has its full 596 bytes, so it is the count of zero that makes the read fail, not a
  // lack of data.
  EXPECT_FALSE(ReadFileDescriptorName(U32(0) + std::string(592, '\0'), &error));  // no descriptor
  EXPECT_EQ(error, "FileGroupDescriptorW block at offset 0: no file descriptor");
  // A block cut inside the name, and a name that fills all 260 characters without its zero.
  std::string cut = MakeFileDescriptor(u"Example.url").substr(0, 80);
  // The name starts at byte 76, so a block of 80 bytes keeps only the "Ex" of it and no zero.
  EXPECT_FALSE(ReadFileDescriptorName(cut, &error));
  EXPECT_NE(error.find("runs past the end of the block (80 bytes)"), std::string::npos);
  std::string full = U32(1) + std::string(72, '\0') + Wide(std::u16string(260, u'a')) + std::string(16, '\0');
  // The 16 zero bytes after the name would end it if the reader ran on past the field. The read
  // has to stop at 260 characters and fail instead.
  EXPECT_FALSE(ReadFileDescriptorName(full, &error));
  EXPECT_NE(error.find("not ended within 260 characters"), std::string::npos);
}

TEST(UriList, LocalFilesCrossBothWays) {
  const std::vector<std::string> names{"/tmp/a b.png", "/home/ü/%.txt"};
  const std::string list = UriListOfFileNames(names);
  // A literal percent sign must become %25, or reading the list back would take it for the start
  // of an escape. The ü is escaped as its two UTF-8 bytes, C3 and BC.
  EXPECT_EQ(list, "file:///tmp/a%20b.png\r\nfile:///home/%C3%BC/%25.txt\r\n");
  EXPECT_EQ(FileNamesOfUriList(list), names);
  // Comments, other schemes, other hosts and names with a zero byte stay out.
  EXPECT_EQ(FileNamesOfUriList("# comment\nhttp://x/y\nfile://host/etc/passwd\nfile:///a%00b\n"
                               "file://localhost/ok\nfile:/plain\n"),
            (std::vector<std::string>{"/ok", "/plain"}));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(DesktopLink, TheUrlAndTitleOfADraggedLink) {
  // The wide flag says whether the block is read as UTF-16 or as UTF-8. A case without a url
  // expects no link at all, and its title is then not compared.
  struct Case {
    const char* what;
    std::string block;
    bool wide;
    std::optional<std::string> url;
    std::u16string title;
  };
  // The URL ends at the first line break and the title at a zero character, so the "zz" behind the
  // zero is ignored. A single byte left over at the end of a wide block is dropped.
  const Case cases[] = {
      {"wide with a title", Wide(u"https://example.org/a\nTitle \u00e9"), true, "https://example.org/a", u"Title \u00e9"},
      {"wide, CR LF and a trailing zero", Wide(u"http://x.org\r\nT") + std::string(2, '\0') + "zz", true,
       "http://x.org", u"T"},
      {"wide with an odd last byte", Wide(u"http://x.org") + "\x41", true, "http://x.org", u""},
      {"UTF-8 of _NETSCAPE_URL", "http://x.org/\xc3\xa9\nName", false, "http://x.org/\xc3\xa9", u"Name"},
      {"no URL", Wide(u"\nOnly a title"), true, std::nullopt, u""},
      {"nothing", "", true, std::nullopt, u""},
      {"a URL past the longest name", std::string(kMaxDroppedNameLength + 1, 'a'), false, std::nullopt, u""},
  };
  for (const Case& c : cases) {
    std::optional<TDesktopLink> link = ReadDesktopLink(c.block, c.wide);
    // Once both sides agree on whether there is a link, the url of the case can be dereferenced
    // below without a further check. A mismatch ends the test, so later cases do not run.
    ASSERT_EQ(link.has_value(), c.url.has_value()) << c.what;
    if (!link) continue;
    EXPECT_EQ(link->url, *c.url) << c.what;
    EXPECT_EQ(link->title, c.title) << c.what;
  }
}

}  // namespace
}  // namespace platform
