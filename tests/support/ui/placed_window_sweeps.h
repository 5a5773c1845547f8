#pragma once
// Sweeps windows one after another, each with a sweep of its own made once the window is on the
// screen. A sweep closes every dialog whose showing it sees before it is asked to sweep that
// dialog, and a modal dialog swept from inside its own loop has shown by then: a sweep made
// before the dialog would close the dialog it is sweeping. File and folder choosers that a key
// opens are closed as well.
#include "tests/support/ui/native_chooser_closer.h"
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
        const CWindowSweep::SCounts& counts = sweep.Counts();
        m_Total.windows += counts.windows;
        m_Total.menus += counts.menus;
        m_Total.rightClicks += counts.rightClicks;
        m_Total.keys += counts.keys;
        m_Total.textBoxes += counts.textBoxes;
        m_Total.dialogsClosed += counts.dialogsClosed;
        return result;
    }

    const CWindowSweep::SCounts& Counts() const { return m_Total; }

    std::string Summary() const
    {
        return "windows " + std::to_string(m_Total.windows) + ", context menus " + std::to_string(m_Total.menus) +
               " (of " + std::to_string(m_Total.rightClicks) + " right-clicks), keys " + std::to_string(m_Total.keys) +
               ", text boxes " + std::to_string(m_Total.textBoxes) + ", dialogs closed " +
               std::to_string(m_Total.dialogsClosed) + ", choosers closed " + std::to_string(m_Choosers.Closed());
    }

private:
    CNativeChooserCloser m_Choosers;
    CWindowSweep::SCounts m_Total;
};

} // namespace UiTest
