#pragma once
// A sweep of one window as a person tries it out, with real input on the test display: each of
// its context menus opened by a right-click and closed again, Alt with each letter, a round of Tab
// through its controls, and "é ñ € ß" typed into each text box. A dialog that a key opens is
// closed again at once. A toolkit assertion on the way fails the running test (the window tests'
// handler); the sweep itself fails when the window stops answering.
#include "tests/support/ui/context_menu_driver.h"

#include <gtest/gtest.h>
#include <string>
#include <wx/string.h>

class wxWindow;

namespace UiTest {

class CWindowSweep {
public:
    struct SCounts {
        int windows = 0;
        int menus = 0;
        int rightClicks = 0;
        int keys = 0;
        int textBoxes = 0;
        int dialogsClosed = 0;
    };

    CWindowSweep();
    ~CWindowSweep();
    CWindowSweep(const CWindowSweep&) = delete;
    CWindowSweep& operator=(const CWindowSweep&) = delete;

    // Sweeps the part of the window that shows now (for a sheet, its shown page); the screenshot
    // goes to out/screenshots/sweep_<name>.png.
    testing::AssertionResult Sweep(wxWindow* window, const std::string& name);

    const SCounts& Counts() const { return m_Counts; }
    // "windows 3, context menus 2 (of 9 right-clicks), keys 120, text boxes 4, dialogs closed 1".
    std::string Summary() const;

    static const wxString& TypedText();

private:
    class CDialogCloser;
    void RightClickEach(wxWindow* root);
    void TypeIntoEach(wxWindow* root);
    void PressAltLetters(wxWindow* root);
    void TabRound(wxWindow* root);

    std::unique_ptr<CDialogCloser> m_pCloser;
    CContextMenuDriver m_Menus;
    SCounts m_Counts;
};

} // namespace UiTest
