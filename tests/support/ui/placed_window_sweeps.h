#pragma once
// Sweeps windows one after another, each with a sweep of its own made once the window is on the
// screen, and keeps the totals. A sweep of its own per window keeps what one window left behind
// (a dialog it opened, a menu it showed) out of the next one's sweep.
#include "tests/support/ui/ui_test_support.h"
#include "tests/support/ui/window_sweep.h"

#include <string>

namespace UiTest {

class CPlacedWindowSweeps {
public:
    testing::AssertionResult Sweep(wxWindow* window, const std::string& name)
    {
        if (!WaitUntilPlaced(window))
            return testing::AssertionFailure() << name << ": the window was not placed on the screen";
        CWindowSweep sweep;
        testing::AssertionResult result = sweep.Sweep(window, name);
        m_Total.Add(sweep.Counts());
        return result;
    }

    const CWindowSweep::SCounts& Counts() const { return m_Total; }
    std::string Summary() const { return CWindowSweep::SummaryOf(m_Total); }

private:
    CWindowSweep::SCounts m_Total;
};

} // namespace UiTest
