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

TDateTime EncodeDateTime(const TSystemTimeParts& parts);
TSystemTimeParts DecodeDateTime(TDateTime value);

struct ClockHooks {
  std::function<TSystemTimeParts()> now;
  std::function<Int64()> ticks;
  std::function<void(Cardinal)> sleep;
};
// Replaces the hooks that are set in `hooks`; returns the previous hooks.
ClockHooks SetClockHooks(ClockHooks hooks);

}  // namespace platform
