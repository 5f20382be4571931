/*
 * Covers references to text and paragraph styles, which are saved as a number or as a quoted name.
 * The saver asks IZTFStyleNames for the name of a number; the reader searches the same list for
 * the name and reports which form it met. A name is written only when names are wanted, the style
 * exists and its name is not empty; otherwise the number goes out, and it reads back unchanged.
 */
#include "foundation/ztf/ztf_style_refs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt {
namespace {

class FakeStyleNames : public IZTFStyleNames {
 public:
  // The tests rely on these positions: 1 and 4 share a name, 2 has none, 3 contains quotes and 5
  // looks like a number.
  std::vector<std::u16string> text{u"Normal", u"Heading", u"", u"say \"x\"", u"Heading", u"0"};
  std::vector<std::u16string> para{u"Para", u"Centered\r\nTwo"};
  int TextStyleCount() const override { return static_cast<int>(text.size()); }
  // at() throws on a bad index, and the cast turns -1 into a huge one, so the saver has to check
  // the range before it asks for a name.
  std::u16string TextStyleName(int i) const override { return text.at(static_cast<std::size_t>(i)); }
  int ParaStyleCount() const override { return static_cast<int>(para.size()); }
  std::u16string ParaStyleName(int i) const override { return para.at(static_cast<std::size_t>(i)); }
};

TEST(ZTFStyleRefs, SavedAsNameOrNumber) {
  const FakeStyleNames styles;
  const struct {
    bool useNames;
    platform::Integer no;
    std::string expected;
  } textCases[] = {
      {true, 1, "\"Heading\""},
      {true, 3, "\"say \"\"x\"\"\""},
      {false, 1, "1"},
      {true, 2147483647, "2147483647"},  // the paragraph's default text style
      {true, -1, "-1"},
      {true, 6, "6"},  // no such style
      {true, 2, "2"},  // an empty name would read back as style 0
  };
  for (const auto& c : textCases) EXPECT_EQ(ZTFSaveTextStyleRef(styles, c.useNames, c.no), c.expected) << c.no;

  EXPECT_EQ(ZTFSaveParaStyleRef(styles, true, 1), "\"Centered\x01\x02Two\"");
  EXPECT_EQ(ZTFSaveParaStyleRef(styles, true, -1), "-1");
  EXPECT_EQ(ZTFSaveParaStyleRef(styles, false, 0), "0");
}

TEST(ZTFStyleRefs, ReadByNumberOrName) {
  const FakeStyleNames styles;
  const struct {
    std::string line;
    platform::Integer no;
    // Tells the form of the reference, not whether the style was found: an unknown name gives 0
    // and true, just like the name of style 0.
    bool byName;
    std::size_t pos;
  } cases[] = {
      {"4 7", 4, false, 2},
      {"\"Heading\" 7", 1, true, 10},  // the first of two equal names
      {"\"heading\"", 0, true, 9},     // names are case-sensitive
      {"\"Missing\"", 0, true, 9},     // unknown names read as style 0
      {"\"0\"", 5, true, 3},
      {"\"say \"\"x\"\"\"", 3, true, 11},
  };
  for (const auto& c : cases) {
    TZTFCursor p(c.line);
    // -5 is no result expected here, so a reader that leaves the number unset is noticed.
    platform::Integer no = -5;
    bool byName = false;
    EXPECT_TRUE(ZTFReadTextStyle(styles, p, no, byName, true));
    EXPECT_EQ(no, c.no) << c.line;
    EXPECT_EQ(byName, c.byName) << c.line;
    EXPECT_EQ(p.pos, c.pos) << c.line;
  }
}

TEST(ZTFStyleRefs, RoundTripEveryStyle) {
  const FakeStyleNames styles;
  // Starts at -1 to include a number without a style. That one and the unnamed style 2 travel as
  // numbers, so byName is not checked in this loop.
  for (platform::Integer i = -1; i < styles.TextStyleCount(); ++i) {
    const std::string ref = ZTFSaveTextStyleRef(styles, true, i);
    TZTFCursor p(ref);
    platform::Integer no = -5;
    bool byName = false;
    ZTFReadTextStyle(styles, p, no, byName, true);
    const bool duplicate = i == 4;  // "Heading" again: names find the first
    EXPECT_EQ(no, duplicate ? 1 : i) << ref;
    EXPECT_TRUE(p.AtEnd());
  }
  for (platform::Integer i = 0; i < styles.ParaStyleCount(); ++i) {
    const std::string ref = ZTFSaveParaStyleRef(styles, true, i);
    TZTFCursor p(ref);
    platform::Integer no = -5;
    bool byName = false;
    ZTFReadParaStyle(styles, p, no, byName, true);
    EXPECT_EQ(no, i);
    // Both paragraph styles have names, so neither falls back to its number; the second also
    // carries a CR LF through bytes 1 and 2 and back.
    EXPECT_TRUE(byName);
  }
}

}  // namespace
}  // namespace zt
