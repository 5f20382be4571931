// Time and waiting, replaceable so that tests and outputs are reproducible.
#pragma once

#include <functional>

#include "platform/rtl/types.h"

namespace platform {

// Days since 1899-12-30 00:00 local time, the fraction being the time of day.
using TDateTime = double;

struct TSystemTimeParts {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  int utcOffsetMinutes = 0;  // local time minus UTC
};

// The current local time. Tests install a fixed clock.
TSystemTimeParts NowParts();
TDateTime Now();
// Milliseconds of a monotonic clock (for timers and timeouts).
Int64 GetTickCount64();
// Waits `milliseconds`; tests install a waiter that only records.
void Sleep(Cardinal milliseconds);

// Exact to the millisecond for the years 1 to 9999. A date before 1899-12-30 is negative with
// the time of day as the magnitude of its fraction: -1.25 is 1899-12-29 06:00.
// Encoding ignores utcOffsetMinutes; out-of-range parts raise EConvertError
// "Invalid argument to date encode" / "Invalid argument to time encode".
TDateTime EncodeDateTime(const TSystemTimeParts& parts);
// Rounds to the millisecond; utcOffsetMinutes is 0. A value outside the years 1 to 9999
// (or not a number) raises EConvertError "Invalid argument to date decode".
TSystemTimeParts DecodeDateTime(TDateTime value);

struct ClockHooks {
  std::function<TSystemTimeParts()> now;
  std::function<Int64()> ticks;
  std::function<void(Cardinal)> sleep;
};
// Replaces the hooks that are set in `hooks`; returns the previous hooks, every member set
// (the real clock's functions where no hook was installed), so passing them back restores
// exactly the earlier state. Safe to call while other threads read the clock.
ClockHooks SetClockHooks(ClockHooks hooks);
// Goes back to the real clock, tick counter and sleep.
void ResetClockHooks();

}  // namespace platform
