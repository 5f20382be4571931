/*
 * Checks a printf-like formatter whose arguments carry their own types, so each directive is
 * matched against the argument it takes. Good formats are compared with their exact output. Faulty
 * ones go through TryFormat, which reports failure as a false result, and one through Format,
 * which throws EConvertError.
 */
#include "platform/rtl/format.h"

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"

namespace platform {
namespace {

TEST(Format, Directives) {
  EXPECT_EQ(Format("ztts%d", {12}), "ztts12");
  EXPECT_EQ(Format("%s=%d%%", {"a", -3}), "a=-3%");
  EXPECT_EQ(Format("%5d|%-5d|%.3d", {42, 42, 7}), "   42|42   |007");
  EXPECT_EQ(Format("%x %X %.4x", {255, 255, 10}), "FF FF 000A");
  EXPECT_EQ(Format("%x", {-1}), "FFFFFFFF");
  EXPECT_EQ(Format("%.2f|%f|%g", {1.5, 2.0, 0.1}), "1.50|2.00|0.1");
  EXPECT_EQ(Format("%e", {1.5}), "1.50000000000000E+000");
  EXPECT_EQ(Format("%n", {1234567.891}), "1,234,567.89");
  EXPECT_EQ(Format("%.2s|%c|%c", {"abcdef", 65, "z"}), "ab|A|z");
  // An explicit index also moves the running position: after %0:s the plain %s takes argument 1,
  // "b".
  EXPECT_EQ(Format("%1:s %0:s %s", {"a", "b"}), "b a b");
  EXPECT_EQ(Format("%*d", {4, 7}), "   7");
  EXPECT_EQ(Format("%u", {-1}), "4294967295");
}

TEST(Format, BadFormatsAreErrorsNeverUndefinedBehaviour) {
  const char* bad[] = {"%", "%s", "%q", "%d %d", "%5", "%2:d", "%*d", "%99999d", "%.99999f"};
  // The single argument 1 makes "%*d" fail: the star uses it as the width and nothing is left to
  // convert.
  for (const char* f : bad) EXPECT_FALSE(TryFormat(f, {1})) << f;
  EXPECT_FALSE(TryFormat("%d", {"text"}));
  EXPECT_FALSE(TryFormat("%s", {3}));
  EXPECT_FALSE(TryFormat("%f", {3}));
  try {
    Format("%d", {"x"});
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Format '%d' invalid or incompatible with argument");
  }
  // Document text with percent signs passes through a "%s" untouched.
  EXPECT_EQ(Format("%s", {"100% %d %s"}), "100% %d %s");
}

}  // namespace
}  // namespace platform
