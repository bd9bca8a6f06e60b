// Internal to the calendar library: the month-days a movable date can take
// once shifted by a number of days, in leap years and common years alike.
#pragma once

#include "calendar.h"

namespace datumwerk {

MonthDaySpan ShiftedSpan(MonthDaySpan span, int days);

}  // namespace datumwerk
