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

}  // namespace
}  // namespace ox_test
