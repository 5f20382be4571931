/*
 * Checks the conversion between calendar parts and day-number doubles, the replaceable clock
 * functions, and the seeded random generator. The date tests encode parts and decode the result,
 * comparing field by field down to the millisecond. The clock tests install functions into state
 * shared by the whole process, so their fixture resets it after each test. The random tests also
 * share one generator and call RandSeed before drawing, which makes their results repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/random.h"

namespace platform {
namespace {

// The UTC offset is not a parameter and keeps the default of the struct. A test that needs one
// sets it on the result.
TSystemTimeParts Parts(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  TSystemTimeParts p;
  p.year = y;
  p.month = mo;
  p.day = d;
  p.hour = h;
  p.minute = mi;
  p.second = s;
  p.millisecond = ms;
  return p;
}

// Leaves out utcOffsetMinutes, which a day number cannot carry: two values that differ only in
// their offset count as the same moment.
bool SameMoment(const TSystemTimeParts& a, const TSystemTimeParts& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second && a.millisecond == b.millisecond;
}

std::string Show(const TSystemTimeParts& p) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day, p.hour, p.minute,
                p.second, p.millisecond);
  return text;
}

// ---------------------------------------------------------------------------------------------
// Dates

TEST(DateTimeTest, KnownValues) {
  // Each pair is checked in both directions, so value must be the exact double and parts must be
  // whole milliseconds.
  struct Case {
    TSystemTimeParts parts;
    double value;
  };
  // Day 0 is 30 December 1899. Before it, the whole part counts days back while the fraction still
  // counts forward from midnight: 29 December at 06:00 is day -1 with 0.25 of a day gone, written
  // -1.25, not -0.75. The value 61 for 1 March 1900 shows that February 1900 had 28 days.
  const Case cases[] = {
      {Parts(1899, 12, 30), 0.0},
      {Parts(1899, 12, 30, 6), 0.25},
      {Parts(1899, 12, 29, 6), -1.25},  // the fraction counts forward in the day
      {Parts(1899, 12, 29), -1.0},
      {Parts(1899, 12, 28, 18), -2.75},
      {Parts(1800, 1, 1, 12), -36522.5},
      {Parts(1900, 3, 1), 61.0},
      {Parts(1600, 2, 29), -109512.0},
      {Parts(2000, 1, 1, 18), 36526.75},
      {Parts(1, 1, 1), -693593.0},
      {Parts(9999, 12, 31), 2958465.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeDateTime(c.parts), c.value) << Show(c.parts);
    TSystemTimeParts decoded = DecodeDateTime(c.value);
    EXPECT_TRUE(SameMoment(decoded, c.parts)) << c.value << " -> " << Show(decoded);
  }
}

TEST(DateTimeTest, RoundTripsEveryMillisecondPattern) {
  // Both ends of the day and both sides of noon are here, with one millisecond and 999 among them,
  // where a rounding slip would carry into the next second or day.
  const int times[][4] = {{0, 0, 0, 0},     {0, 0, 0, 1},      {0, 0, 0, 999},  {11, 59, 59, 999},
                          {12, 0, 0, 0},    {23, 59, 59, 999}, {6, 30, 15, 500}, {17, 3, 7, 123}};
  int checked = 0;
  for (int year : {1, 4, 100, 1600, 1752, 1899, 1900, 1970, 2000, 2024, 2100, 9999}) {
    for (int month = 1; month <= 12; ++month) {
      for (int day : {1, 15, 28}) {
        for (const auto& t : times) {
          TSystemTimeParts p = Parts(year, month, day, t[0], t[1], t[2], t[3]);
          TSystemTimeParts back = DecodeDateTime(EncodeDateTime(p));
          ASSERT_TRUE(SameMoment(back, p)) << Show(p) << " -> " << Show(back);
          ++checked;
        }
      }
    }
  }
  // Guards against a loop that silently runs too little: 12 years, 12 months, 3 days and 8 times
  // make 3456 checks.
  EXPECT_EQ(checked, 12 * 12 * 3 * 8);
  // Day numbers are consecutive across month, year and epoch boundaries.
  for (int days = -800; days <= 800; ++days) {
    // Whole numbers from -800 to 800 cover the change of sign at day 0, where the rule for the
    // fraction changes.
    TSystemTimeParts p = DecodeDateTime(days);
    ASSERT_EQ(EncodeDateTime(p), static_cast<double>(days)) << Show(p);
  }
}

TEST(DateTimeTest, DecodeRoundsToTheMillisecond) {
  // The value lies about 9 microseconds short of midnight, so it rounds up and the carry has to
  // reach the date.
  EXPECT_TRUE(SameMoment(DecodeDateTime(0.9999999999), Parts(1899, 12, 31)));
  EXPECT_TRUE(SameMoment(DecodeDateTime(1.0 + 0.4 / 86400000.0), Parts(1899, 12, 31)));
  EXPECT_TRUE(SameMoment(DecodeDateTime(1.0 + 0.6 / 86400000.0), Parts(1899, 12, 31, 0, 0, 0, 1)));
  // For a negative value the 1.6 milliseconds are added to the start of day -1, giving 2
  // milliseconds after midnight on 29 December, not a time on the day before.
  EXPECT_TRUE(SameMoment(DecodeDateTime(-1.0 - 1.6 / 86400000.0), Parts(1899, 12, 29, 0, 0, 0, 2)));
}

TEST(DateTimeTest, InvalidInputsRaise) {
  for (const TSystemTimeParts& p : {Parts(0, 1, 1), Parts(10000, 1, 1), Parts(2000, 13, 1), Parts(2000, 0, 1),
                                     Parts(1900, 2, 29), Parts(2023, 4, 31), Parts(2000, 1, 0)}) {
    try {
      // The next line is reached only if nothing was thrown, so a missing exception fails the test
      // and names the parts.
      EncodeDateTime(p);
      ADD_FAILURE() << Show(p);
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), "Invalid argument to date encode");
    }
  }
  // The dates here are all valid, so the error must come from the time and carry its own message.
  // An hour of 24 is refused, not carried into the next day.
  for (const TSystemTimeParts& p : {Parts(2000, 1, 1, 24), Parts(2000, 1, 1, 0, 60), Parts(2000, 1, 1, 0, 0, 60),
                                     Parts(2000, 1, 1, 0, 0, 0, 1000), Parts(2000, 1, 1, -1)}) {
    try {
      EncodeDateTime(p);
      ADD_FAILURE() << Show(p);
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), "Invalid argument to time encode");
    }
  }
  EXPECT_NO_THROW(EncodeDateTime(Parts(2000, 2, 29)));
  // The last two values are one day beyond each end of the range: 2958465 is 31 December 9999 and
  // -693593 is 1 January of year 1.
  for (double v : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -1e18, 2958466.0, -693594.0}) {
    EXPECT_THROW(DecodeDateTime(v), EConvertError) << v;
  }
}

// ---------------------------------------------------------------------------------------------
// Clock hooks

class ClockHooksTest : public ::testing::Test {
 protected:
  // Runs even when an assertion ends a test early. Without it, a hook that captured a local of the
  // test by reference could be called by the next test after that local is gone.
  void TearDown() override { ResetClockHooks(); }
};

TEST_F(ClockHooksTest, InstalledHooksAnswerAndPreviousHooksRestore) {
  TSystemTimeParts fixed = Parts(2001, 2, 3, 4, 5, 6, 7);
  fixed.utcOffsetMinutes = 90;
  std::vector<Cardinal> waits;
  // The functions that were in force come back as the result, and the test keeps them to restore
  // later. A null member, here the tick counter, leaves that function as it was.
  ClockHooks previous = SetClockHooks({[&] { return fixed; }, nullptr, [&](Cardinal ms) { waits.push_back(ms); }});

  EXPECT_TRUE(SameMoment(NowParts(), fixed));
  EXPECT_EQ(NowParts().utcOffsetMinutes, 90);
  EXPECT_EQ(Now(), EncodeDateTime(fixed));
  Sleep(250);
  Sleep(0);
  EXPECT_EQ(waits, (std::vector<Cardinal>{250, 0}));

  // Only the members that are set are replaced.
  ClockHooks second = SetClockHooks({nullptr, [] { return Int64{42}; }, nullptr});
  EXPECT_EQ(GetTickCount64(), 42);
  EXPECT_TRUE(SameMoment(NowParts(), fixed));
  // The returned set is complete although the call replaced only one member. This matters because
  // a null member would restore nothing.
  ASSERT_TRUE(second.now && second.ticks && second.sleep);

  SetClockHooks(previous);  // back to the real clock in every member
  EXPECT_GE(NowParts().year, 2024);
  EXPECT_NE(GetTickCount64(), 42);
  Sleep(1);
  // Still the two waits from before, so the last Sleep went to the real function and not to the
  // hook.
  EXPECT_EQ(waits.size(), 2u);
}

TEST_F(ClockHooksTest, RealClockIsPlausible) {
  TSystemTimeParts now = NowParts();
  EXPECT_GE(now.year, 2024);
  EXPECT_NO_THROW(EncodeDateTime(now));
  EXPECT_LE(std::abs(now.utcOffsetMinutes), 14 * 60);
  const double a = Now();
  Int64 t1 = GetTickCount64();
  Sleep(20);
  Int64 t2 = GetTickCount64();
  // One millisecond less than the sleep is allowed, since two readings in whole milliseconds can
  // differ by less than the time that passed.
  EXPECT_GE(t2 - t1, 19);
  EXPECT_GE(Now(), a);
}

TEST_F(ClockHooksTest, HooksCanBeReplacedWhileOtherThreadsReadTheClock) {
  const TSystemTimeParts first = Parts(2001, 1, 1);
  const TSystemTimeParts second = Parts(2002, 2, 2);
  // Installed before the threads start, so no reader can see the year of the real clock and count
  // it as bad.
  SetClockHooks({[first] { return first; }, nullptr, nullptr});
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i) {
    readers.emplace_back([&] {
      while (!stop) {
        int year = NowParts().year;
        // Only the two installed years are valid, whichever hook a reader catches. The threads
        // just count, and the main thread checks the count after joining them.
        if (year != 2001 && year != 2002) ++bad;
      }
    });
  }
  for (int i = 0; i < 2000; ++i) {
    if (i % 2) {
      SetClockHooks({[first] { return first; }, nullptr, nullptr});
    } else {
      SetClockHooks({[second] { return second; }, nullptr, nullptr});
    }
  }
  stop = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(bad, 0);
}

// ---------------------------------------------------------------------------------------------
// Random numbers

TEST(RandomTest, SeedsGiveFixedSequences) {
  // xoshiro256** seeded through SplitMix64; the top 32 bits of each output.
  RandSeed(0);
  for (std::uint32_t expected : {0x99ec5f36u, 0xbf6e1f78u, 0x1a5f849du, 0x6aa594f1u, 0xbba5ad4au}) {
    EXPECT_EQ(RandomUInt32(), expected);
  }
  RandSeed(42);
  for (std::uint32_t expected : {0x15780b2eu, 0x6104d986u, 0xae175332u, 0xecb8ad47u, 0xfde6dc7fu}) {
    EXPECT_EQ(RandomUInt32(), expected);
  }
  RandSeed(7);
  // The same seed links these to the floats below: 0.70057 of 1000 is 700 and 0.27875 of 1000 is
  // 278. Changing how either function draws would break sequences that depend on a seed.
  for (Integer expected : {700, 278, 839, 981, 990, 872}) EXPECT_EQ(Random(1000), expected);
  RandSeed(7);
  EXPECT_EQ(RandomFloat(), 0.7005764821796896);
  EXPECT_EQ(RandomFloat(), 0.2787512294737843);
}

TEST(RandomTest, SameSeedSameMixedSequence) {
  // Mixes the three kinds of draw with a changing range, so the comparison also covers how they
  // share one state. Doubles hold each 32-bit value exactly, so equality is exact.
  auto draw = [] {
    std::vector<double> values;
    for (int i = 0; i < 100; ++i) {
      values.push_back(Random(i + 1));
      values.push_back(RandomFloat());
      values.push_back(RandomUInt32());
    }
    return values;
  };
  RandSeed(123456789);
  auto a = draw();
  RandSeed(123456789);
  auto b = draw();
  RandSeed(123456790);
  auto c = draw();
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(RandomTest, ValuesStayInRange) {
  RandSeed(5);
  // A range of zero or below gives 0 and raises nothing. The smallest integer is written as a
  // subtraction because its positive counterpart does not fit the type.
  for (Integer range : {0, -1, -2147483647 - 1}) EXPECT_EQ(Random(range), 0) << range;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random(1), 0);
  std::vector<int> counts(10);
  for (int i = 0; i < 20000; ++i) {
    Integer v = Random(10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    ++counts[static_cast<std::size_t>(v)];
  }
  for (int count : counts) {
    // The limits are 10 percent around the mean, more than four standard deviations (about 42).
    // With the fixed seed the counts are the same on each run.
    EXPECT_GT(count, 1800);  // expected 2000 each
    EXPECT_LT(count, 2200);
  }
  Integer top = 0;
  for (int i = 0; i < 1000; ++i) {
    Integer v = Random(2147483647);
    ASSERT_GE(v, 0);
    top = std::max(top, v);
  }
  // With the largest range, about 7 percent of draws should pass this mark, so a generator that
  // lost its high bits would fail.
  EXPECT_GT(top, 2000000000);
  for (int i = 0; i < 10000; ++i) {
    double f = RandomFloat();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
  }
}

}  // namespace
}  // namespace platform
