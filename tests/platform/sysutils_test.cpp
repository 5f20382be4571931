#include "platform/rtl/sysutils.h"

#include <bit>
#include <charconv>
#include <clocale>
#include <cfenv>
#include <cmath>
#include <random>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"

namespace platform {
namespace {

TEST(MulDiv, RoundsHalfAwayFromZeroAndReportsErrors) {
  struct Case { Integer a, b, c, expected; };
  const Case cases[] = {
      {10, 3, 4, 8},          // 7.5 -> 8
      {-10, 3, 4, -8},        // -7.5 -> -8
      {10, -3, 4, -8},
      {7, 1, 2, 4},           // 3.5 -> 4
      {5, 1, 2, 3},           // 2.5 -> 3, not banker's
      {12, 96, 72, 16},       // font height of 12 pt at 96 ppi
      {0, 5, 3, 0},
      {1, 1, 0, -1},          // zero divisor
      {std::numeric_limits<Integer>::max(), 2, 1, -1},  // overflow
      {std::numeric_limits<Integer>::max(), std::numeric_limits<Integer>::max(), std::numeric_limits<Integer>::max(),
       std::numeric_limits<Integer>::max()},           // 64-bit intermediate
      {std::numeric_limits<Integer>::min(), 1, 1, std::numeric_limits<Integer>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Round, HalvesGoToTheEvenInteger) {
  EXPECT_EQ(Round(0.5L), 0);
  EXPECT_EQ(Round(1.5L), 2);
  EXPECT_EQ(Round(2.5L), 2);
  EXPECT_EQ(Round(-2.5L), -2);
  EXPECT_EQ(Round(-3.5L), -4);
  EXPECT_EQ(Round(2.5000001L), 3);
  EXPECT_EQ(Round(1e30L), std::numeric_limits<Int64>::max());
}

TEST(NumberText, GeneralFormatMatchesTheFrameworkAndIgnoresTheLocale) {
  // A locale with a comma decimal separator must not change anything.
  const char* old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  struct Case { Extended value; const char* expected; };
  const Case cases[] = {
      {0, "0"},
      {1.5L, "1.5"},
      {-0.25L, "-0.25"},
      {0.1, "0.1"},                 // double rounding noise removed at 15 digits
      {1.0 / 3.0, "0.333333333333333"},
      {0.0001L, "0.0001"},
      {0.00001L, "1E-5"},
      {0.000015L, "1.5E-5"},
      {1e14L, "100000000000000"},
      {1e15L, "1E15"},
      {123456789012345.0L, "123456789012345"},
      {1234567890123456.0L, "1.23456789012346E15"},
      {1e20L, "1E20"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStrGeneral(c.value), c.expected);
  EXPECT_EQ(FloatToStrFixed(1.005, 2), "1.00");  // the double 1.005 lies below the half
  EXPECT_EQ(FloatToStrFixed(2.5L, 0), "2");
  EXPECT_EQ(FloatToStrFixed(-0.001L, 2), "0.00");
  if (old) std::setlocale(LC_NUMERIC, "C");
}

TEST(NumberText, FixedFormatRoundsTheExactBinaryValue) {
  struct Case { double value; int decimals; const char* expected; };
  const Case cases[] = {
      {0.0, 4, "0.0000"},
      {-0.0, 4, "0.0000"},            // no sign on zero
      {-0.00004, 4, "0.0000"},        // rounds to zero: no sign
      {-0.00005, 4, "-0.0001"},       // the double lies above the half
      {0.125, 2, "0.12"},             // exact tie: to even
      {0.375, 2, "0.38"},
      {-0.125, 2, "-0.12"},
      {2.5, 0, "2"},
      {3.5, 0, "4"},
      {-2.5, 0, "-2"},
      {0.5, 0, "0"},
      {1.005, 2, "1.00"},             // 1.00499999999999989...
      {595.2756, 4, "595.2756"},
      {-12.34566, 4, "-12.3457"},
      {-12.34565, 4, "-12.3456"},     // the double lies below the half
      {99999.99996, 4, "100000.0000"},  // carry into a new integer digit
      {1e-300, 4, "0.0000"},
      {4.9e-324, 18, "0.000000000000000000"},  // smallest subnormal
      {123456789.123456789, 18, nullptr},
      {9007199254740993.0, 4, "9007199254740992.0000"},
      {9.2233720368547e18, 4, nullptr},  // just below 2^63
      {1e20, 2, "100000000000000000000.00"},                  // beyond 2^63: the general path
      {7.0, 0, "7"},
      {0.1, 18, "0.100000000000000006"},
  };
  for (const Case& c : cases) {
    // The reference: the standard library's fixed conversion of the same double.
    char buf[512];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, c.value, std::chars_format::fixed, c.decimals);
    ASSERT_EQ(ec, std::errc());
    std::string reference(buf, end);
    if (reference[0] == '-' && reference.find_first_not_of("0.", 1) == std::string::npos) reference.erase(0, 1);
    EXPECT_EQ(FloatToStrFixed(c.value, c.decimals), reference) << c.value << " " << c.decimals;
    if (c.expected) {
      EXPECT_EQ(FloatToStrFixed(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
    }
  }
  // Long doubles that no double holds keep their extra precision.
  EXPECT_EQ(FloatToStrFixed(1.0L + 0x1p-60L, 18), "1.000000000000000001");
  // A sweep of doubles of every magnitude the engines write, at every count of decimals.
  std::mt19937_64 random(12345);
  for (int i = 0; i < 20000; ++i) {
    const int decimals = i % 19;
    const double value = std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 100)) *
                         ((random() & 1) != 0 ? -1 : 1);
    char buf[512];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string reference(buf, end);
    if (reference[0] == '-' && reference.find_first_not_of("0.", 1) == std::string::npos) reference.erase(0, 1);
    ASSERT_EQ(FloatToStrFixed(value, decimals), reference) << value << " " << decimals;
  }
}

// Round before its fast path for doubles: the long double nearbyint and its limits.
Int64 LongDoubleRound(Extended value) {
  if (!std::isfinite(value)) return 0;
  const Extended r = std::nearbyint(value);
  if (r >= 9.2233720368547758e18L) return std::numeric_limits<Int64>::max();
  if (r <= -9.2233720368547758e18L) return std::numeric_limits<Int64>::min();
  return static_cast<Int64>(r);
}

// Values of every kind Round and the fixed formats meet: halves and their neighbours, integers,
// both signs, zeros, subnormals, the 2^52 and 2^63 edges, large values, infinities and NaN.
std::vector<double> NumberTable() {
  std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994,
                                1e-310, -1e-310, 4.9e-324, 0x1p52, -0x1p52, 0x1p52 - 0.5, -(0x1p52 - 0.5),
                                0x1p52 - 1.5, 0x1p52 + 1, 0x1p53, 0x1p53 + 2, 0x1p62, 0x1p63, -0x1p63, 0x1p63 - 1024,
                                -(0x1p63 - 1024), 0x1p64, -0x1p64, 1e18, -1e18, 1e300, -1e300,
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
  for (int n = -2000; n <= 2000; ++n) {
    const double half = n + 0.5;
    values.insert(values.end(), {half, std::nextafter(half, -1e9), std::nextafter(half, 1e9), n / 4.0, n / 3.0,
                                 n * 0.0001, n * 0.00005, n * 1.000001});
  }
  std::mt19937_64 random(271828);
  for (int i = 0; i < 40000; ++i) {
    const double value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 140) - 100);
    values.push_back((random() & 1) != 0 ? -value : value);
    values.push_back(std::bit_cast<double>(random()));  // any bits: NaNs, subnormals, huge values
  }
  return values;
}

TEST(Round, DoublesRoundAsTheLongDoublePathDid) {
  const std::vector<double> values = NumberTable();
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (const double value : values) {
      const Int64 expected = LongDoubleRound(value);
      const Int64 got = Round(value);
      if (got != expected) {
        std::fesetround(FE_TONEAREST);
        FAIL() << "mode " << mode << " value " << value << ": " << got << " against " << expected;
      }
    }
    std::fesetround(FE_TONEAREST);
  }
  // Long doubles that no double holds keep the long double path.
  for (const Extended value : {2.5L + 0x1p-20L, 0x1p60L + 0.5L, 0x1p61L + 1.5L, -0x1p60L - 0.5L, 1e30L, -1e30L,
                               0.5L + 0x1p-62L, -(0.5L + 0x1p-62L)})
    EXPECT_EQ(Round(value), LongDoubleRound(value)) << static_cast<double>(value);
}

TEST(NumberText, FixedDoubleCharsWritesFloatToStrFixedsText) {
  for (const double value : NumberTable())
    for (const int decimals : {-1, 0, 1, 2, 4, 6, 18, 19}) {
      char buf[kFixedDoubleChars];
      const char* end = FixedDoubleChars(value, decimals, buf);
      if (!std::isfinite(value) || std::fabs(value) >= 0x1p63) {
        ASSERT_EQ(end, nullptr) << value;
        continue;
      }
      ASSERT_NE(end, nullptr) << value;
      ASSERT_EQ(std::string(buf, static_cast<std::size_t>(end - buf)), FloatToStrFixed(value, decimals)) << value << " " << decimals;
    }
}

TEST(NumberText, ParsingAcceptsOnlyNumbers) {
  EXPECT_EQ(TryStrToFloat(" 1.25 ").value(), 1.25L);
  EXPECT_EQ(TryStrToFloat("-2E3").value(), -2000.0L);
  EXPECT_EQ(TryStrToFloat(".5").value(), 0.5L);
  for (const char* bad : {"", "1,5", "abc", "1.5x", "inf", "nan", "--1", "+"}) EXPECT_FALSE(TryStrToFloat(bad)) << bad;
  try {
    StrToFloat("1,5");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'1,5' is not a valid floating point value");
  }
  EXPECT_EQ(StrToInt("$FF"), 255);
  EXPECT_EQ(StrToInt("0x10"), 16);
  EXPECT_EQ(StrToInt(" -12 "), -12);
  EXPECT_EQ(StrToInt("-2147483648"), std::numeric_limits<Integer>::min());
  EXPECT_EQ(StrToIntDef("2147483648", 7), 7);  // out of range
  EXPECT_EQ(StrToIntDef("12a", 7), 7);
  EXPECT_THROW(StrToInt("x"), EConvertError);
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
}

TEST(CaseMapping, KeepsLengthsAndComparesAscii) {
  EXPECT_EQ(UpperCaseW(u"stra\u00DFe \u00E9"), u"STRA\u00DFE \u00C9");  // sharp s has no one-to-one upper case
  EXPECT_EQ(LowerCaseW(u"\u0130X"), u"ix");  // dotted capital I maps to i (simple mapping)
  EXPECT_EQ(CompareText("abc", "ABD") < 0, true);
  EXPECT_TRUE(SameText("Arial", "ARIAL"));
  EXPECT_FALSE(SameText("Arial", "Arial "));
}

}  // namespace
}  // namespace platform
