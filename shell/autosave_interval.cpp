/*
 * Converts minutes to timer milliseconds, giving 0 for zero or negative input.
 */
#include "shell/autosave_interval.h"

#include <climits>

int AutosaveTimerMilliseconds(int minutes)
{
    constexpr int kPerMinute = 60000;
    if (minutes <= 0)
        return 0;
    // Tested before multiplying, which would overflow: above 35791 minutes the result stays at
    // 2147460000.
    if (minutes > INT_MAX / kPerMinute)
        return INT_MAX / kPerMinute * kPerMinute;
    return minutes * kPerMinute;
}
