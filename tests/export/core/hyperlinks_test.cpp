// Links found in text: where they start, what they hold, and texts without one.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "export/core/support/hyperlinks.h"
#include "platform/rtl/codepage.h"

namespace ox_test {
namespace {

using namespace ox;

struct LinkCase {
  const char16_t* text;
  Integer pos;         // given
  Integer expectPos;   // after the call
  const char* expectLink;
};

TEST(Hyperlinks, ExtractHyperlinkFindsTheFirstLinkAtOrAfterPos) {
  const LinkCase cases[] = {
      {u"see www.example.com now", 1, 5, "www.example.com"},
      {u"see www.example.com", 1, 5, "www.example.com"},  // the last character belongs to it
      {u"go http://a.org/x?y=1&z now", 1, 4, "http://a.org/x?y=1&z"},
      {u"ftp://files.net/a and www.b.com", 1, 1, "ftp://files.net/a"},
      {u"mail john.doe_1@mail.example.com today", 1, 6, "john.doe_1@mail.example.com"},
      {u"open C:\\docs\\report.pdf please", 1, 6, "C:\\docs\\report.pdf"},
      {u"www.one.com www.two.com", 2, 13, "www.two.com"},  // from Pos on
      {u"www.one.com", 0, 1, "www.one.com"},
      // Markers are found in any case; the link keeps the text's own.
      {u"Visit WWW.Example.COM today", 1, 7, "WWW.Example.COM"},
      // The marker that starts first wins, whatever the order of the markers.
      {u"at http://www.x.org/a b", 1, 4, "http://www.x.org/a"},
      {u"www.a.com or b@c.org", 1, 1, "www.a.com"},
      {u"write b@c.org or www.a.com", 1, 7, "b@c.org"},
      // A path without an extension ends at the first blank.
      {u"in C:\\temp folder", 1, 4, "C:\\temp"},
      {u"www.a.com", 20, 20, ""},
      {u"abc www.", 1, 1, ""},  // a marker that reaches the last character announces nothing
      {u"nothing to see here", 1, 1, ""},
      {u"", 1, 1, ""},
      // An at sign without a dot after it announces no link; nothing starts before Pos.
      {u"ab@cd and more", 1, 1, ""},
      {u"xab@cd more", 2, 2, ""},
      {u"x @ y", 1, 1, ""},
      // A drive separator whose letter lies before Pos is no path.
      {u"C:\\a.txt", 2, 2, ""},
  };
  for (const LinkCase& c : cases) {
    Integer pos = c.pos;
    UnicodeString link = u"stale";
    ExtractHyperlink(c.text, pos, link);
    EXPECT_EQ(pos, c.expectPos) << platform::UTF16ToUTF8(c.text);
    EXPECT_EQ(platform::UTF16ToUTF8(link), c.expectLink) << platform::UTF16ToUTF8(c.text);
    if (!link.empty()) {
      EXPECT_GE(pos, std::max<Integer>(c.pos, 1));
    }
  }
}

// What every engine makes a link of: where it stands in the text and where it leads.
TEST(Hyperlinks, FindTextLinksLeavesTheSentenceItsFullStopAndGivesEachLinkItsScheme) {
  struct Case {
    const char16_t* text;
    std::vector<std::tuple<std::size_t, std::size_t, const char*>> links;  // start, length, address
  };
  const Case cases[] = {
      {u"See www.test.org.", {{4, 12, "http://www.test.org"}}},
      {u"Mail me@test.org: or ask http://a.org/x?y=1&z.", {{5, 11, "mailto:me@test.org"}, {25, 20, "http://a.org/x?y=1&z"}}},
      {u"Sites: www.a.com, www.b.com? HTTP://c.org&", {{7, 9, "http://www.a.com"}, {18, 9, "http://www.b.com"},
                                                      {29, 12, "HTTP://c.org"}}},
      {u"ftp://files.net/a.txt.", {{0, 21, "ftp://files.net/a.txt"}}},
      {u"open C:\\docs\\report.pdf please", {{5, 18, "C:\\docs\\report.pdf"}}},
      {u"javascript:alert(1) at www.x.org", {{23, 9, "http://www.x.org"}}},
      {u"a.org/u@b.org", {{6, 7, "mailto:u@b.org"}}},
      {u"just www. and http:// here", {}},
      {u"nothing here.", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::UTF16ToUTF8(c.text));
    const std::vector<ToxTextLink> found = FindTextLinks(c.text);
    ASSERT_EQ(found.size(), c.links.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].Start, std::get<0>(c.links[i]));
      EXPECT_EQ(found[i].Length, std::get<1>(c.links[i]));
      EXPECT_EQ(platform::UTF16ToUTF8(found[i].Address), std::get<2>(c.links[i]));
      EXPECT_EQ(found[i].IsFilePath, found[i].Address.find(u":\\") == 1);
    }
  }
}

// A line break that cuts a web address (after "/", "-", "?" or "&", or anywhere in a word too
// long for a line) leaves each line a piece of it: each piece leads to the whole address, a
// link the cut does not touch stays as it is, and a link that may go on in characters the page
// did not say leads nowhere.
TEST(Hyperlinks, EachPieceOfAnAddressThatALineBreakCutsLeadsToTheWholeAddress) {
  struct Case {
    const char* name;
    const char16_t* text;
    ToxWordCut cut;
    std::vector<std::tuple<std::size_t, std::size_t, const char*>> links;  // start, length, address
  };
  const char* const kAddress = "http://example.com/path/index.asp?first=1&second=2";
  const Case cases[] = {
      {"first line, cut after a slash", u"kept at http://example.com/path/", {u"", true, u"index.asp?first=1&second=2", true},
       {{8, 24, kAddress}}},
      {"second line", u"index.asp?first=1&second=2 for all.", {u"http://example.com/path/", true, u"", true},
       {{0, 26, kAddress}}},
      {"cut after a question mark, which stays in the piece", u"see http://example.com/path/index.asp?",
       {u"", true, u"first=1&second=2", true}, {{4, 34, kAddress}}},
      {"cut after an ampersand", u"first=1&", {u"http://example.com/path/index.asp?", true, u"second=2", true},
       {{0, 8, kAddress}}},
      {"cut after a hyphen", u"see www.a.org/records-", {u"", true, u"and-archives", true},
       {{4, 18, "http://www.a.org/records-and-archives"}}},
      {"a middle line of three", u"averylongpiece", {u"http://a.org/", true, u"/end", true},
       {{0, 14, "http://a.org/averylongpiece/end"}}},
      {"the full stop after the address stays the sentence's", u"b=2.", {u"http://a.org/x?a=1&", true, u"", true},
       {{0, 3, "http://a.org/x?a=1&b=2"}}},
      {"an e-mail address, first line", u"write to john.doe@exam", {u"", true, u"ple.com", true},
       {{9, 13, "mailto:john.doe@example.com"}}},
      {"an e-mail address, second line", u"ple.com today", {u"john.doe@exam", true, u"", true},
       {{0, 7, "mailto:john.doe@example.com"}}},
      {"a file path", u"open C:\\docs\\rep", {u"", true, u"ort.pdf", true}, {{5, 11, "C:\\docs\\report.pdf"}}},
      {"links away from the cut stay", u"mail me@x.org or http://a.org/", {u"", true, u"b", true},
       {{5, 8, "mailto:me@x.org"}, {17, 13, "http://a.org/b"}}},
      {"a link wholly in the rest of the word is the other line's", u"go to (", {u"", true, u"www.x.org)", true}, {}},
      {"the rest goes on unknown: no link to a part of it", u"mail me@x.org or http://a.org/caf",
       {u"", true, u"", false}, {{5, 8, "mailto:me@x.org"}}},
      {"the start is unknown", u"index.html here", {u"www.example.com/", false, u"", true}, {}},
      {"a character the cut holds ends the link before the unknown", u"see http://a.org/a", {u"", true, u"b)x", false},
       {{4, 14, "http://a.org/ab"}}},
      {"after a known gap the unknown start does not matter", u"x) www.b.org", {u"abc", false, u"", true},
       {{3, 9, "http://www.b.org"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ToxTextLink> found = FindTextLinks(c.text, &c.cut);
    ASSERT_EQ(found.size(), c.links.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].Start, std::get<0>(c.links[i]));
      EXPECT_EQ(found[i].Length, std::get<1>(c.links[i]));
      EXPECT_EQ(platform::UTF16ToUTF8(found[i].Address), std::get<2>(c.links[i]));
    }
  }
  // Without a cut, a line's links are its own.
  const std::u16string_view line = u"see www.test.org. now";
  const std::vector<ToxTextLink> own = FindTextLinks(line, nullptr);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(platform::UTF16ToUTF8(own[0].Address), "http://www.test.org");
}

}  // namespace
}  // namespace ox_test
