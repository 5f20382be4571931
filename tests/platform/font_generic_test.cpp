// The installed family and the generic family of the face a name draws with, from the installed
// Liberation and DejaVu faces the names map to.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/font_generic.h"

namespace platform {
namespace {

TEST(GenericFontFamily, FollowsTheFaceTheNameDrawsWith) {
  const struct {
    std::u16string name;
    std::string generic;
  } cases[] = {
      {u"Times New Roman", "serif"},   {u"Georgia", "serif"},        {u"Liberation Serif", "serif"},
      {u"Courier New", "monospace"},   {u"DejaVu Sans Mono", "monospace"}, {u"Arial", "sans-serif"},
      {u"Tahoma", "sans-serif"},       {u"No Such Face", "sans-serif"},  // drawn with the default face
      {u"", "sans-serif"},
  };
  for (const auto& c : cases) EXPECT_EQ(GenericFontFamily(c.name), c.generic) << std::string(c.name.begin(), c.name.end());
}

// A name that is not installed itself names the family that stands in for it; an installed name
// (in any case) names none.
TEST(InstalledFontFamily, NamesTheFaceThatStandsIn) {
  const struct {
    std::u16string name;
    std::u16string installed;
  } cases[] = {
      {u"Arial", u"Liberation Sans"},  {u"Times New Roman", u"Liberation Serif"}, {u"Courier New", u"Liberation Mono"},
      {u"Georgia", u"DejaVu Serif"},   {u"Liberation Serif", u""},                {u"dejavu sans", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(InstalledFontFamily(c.name), c.installed) << std::string(c.name.begin(), c.name.end());
  // A name nothing maps to draws with the default face.
  EXPECT_FALSE(InstalledFontFamily(u"No Such Face").empty());
}

}  // namespace
}  // namespace platform
