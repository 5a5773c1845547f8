/*
 * Supplies the current time through a replaceable pointer that starts at the system clock and
 * returns to it on null.
 */
#include "foundation/clock.h"

namespace {

class SystemClock final : public IClock {
public:
    std::chrono::system_clock::time_point Now() const override
    {
        return std::chrono::system_clock::now();
    }
};

const SystemClock g_systemClock;
const IClock* g_clock = &g_systemClock;

} // namespace

const IClock& Clock() { return *g_clock; }

void SetClock(const IClock* clock) { g_clock = clock ? clock : &g_systemClock; }
