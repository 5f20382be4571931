/*
 * Supplies the current time, a millisecond tick count and sleeping through replaceable hooks, and
 * converts between calendar parts and TDateTime. The public calls copy the current hook under a
 * mutex and run it after the lock is released; Now then encodes the parts it gets. A TDateTime
 * counts days from 1899-12-30 with the time of day as its fraction, and the conversions go through
 * day numbers based on 1970-01-01.
 */
#include "platform/rtl/clock.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <mutex>

#include "platform/rtl/exceptions.h"

namespace platform {

namespace {

constexpr Int64 kMsPerDay = 86400000;
// Days from 1970-01-01 back to 1899-12-30.
constexpr Int64 kUnixEpochDays = 25569;
// 0001-01-01 and 9999-12-31 as day numbers.
constexpr Int64 kMinDay = -693593;
constexpr Int64 kMaxDay = 2958465;

TSystemTimeParts RealNowParts() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  ::localtime_r(&ts.tv_sec, &local);
  TSystemTimeParts parts;
  parts.year = local.tm_year + 1900;
  parts.month = local.tm_mon + 1;
  parts.day = local.tm_mday;
  parts.hour = local.tm_hour;
  parts.minute = local.tm_min;
  parts.second = std::min(local.tm_sec, 59);  // a leap second shows as :59
  parts.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
  // tm_gmtoff is in seconds east of UTC, so 19800 becomes 330 minutes.
  parts.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return parts;
}

// The monotonic clock does not jump when the wall clock is set; only differences between two
// readings mean anything.
Int64 RealTicks() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<Int64>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void RealSleep(Cardinal milliseconds) {
  // tv_nsec must stay below one second, hence the split: 2500 ms is 2 s and 500000000 ns.
  timespec request{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  // A signal ends nanosleep early with the unslept time in here; going on with that keeps the
  // total wait as asked.
  timespec remaining{};
  while (::nanosleep(&request, &remaining) != 0 && errno == EINTR) request = remaining;
}

ClockHooks DefaultHooks() { return ClockHooks{RealNowParts, RealTicks, RealSleep}; }

// The installed hooks; every member is always set. Callers copy a function under the lock
// and call it outside, so a hook may itself replace hooks.
std::mutex hooksMutex;
// Built on first use; callers hold hooksMutex for as long as they use the reference.
ClockHooks& Hooks() {
  static ClockHooks hooks = DefaultHooks();
  return hooks;
}

template <typename Member>
auto CurrentHook(Member member) {
  std::lock_guard<std::mutex> lock(hooksMutex);
  return Hooks().*member;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
Int64 DaysFromCivil(Int64 y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  // Division rounds towards zero, so negative years are shifted first to get the 400-year block
  // below them.
  const Int64 era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<Int64>(doe) - 719468;
}

void CivilFromDays(Int64 z, int& year, int& month, int& day) {
  z += 719468;
  const Int64 era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Taking out the leap days first makes every year 365 days long for the division.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March: 0 to 9 are March to December, 10 and 11 January and February, for which
  // the next line adds the year back.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(static_cast<Int64>(yoe) + era * 400 + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

// An empty member leaves that hook as it is. The returned set is complete, so passing it back
// restores all three.
ClockHooks SetClockHooks(ClockHooks hooks) {
  std::lock_guard<std::mutex> lock(hooksMutex);
  ClockHooks previous = Hooks();
  if (hooks.now) Hooks().now = std::move(hooks.now);
  if (hooks.ticks) Hooks().ticks = std::move(hooks.ticks);
  if (hooks.sleep) Hooks().sleep = std::move(hooks.sleep);
  return previous;
}

void ResetClockHooks() {
  std::lock_guard<std::mutex> lock(hooksMutex);
  Hooks() = DefaultHooks();
}

TSystemTimeParts NowParts() { return CurrentHook(&ClockHooks::now)(); }

TDateTime Now() { return EncodeDateTime(NowParts()); }

Int64 GetTickCount64() { return CurrentHook(&ClockHooks::ticks)(); }

void Sleep(Cardinal milliseconds) { CurrentHook(&ClockHooks::sleep)(milliseconds); }

TDateTime EncodeDateTime(const TSystemTimeParts& parts) {
  // The month is tested before DaysInMonth runs, because that function indexes its table with it.
  if (parts.year < 1 || parts.year > 9999 || parts.month < 1 || parts.month > 12 || parts.day < 1 ||
      parts.day > DaysInMonth(parts.year, parts.month)) {
    throw EConvertError("Invalid argument to date encode");
  }
  if (parts.hour < 0 || parts.hour > 23 || parts.minute < 0 || parts.minute > 59 || parts.second < 0 ||
      parts.second > 59 || parts.millisecond < 0 || parts.millisecond > 999) {
    throw EConvertError("Invalid argument to time encode");
  }
  Int64 days = DaysFromCivil(parts.year, static_cast<unsigned>(parts.month), static_cast<unsigned>(parts.day)) +
               kUnixEpochDays;
  Int64 ms = ((static_cast<Int64>(parts.hour) * 60 + parts.minute) * 60 + parts.second) * 1000 + parts.millisecond;
  double time = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
  // Before day 0 the time is subtracted, as the fraction is a magnitude: 1899-12-29 06:00 is day
  // -1 and gives -1.25. The UTC offset plays no part.
  return days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

TSystemTimeParts DecodeDateTime(TDateTime value) {
  // Whole milliseconds, rounded half away from zero; the day is the integer part (towards
  // zero) and the time of day the magnitude of the rest.
  double scaled = value * static_cast<double>(kMsPerDay);
  // Tested before rounding, since llround has no defined result for NaN or values too large. This
  // bound is symmetric and coarse; the exact day range is checked below.
  if (!std::isfinite(scaled) || std::fabs(scaled) > static_cast<double>((kMaxDay + 1) * kMsPerDay)) {
    throw EConvertError("Invalid argument to date decode");
  }
  Int64 total = static_cast<Int64>(std::llround(scaled));
  Int64 days = total / kMsPerDay;
  // For -1.25 the total is -108000000, giving day -1 and 21600000 ms, which is 06:00. Both 0.25
  // and -0.25 decode to 1899-12-30 06:00.
  Int64 ms = (total < 0 ? -total : total) % kMsPerDay;
  if (days < kMinDay || days > kMaxDay) throw EConvertError("Invalid argument to date decode");

  TSystemTimeParts parts;
  CivilFromDays(days - kUnixEpochDays, parts.year, parts.month, parts.day);
  parts.millisecond = static_cast<int>(ms % 1000);
  parts.second = static_cast<int>(ms / 1000 % 60);
  parts.minute = static_cast<int>(ms / 60000 % 60);
  parts.hour = static_cast<int>(ms / 3600000);
  return parts;
}

}  // namespace platform
