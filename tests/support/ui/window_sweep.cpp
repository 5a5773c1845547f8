#include "tests/support/ui/window_sweep.h"

#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <set>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/listctrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stockitem.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

namespace UiTest {

namespace {

// Buttons whose key would end the window being swept: their letters are left out of the Alt round.
bool EndsTheWindow(int id)
{
    switch (id) {
    case wxID_OK: case wxID_CANCEL: case wxID_CLOSE: case wxID_YES: case wxID_NO: case wxID_EXIT:
        return true;
    default:
        return false;
    }
}

void Collect(wxWindow* window, std::vector<wxWindow*>& all)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        all.push_back(child);
        Collect(child, all);
    }
}

std::vector<wxWindow*> Descendants(wxWindow* root)
{
    std::vector<wxWindow*> all;
    Collect(root, all);
    return all;
}

// The same windows, held so that one destroyed meanwhile (a page that rebuilds its controls after
// a click or a typed key) reads as null instead of dangling.
std::vector<wxWeakRef<wxWindow>> TrackedDescendants(wxWindow* root)
{
    std::vector<wxWeakRef<wxWindow>> tracked;
    for (wxWindow* window : Descendants(root))
        tracked.emplace_back(window);
    return tracked;
}

bool IsTextBox(wxWindow* window)
{
    if (!window->IsEnabled())
        return false;
    if (auto* text = wxDynamicCast(window, wxTextCtrl))
        return text->IsEditable();
    if (auto* editor = wxDynamicCast(window, wxStyledTextCtrl))
        return !editor->GetReadOnly();
    if (auto* combo = wxDynamicCast(window, wxComboBox))
        return combo->IsEditable() && !(combo->GetWindowStyle() & wxCB_READONLY);
    return false;
}

// Windows that may have a context menu of the program's own: lists, trees, editors, grids and the
// program's own drawn windows. Native text boxes have the toolkit's own menu and are left out.
bool MayHaveOwnMenu(wxWindow* window)
{
    if (wxDynamicCast(window, wxListCtrl) || wxDynamicCast(window, wxTreeCtrl) ||
        wxDynamicCast(window, wxStyledTextCtrl) || wxDynamicCast(window, wxPropertyGrid))
        return true;
    const wxString kind = window->GetClassInfo()->GetClassName();
    return kind == "wxWindow" || kind == "wxControl" || kind == "wxScrolledWindow";
}

// A point of the window that is the window's own (no child covers it), or none.
bool OwnPoint(wxWindow* window, wxPoint& at)
{
    const wxRect rect = window->GetScreenRect();
    for (const wxPoint candidate : {MiddleOf(*window), rect.GetBottomRight() - wxPoint(4, 4),
                                    rect.GetTopLeft() + wxPoint(4, 4)}) {
        if (wxFindWindowAtPoint(candidate) == window) {
            at = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

// Closes each dialog that shows while the sweep runs (a key of the swept window opened it): a
// modal one ends with Cancel, inside its own loop.
class CWindowSweep::CDialogCloser : public wxEventFilter {
public:
    CDialogCloser() { wxEvtHandler::AddFilter(this); }
    ~CDialogCloser() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_SHOW || !static_cast<wxShowEvent&>(event).IsShown())
            return Event_Skip;
        auto* dialog = wxDynamicCast(event.GetEventObject(), wxDialog);
        if (!dialog || m_Swept.count(dialog))
            return Event_Skip;
        ++m_nClosed;
        wxTheApp->CallAfter([dialog] {
            if (!wxTopLevelWindows.Find(dialog))
                return;
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            else
                dialog->Close();
        });
        return Event_Skip;
    }

    std::set<const wxWindow*> m_Swept;
    int m_nClosed = 0;
};

CWindowSweep::CWindowSweep() : m_pCloser(std::make_unique<CDialogCloser>()) {}

CWindowSweep::~CWindowSweep() = default;

const wxString& CWindowSweep::TypedText()
{
    static const wxString text = wxString::FromUTF8("\xC3\xA9 \xC3\xB1 \xE2\x82\xAC \xC3\x9F");
    return text;
}

testing::AssertionResult CWindowSweep::Sweep(wxWindow* window, const std::string& name)
{
    wxWindow* top = wxGetTopLevelParent(window);
    m_pCloser->m_Swept.insert(top);
    if (!WaitUntilPlaced(window))
        return testing::AssertionFailure() << name << ": the window was not placed on the screen";
    // Clicks and keys go to the window the window manager has made active.
    if (auto* frame = wxDynamicCast(top, wxTopLevelWindow); frame && !frame->IsActive()) {
        frame->Raise();
        if (!WaitFor([frame] { return frame->IsActive(); }, std::chrono::seconds(10)))
            return testing::AssertionFailure() << name << ": the window did not become active";
    }
    ++m_Counts.windows;
    SaveScreenshotOfArea({top}, "sweep_" + name);
    for (const auto& [step, run] : std::initializer_list<std::pair<const char*, void (CWindowSweep::*)(wxWindow*)>>{
             {"right-clicks", &CWindowSweep::RightClickEach}, {"typing", &CWindowSweep::TypeIntoEach},
             {"Alt letters", &CWindowSweep::PressAltLetters}, {"Tab round", &CWindowSweep::TabRound}}) {
        (this->*run)(window);
        if (!top->IsShown())
            return testing::AssertionFailure() << name << ": the window was closed by the " << step;
    }
    m_Counts.dialogsClosed = m_pCloser->m_nClosed;
    // Still answering: it takes the focus and handles a queued call.
    bool answered = false;
    window->CallAfter([&answered] { answered = true; });
    if (!WaitFor([&answered] { return answered; }, std::chrono::seconds(10)))
        return testing::AssertionFailure() << name << ": the window stopped answering";
    if (!top->IsShown())
        return testing::AssertionFailure() << name << ": the window was closed";
    return testing::AssertionSuccess();
}

void CWindowSweep::RightClickEach(wxWindow* root)
{
    std::vector<wxWeakRef<wxWindow>> targets = TrackedDescendants(root);
    targets.insert(targets.begin(), wxWeakRef<wxWindow>(root));
    for (wxWindow* target : targets) {
        wxPoint at;
        if (!target || !target->IsShownOnScreen() || !MayHaveOwnMenu(target) || !OwnPoint(target, at))
            continue;
        bool opened = false;
        EXPECT_TRUE(m_Menus.Probe(at, &opened)) << target->GetClassInfo()->GetClassName();
        ++m_Counts.rightClicks;
        if (!wxGetTopLevelParent(root)->IsShown()) {
            ADD_FAILURE() << "a right-click on " << target->GetClassInfo()->GetClassName() << " \"" << target->GetName()
                          << "\" at (" << at.x << ", " << at.y << ") closed the window";
            return;
        }
        m_Counts.menus += opened ? 1 : 0;
    }
}

void CWindowSweep::TypeIntoEach(wxWindow* root)
{
    for (wxWindow* box : TrackedDescendants(root)) {
        if (!box || !IsTextBox(box) || !box->IsShownOnScreen())
            continue;
        box->SetFocus();
        if (!WaitFor([box] { return wxWindow::FindFocus() == box; }, std::chrono::seconds(2)))
            continue; // the box passed the keyboard on (a read-only look, a box inside a control)
        EXPECT_TRUE(CKeyDriver::Type(TypedText()));
        ++m_Counts.textBoxes;
        m_Counts.keys += static_cast<int>(TypedText().length());
    }
}

void CWindowSweep::PressAltLetters(wxWindow* root)
{
    wxWindow* top = wxGetTopLevelParent(root);
    std::set<wxUniChar> ending;
    for (wxWindow* window : Descendants(top)) {
        if (!wxDynamicCast(window, wxButton) || !EndsTheWindow(window->GetId()))
            continue;
        // A stock button shows the stock label's key whatever its own label says.
        for (const wxString& label : {window->GetLabel(), wxGetStockLabel(window->GetId())}) {
            const size_t amp = label.find('&');
            if (amp != wxString::npos && amp + 1 < label.length())
                ending.insert(wxTolower(label[amp + 1]));
        }
    }
    root->SetFocus();
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (ending.count(letter) || !top->IsShown())
            continue;
        EXPECT_TRUE(CKeyDriver::Press(letter, wxMOD_ALT));
        ++m_Counts.keys;
        PumpEvents();
        EXPECT_TRUE(top->IsShown()) << "Alt+" << letter << " hid the window";
    }
    PumpEvents();
}

void CWindowSweep::TabRound(wxWindow* root)
{
    size_t focusable = 0;
    for (wxWindow* window : Descendants(root))
        focusable += window->CanAcceptFocus() ? 1 : 0;
    wxUIActionSimulator keys;
    for (size_t i = 0; i <= focusable; ++i) {
        keys.Char(WXK_TAB);
        ++m_Counts.keys;
        PumpEvents(std::chrono::milliseconds(10));
    }
}

std::string CWindowSweep::Summary() const
{
    return "windows " + std::to_string(m_Counts.windows) + ", context menus " + std::to_string(m_Counts.menus) +
           " (of " + std::to_string(m_Counts.rightClicks) + " right-clicks), keys " + std::to_string(m_Counts.keys) +
           ", text boxes " + std::to_string(m_Counts.textBoxes) + ", dialogs closed " +
           std::to_string(m_Counts.dialogsClosed);
}

} // namespace UiTest
