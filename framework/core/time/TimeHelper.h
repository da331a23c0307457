#pragma once
// Tick texts and day comparisons. A stored tick count is a local date-time's ticks written as
// decimal text. Day checks compare whole local calendar dates, so they hold across month and
// year ends and across a change of the device's time zone.
#include <cstdint>
#include <string_view>

#include "engine/time/DateTime.h"

namespace vantor::TimeHelper {

// The smallest date-time for an empty text; otherwise the parsed tick count (unspecified
// kind). Throws std::invalid_argument for a text that is no decimal integer.
engine::DateTime TicksToDateTime(std::string_view target);
// 2147483647 for an empty text; otherwise whole seconds from the stored local tick count to
// local now, truncated. Throws std::invalid_argument like TicksToDateTime.
int64_t PassSecond(std::string_view target);
// From local now to target (negative when it has passed), and from target to local now.
engine::TimeSpan GetSurplusTime(const engine::DateTime& target);
engine::TimeSpan GetPastTime(const engine::DateTime& target);
// Whether target lies on today's, respectively yesterday's, local calendar date.
bool IsToday(const engine::DateTime& target);
bool IsYesterday(const engine::DateTime& target);

}  // namespace vantor::TimeHelper
