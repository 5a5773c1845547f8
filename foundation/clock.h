#pragma once
// The one clock of the program; tests set a fixed one.
#include "foundation/scoped_service.h"

#include <chrono>

class IClock {
public:
    virtual ~IClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

// The clock in force; never null.
const IClock& Clock();
// Installs a clock (nullptr restores the system clock). The caller keeps ownership.
void SetClock(const IClock* clock);

template <>
struct ServiceSeam<const IClock> {
    static const IClock* Installed() { return &Clock(); }
    static void Install(const IClock* service) { SetClock(service); }
};

// A clock standing at a set time, for tests and reproducible runs.
class CFixedClock final : public IClock {
public:
    explicit CFixedClock(std::chrono::system_clock::time_point t) : m_time(t) {}
    std::chrono::system_clock::time_point Now() const override { return m_time; }
    void Set(std::chrono::system_clock::time_point t) { m_time = t; }
    void Advance(std::chrono::system_clock::duration d) { m_time += d; }

private:
    std::chrono::system_clock::time_point m_time;
};
