#pragma once
// A sweep of one window as a person tries it out, with real input on the test display (a 1366x768
// screen, on which a dialog must show whole with its buttons): each of its context menus (each
// tab's of its tab rows too) opened by a right-click and closed again, Alt with each letter, a
// round of Tab through its controls, "é ñ € ß" typed into each text box, text put into each box of
// one line by Ctrl+V, a middle-click and a drop (what it keeps checked), and for a frame every
// accelerator of its menu bar and each further command key it is given. A dialog that a key opens
// is closed again at once (the program's own with Cancel inside its loop, a native one answered
// Cancel before it shows). A modal dialog is swept page by page inside its own loop and ended with
// Esc, or Enter. A toolkit assertion on the way fails the running test (the window tests'
// handler); the sweep itself fails when the window stops answering or a key closes it, and when
// it reaches less of the window than its floor says (each window's floor is declared beside its
// sweep, measured from a good sweep on the test screen).
#include "tests/support/ui/context_menu_driver.h"
#include "tests/support/ui/text_arrival.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <wx/accel.h>
#include <wx/string.h>

class wxBookCtrlBase;
class wxDialog;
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
        // Text boxes that gave the keyboard to another window when they took the focus.
        int textBoxesPassedOn = 0;
        int dialogsClosed = 0;
        int accelerators = 0;
        int dialogsEnded = 0;
        // Texts put into boxes of one line by Ctrl+V, a middle-click and a drop.
        int pastes = 0;

        void Add(const SCounts& other);
        // What this sweep reached beyond the earlier counts.
        SCounts Since(const SCounts& earlier) const;
    };

    // The least that a good sweep of each window reaches, by the window's name: every count but
    // the text boxes that passed the keyboard on (no reach of the sweep) and the dialogs closed
    // (counted when a dialog shows, which may be once the sweep has moved on). A window swept
    // without a floor fails, naming what its sweep reached.
    using Floors = std::map<std::string, SCounts>;

    // How a modal dialog is ended after its sweep: Esc must end it, as Cancel where a Cancel
    // button can be pressed (one disabled leaves Esc to the dialog); Enter presses its default
    // button, after which it has ended or still answers (a check that keeps it open).
    enum class EEnd { kEsc, kEnter };

    explicit CWindowSweep(Floors floors);
    ~CWindowSweep();
    CWindowSweep(const CWindowSweep&) = delete;
    CWindowSweep& operator=(const CWindowSweep&) = delete;

    // Sweeps the part of the window that shows now (for a sheet, its shown page); the screenshot
    // goes to out/screenshots/sweep_<name>.png. Fails below the window's floor.
    testing::AssertionResult Sweep(wxWindow* window, const std::string& name);

    // Keys a frame answers beyond its menu bar's accelerators (its accelerator table, the
    // command keys of its command table), sent in the accelerator round of the next sweeps. Keys
    // that its menus carry already are sent once.
    void SetCommandKeys(std::vector<wxAcceleratorEntry> keys) { m_aCommandKeys = std::move(keys); }

    // Shows page index of the dialog and returns it; null past the last page.
    using PageShower = std::function<wxWindow*(wxDialog& dialog, size_t index)>;

    // Shows the dialog modally, sweeps it inside its loop (page by page: through pages, else
    // each page of its book, else the whole dialog) and ends it with the key; fails when the key
    // does not do what it should.
    testing::AssertionResult SweepModal(wxDialog& dialog, const std::string& name, EEnd end = EEnd::kEsc,
                                        PageShower pages = {});
    // The same for the first dialog of the program's own that open() shows modally (a command of
    // a frame, say); fails when none does.
    testing::AssertionResult SweepNextModal(const std::function<void()>& open, const std::string& name,
                                            EEnd end = EEnd::kEsc, PageShower pages = {});
    // Shows the dialog modally and only ends it with the key, checked as SweepModal does.
    testing::AssertionResult EndModal(wxDialog& dialog, const std::string& name, EEnd end);
    // The same for the first dialog that open() shows modally.
    testing::AssertionResult EndNextModal(const std::function<void()>& open, const std::string& name, EEnd end);
    // Ends the modal dialog that shows now with the key, from inside its loop, checked as
    // SweepModal does (the dialog is ended either way).
    testing::AssertionResult EndShownModal(wxDialog& dialog, const std::string& name, EEnd end);

    const SCounts& Counts() const { return m_Counts; }
    // "windows 3, menus opened 2 (by 9 right-clicks and the Alt letters), keys 120 (accelerators
    // 40), text boxes 4 (1 more passed the keyboard on), dialogs closed 1, dialogs ended by Esc or Enter 2".
    std::string Summary() const;
    static std::string SummaryOf(const SCounts& counts);
    // Fails naming the window and each count of the window's sweep below its floor.
    testing::AssertionResult ReachedFloor(const std::string& name) const;
    // The name under which the end of the dialog of that name is counted and held to a floor of
    // its own: "<name>_esc" or "<name>_enter".
    static std::string EndName(const std::string& name, EEnd end);

    static const wxString& TypedText();

private:
    class CDialogCloser;
    testing::AssertionResult SweepAll(wxWindow* window, const std::string& name);
    void RightClickEach(wxWindow* root);
    // Right-clicks each tab of the book's tab row.
    void RightClickTabs(wxBookCtrlBase* book);
    void TypeIntoEach(wxWindow* root);
    // Puts texts of two lines, one whose first line fits and one whose first is too long for the
    // box, into a box of one line by each way text arrives, and checks what the box keeps: no line
    // break, and a cut said.
    void PasteEachWay(wxWindow* box);
    void PressAltLetters(wxWindow* root);
    void TabRound(wxWindow* root);
    void PressAccelerators(wxWindow* root);
    // After a key: when a window showed and was closed meanwhile, waits until the swept window has
    // the keyboard again, so that the next key reaches it.
    testing::AssertionResult KeyboardBack(wxWindow* root, int closedBefore);
    // Presses the key in the shown modal dialog and checks the outcome, its counts kept under
    // the end's name.
    testing::AssertionResult PressEnd(wxDialog& dialog, const std::string& name, EEnd end);
    testing::AssertionResult PressEndKey(wxDialog& dialog, const std::string& name, EEnd end);
    struct SModalRun {
        std::string name;
        EEnd end = EEnd::kEsc;
        bool sweep = true;
        PageShower pages;
        bool ran = false;
        testing::AssertionResult result = testing::AssertionSuccess();
    };
    // Queues the run inside the dialog's coming modal loop.
    void Adopt(wxDialog& dialog, SModalRun& run);
    testing::AssertionResult SweepPages(wxDialog& dialog, const SModalRun& run);
    testing::AssertionResult RunNext(const std::function<void()>& open, SModalRun run);

    std::unique_ptr<CDialogCloser> m_pCloser;
    std::unique_ptr<CTextArrival> m_pArrival;
    CContextMenuDriver m_Menus;
    SCounts m_Counts;
    const Floors m_Floors;
    // Each window's counts by its name.
    std::map<std::string, SCounts> m_ByWindow;
    std::vector<wxAcceleratorEntry> m_aCommandKeys;
};

// One screen point on each tab of the book's tab row, found by the book's own hit test.
std::vector<wxPoint> TabPoints(wxBookCtrlBase* book);

// The steps of one shard of a sweep: every shards-th step, from the shard's own number, each
// traced by its name.
using SweepSteps = std::vector<std::pair<const char*, std::function<void()>>>;
void RunShard(const SweepSteps& steps, int shard, int shards);

} // namespace UiTest
