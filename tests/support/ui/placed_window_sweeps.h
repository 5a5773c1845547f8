#pragma once
// Sweeps windows one after another, each with a sweep of its own made once the window is on the
// screen, and keeps the totals. A sweep of its own per window keeps what one window left behind
// (a dialog it opened, a menu it showed) out of the next one's sweep. Each window is held to its
// floor of the table given.
#include "tests/support/ui/ui_test_support.h"
#include "tests/support/ui/window_sweep.h"

#include <string>
#include <utility>

namespace UiTest {

class CPlacedWindowSweeps {
public:
    explicit CPlacedWindowSweeps(CWindowSweep::Floors floors) : m_Floors(std::move(floors)) {}

    testing::AssertionResult Sweep(wxWindow* window, const std::string& name)
    {
        if (!WaitUntilPlaced(window))
            return testing::AssertionFailure() << name << ": the window was not placed on the screen";
        CWindowSweep sweep(m_Floors);
        testing::AssertionResult result = sweep.Sweep(window, name);
        m_Total.Add(sweep.Counts());
        return result;
    }

    // Ends the modal dialog that shows now with Esc, from inside its loop: fails when Esc does not
    // cancel it (the dialog is ended either way) or when the end falls below the floor of
    // "<name>_esc".
    testing::AssertionResult EndWithEsc(wxDialog& dialog, const std::string& name)
    {
        CWindowSweep sweep(m_Floors);
        testing::AssertionResult result = sweep.EndShownModal(dialog, name, CWindowSweep::EEnd::kEsc);
        m_Total.Add(sweep.Counts());
        return result;
    }

    const CWindowSweep::SCounts& Counts() const { return m_Total; }
    std::string Summary() const { return CWindowSweep::SummaryOf(m_Total); }

private:
    const CWindowSweep::Floors m_Floors;
    CWindowSweep::SCounts m_Total;
};

} // namespace UiTest
