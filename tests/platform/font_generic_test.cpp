// The generic family of the face a name draws with, from the installed Liberation and DejaVu
// faces the names map to.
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

}  // namespace
}  // namespace platform
