#include "tests/support/ui/window_sweep.h"

#include "foundation/scoped_service.h"
#include "foundation/ui/frame_help.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>
#include <utility>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/html/helpfrm.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/propdlg.h>
#include <wx/listctrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stockitem.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace UiTest {

namespace {

// Buttons whose key would end the window being swept: their letters are left out of the Alt round.
// A wizard's forward button ends it on the last page, where it reads "Finish".
bool EndsTheWindow(const wxWindow& button)
{
    switch (button.GetId()) {
    case wxID_OK: case wxID_CANCEL: case wxID_CLOSE: case wxID_YES: case wxID_NO: case wxID_EXIT:
        return true;
    case wxID_FORWARD:
        return wxStripMenuCodes(button.GetLabel()) == "Finish";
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

// The text of a box of one line, or of an editable combo box.
wxTextEntry* SingleLineEntry(wxWindow* window)
{
    if (auto* text = wxDynamicCast(window, wxTextCtrl))
        return text->IsSingleLine() ? text : nullptr;
    return wxDynamicCast(window, wxComboBox);
}

// The box as a person finds it: its window's title and the label before it.
std::string BoxName(wxWindow* box)
{
    wxString label;
    wxWindow* parent = box->GetParent();
    for (wxWindow* sibling : parent ? parent->GetChildren() : wxWindowList()) {
        if (sibling == box)
            break;
        if (wxDynamicCast(sibling, wxStaticText))
            label = wxStripMenuCodes(sibling->GetLabel());
    }
    const wxString kind = wxDynamicCast(box, wxComboBox) ? "combo box" : "box";
    return (wxGetTopLevelParent(box)->GetLabel() + ": " + kind + " \"" + label + "\"").utf8_string();
}

// How many characters the box takes: its limit, else the toolkit's ceiling.
long RoomOf(wxWindow* box)
{
    GtkWidget* widget = box->GetHandle();
    if (GTK_IS_COMBO_BOX(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    const int limit = GTK_IS_ENTRY(widget) ? gtk_entry_get_max_length(GTK_ENTRY(widget)) : 0;
    return limit > 0 ? limit : GTK_ENTRY_BUFFER_MAX_SIZE - 1;
}

// The status texts the swept windows send while it is installed, passed on to the help it stands
// in for.
class CStatusWatch : public IFrameHelp {
public:
    explicit CStatusWatch(IFrameHelp& inner) : m_Inner(inner) {}
    bool ShowTopic(const std::string& key) override { return m_Inner.ShowTopic(key); }
    bool ShowActionHelp(const std::string& action) override { return m_Inner.ShowActionHelp(action); }
    void ShowActionHelpInPane(const std::string& action) override { m_Inner.ShowActionHelpInPane(action); }
    wxTextCtrl* GetQuickHelp() override { return m_Inner.GetQuickHelp(); }
    void SetStatusText(const wxString& text) override
    {
        m_aTexts.push_back(text);
        m_Inner.SetStatusText(text);
    }

    std::vector<wxString> m_aTexts;

private:
    IFrameHelp& m_Inner;
};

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

void CollectAccelerators(wxMenu* menu, std::vector<wxAcceleratorEntry>& keys)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSubMenu()) {
            CollectAccelerators(item->GetSubMenu(), keys);
            continue;
        }
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (accel && accel->IsOk())
            keys.push_back(*accel);
    }
}

// The frame's menu bar accelerators, then the further keys, each key once.
std::vector<wxAcceleratorEntry> AcceleratorsOf(wxWindow* top, const std::vector<wxAcceleratorEntry>& further)
{
    std::vector<wxAcceleratorEntry> keys;
    if (auto* frame = wxDynamicCast(top, wxFrame); frame && frame->GetMenuBar()) {
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            CollectAccelerators(bar->GetMenu(i), keys);
    }
    keys.insert(keys.end(), further.begin(), further.end());
    std::set<std::pair<int, int>> seen;
    std::vector<wxAcceleratorEntry> unique;
    for (const wxAcceleratorEntry& key : keys) {
        if (seen.insert({key.GetFlags() & ~wxACCEL_RAW_CTRL, key.GetKeyCode()}).second)
            unique.push_back(key);
    }
    return unique;
}

// The key with its modifiers, as a real key press: a printable key through the key driver, any
// other (F1, Enter, Up) through the simulator.
bool PressAccelerator(const wxAcceleratorEntry& key)
{
    int modifiers = 0;
    modifiers |= (key.GetFlags() & wxACCEL_CTRL) ? wxMOD_CONTROL : 0;
    modifiers |= (key.GetFlags() & wxACCEL_ALT) ? wxMOD_ALT : 0;
    modifiers |= (key.GetFlags() & wxACCEL_SHIFT) ? wxMOD_SHIFT : 0;
    return CKeyDriver::PressKey(key.GetKeyCode(), modifiers);
}

// The toolkit's own dialogs run the desktop's loop, which no event of ours reaches.
bool IsNativeDialog(wxDialog* dialog)
{
    return dynamic_cast<wxMessageDialogBase*>(dialog) || dynamic_cast<wxFileDialogBase*>(dialog) ||
           dynamic_cast<wxDirDialogBase*>(dialog) || dynamic_cast<wxFontDialogBase*>(dialog) ||
           dynamic_cast<wxColourDialog*>(dialog) || dynamic_cast<wxPrintDialogBase*>(dialog) ||
           dynamic_cast<wxPageSetupDialogBase*>(dialog);
}

// A button of the id that a person could press now.
bool HasButton(wxWindow* top, int id)
{
    for (wxWindow* window : Descendants(top)) {
        if (wxDynamicCast(window, wxButton) && window->GetId() == id && window->IsEnabled())
            return true;
    }
    return false;
}

// A button that its mnemonic pressed shows pressed until the toolkit clicks it, a moment after
// the key.
bool HasButtonHeldByKey(wxWindow* top)
{
    for (wxWindow* window : Descendants(top)) {
        GtkWidget* widget = window->GetHandle();
        if (widget && GTK_IS_BUTTON(widget) && (gtk_widget_get_state_flags(widget) & GTK_STATE_FLAG_ACTIVE))
            return true;
    }
    return false;
}

// A dialog lies whole in its screen's work area, and each button of its own row (a button that
// is the dialog's child) shows whole inside it: content taller than the screen scrolls the page,
// never the buttons away.
testing::AssertionResult ShowsWhole(wxWindow* top, const std::string& name)
{
    if (!wxDynamicCast(top, wxDialog))
        return testing::AssertionSuccess();
    const wxRect area = wxDisplay(top).GetClientArea();
    const wxRect rect = top->GetScreenRect();
    if (!area.Contains(rect))
        return testing::AssertionFailure() << name << ": the dialog at (" << rect.x << ", " << rect.y << ") size "
                                           << rect.width << "x" << rect.height << " is not whole on the "
                                           << area.width << "x" << area.height << " screen";
    const wxRect inside(top->ClientToScreen(wxPoint(0, 0)), top->GetClientSize());
    for (wxWindow* child : top->GetChildren()) {
        if (!wxDynamicCast(child, wxButton) || !child->IsShown())
            continue;
        if (!inside.Contains(child->GetScreenRect()))
            return testing::AssertionFailure() << name << ": the button \"" << wxStripMenuCodes(child->GetLabel())
                                               << "\" is cut off";
    }
    return testing::AssertionSuccess();
}

wxBookCtrlBase* BookOf(wxDialog& dialog)
{
    if (auto* sheet = wxDynamicCast(&dialog, wxPropertySheetDialog))
        return sheet->GetBookCtrl();
    for (wxWindow* window : Descendants(&dialog)) {
        if (auto* book = wxDynamicCast(window, wxBookCtrlBase))
            return book;
    }
    return nullptr;
}

using Count = int CWindowSweep::SCounts::*;

struct SCountField {
    const char* label;
    Count count;
    // Held to the window's floor.
    bool floored;
};

const SCountField kCountFields[] = {
    {"windows", &CWindowSweep::SCounts::windows, true},
    {"menus", &CWindowSweep::SCounts::menus, true},
    {"rightClicks", &CWindowSweep::SCounts::rightClicks, true},
    {"keys", &CWindowSweep::SCounts::keys, true},
    {"textBoxes", &CWindowSweep::SCounts::textBoxes, true},
    {"textBoxesPassedOn", &CWindowSweep::SCounts::textBoxesPassedOn, false},
    // Counted as the dialog shows, which may be once the sweep has moved on to the next window.
    {"dialogsClosed", &CWindowSweep::SCounts::dialogsClosed, false},
    {"accelerators", &CWindowSweep::SCounts::accelerators, true},
    {"dialogsEnded", &CWindowSweep::SCounts::dialogsEnded, true},
    {"pastes", &CWindowSweep::SCounts::pastes, false},
};

// The floored counts as a row of a floors table: {.windows = 1, .menus = 2, ...}.
std::string FloorRow(const CWindowSweep::SCounts& counts)
{
    std::string row;
    for (const SCountField& field : kCountFields) {
        if (field.floored && counts.*field.count > 0)
            row += (row.empty() ? "{." : ", .") + std::string(field.label) + " = " + std::to_string(counts.*field.count);
    }
    return row.empty() ? "{}" : row + "}";
}

} // namespace

// One screen point on each tab of the book's tab row, found by the book's own hit test: a tab
// control may have a menu of its own on each tab (the script tabs do), which a click on the
// control's middle never reaches.
std::vector<wxPoint> TabPoints(wxBookCtrlBase* book)
{
    constexpr int kStep = 4;
    constexpr int kRowDepth = 48;
    std::vector<wxPoint> points;
    std::set<int> found;
    const wxSize size = book->GetSize();
    for (int y = kStep; y < std::min(kRowDepth, size.y); y += kStep) {
        for (int x = kStep; x < size.x; x += kStep) {
            const int page = book->HitTest(wxPoint(x, y));
            const wxPoint screen = book->ClientToScreen(wxPoint(x, y));
            if (page == wxNOT_FOUND || found.count(page))
                continue;
            const wxWindow* under = wxFindWindowAtPoint(screen);
            if (under != book && (!under || under->GetParent() != book))
                continue;
            found.insert(page);
            points.push_back(screen);
        }
    }
    return points;
}

// Closes each dialog that shows while the sweep runs (a key of the swept window opened it): the
// program's own modal one ends with Cancel, inside its own loop; a native one is answered Cancel
// before it shows.
class CWindowSweep::CDialogCloser : public wxEventFilter, public wxModalDialogHook {
public:
    CDialogCloser()
    {
        wxEvtHandler::AddFilter(this);
        Register();
    }
    ~CDialogCloser() override
    {
        Unregister();
        wxEvtHandler::RemoveFilter(this);
    }

    int Enter(wxDialog* dialog) override
    {
        if (m_Adopt && !m_pSwept->count(dialog) && !IsNativeDialog(dialog)) {
            auto adopt = std::move(m_Adopt);
            m_Adopt = {};
            adopt(*dialog);
        }
        if (m_pSwept->count(dialog) || !IsNativeDialog(dialog))
            return wxID_NONE;
        ++m_nClosed;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MENU_OPEN || type == wxEVT_MENU_CLOSE)
            return OnKeyMenu(static_cast<wxMenuEvent&>(event));
        if ((type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) &&
            static_cast<wxKeyEvent&>(event).GetKeyCode() == m_nAwaitedKey)
            m_bKeySeen = true;
        if (type != wxEVT_SHOW || !static_cast<wxShowEvent&>(event).IsShown())
            return Event_Skip;
        // The help window that a dialog's Help or F1 opens goes again: the next keys are the swept
        // window's.
        if (auto* help = wxDynamicCast(event.GetEventObject(), wxHtmlHelpFrame)) {
            ++m_nClosed;
            wxWeakRef<wxHtmlHelpFrame> shown(help);
            wxTheApp->CallAfter([shown] {
                if (shown)
                    shown->Close();
            });
            return Event_Skip;
        }
        auto* dialog = wxDynamicCast(event.GetEventObject(), wxDialog);
        if (!dialog || m_pSwept->count(dialog))
            return Event_Skip;
        ++m_nClosed;
        // Asked again when the call runs: a dialog swept from inside its own loop has shown
        // before the sweep took it over.
        wxTheApp->CallAfter([swept = std::weak_ptr<const std::set<const wxWindow*>>(m_pSwept), dialog] {
            const auto now = swept.lock();
            if (!wxTopLevelWindows.Find(dialog) || (now && now->count(dialog)))
                return;
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            else
                dialog->Close();
        });
        return Event_Skip;
    }

    // A menu that a key opened (a menu of the menu bar by Alt with its letter, a button's pop-up
    // menu by its mnemonic) is closed again. A menu that opens while a right-click is driven is
    // the context-menu driver's to close.
    int OnKeyMenu(wxMenuEvent& event)
    {
        wxMenu* menu = event.GetMenu();
        if (!menu || menu->GetParent() || (!menu->GetMenuBar() && m_bRightClicking))
            return Event_Skip;
        if (event.GetEventType() == wxEVT_MENU_CLOSE) {
            *m_pKeyMenuOpen = false;
            *m_pOpenPopup = nullptr;
            return Event_Skip;
        }
        *m_pKeyMenuOpen = true;
        ++m_nKeyMenus;
        if (!menu->GetMenuBar()) {
            // A pop-up menu is cancelled as such: an Esc sent after a key of the sweep had
            // closed it already would end the dialog instead.
            *m_pOpenPopup = menu;
            wxTheApp->CallAfter([open = std::weak_ptr<wxMenu*>(m_pOpenPopup), menu] {
                const auto shown = open.lock();
                if (shown && *shown == menu)
                    gtk_menu_shell_cancel(GTK_MENU_SHELL(menu->m_menu));
            });
            return Event_Skip;
        }
        wxTheApp->CallAfter([open = std::weak_ptr<const bool>(m_pKeyMenuOpen)] {
            const auto stillOpen = open.lock();
            if (stillOpen && *stillOpen)
                EXPECT_TRUE(CKeyDriver::PressKey(WXK_ESCAPE)) << "Esc to a menu of the menu bar";
        });
        return Event_Skip;
    }

    std::shared_ptr<std::set<const wxWindow*>> m_pSwept = std::make_shared<std::set<const wxWindow*>>();
    // Takes the next modal dialog of the program's own to be swept instead of closed.
    std::function<void(wxDialog&)> m_Adopt;
    int m_nClosed = 0;
    std::shared_ptr<bool> m_pKeyMenuOpen = std::make_shared<bool>(false);
    std::shared_ptr<wxMenu*> m_pOpenPopup = std::make_shared<wxMenu*>(nullptr);
    bool m_bRightClicking = false;
    int m_nKeyMenus = 0;
    // A key press the sweep waits to see arrive.
    int m_nAwaitedKey = WXK_NONE;
    bool m_bKeySeen = false;
};

CWindowSweep::CWindowSweep(Floors floors) : m_pCloser(std::make_unique<CDialogCloser>()), m_Floors(std::move(floors)) {}

CWindowSweep::~CWindowSweep() = default;

const wxString& CWindowSweep::TypedText()
{
    static const wxString text = wxString::FromUTF8("\xC3\xA9 \xC3\xB1 \xE2\x82\xAC \xC3\x9F");
    return text;
}

testing::AssertionResult CWindowSweep::Sweep(wxWindow* window, const std::string& name)
{
    const SCounts before = m_Counts;
    testing::AssertionResult result = SweepAll(window, name);
    m_ByWindow[name].Add(m_Counts.Since(before));
    if (!result)
        return result;
    return ReachedFloor(name);
}

testing::AssertionResult CWindowSweep::ReachedFloor(const std::string& name) const
{
    const auto counted = m_ByWindow.find(name);
    const SCounts reached = counted == m_ByWindow.end() ? SCounts{} : counted->second;
    const auto floor = m_Floors.find(name);
    if (floor == m_Floors.end())
        return testing::AssertionFailure() << name << ": no floor is declared for its sweep, which reached "
                                           << FloorRow(reached);
    testing::AssertionResult result = testing::AssertionSuccess();
    for (const SCountField& field : kCountFields) {
        if (!field.floored || reached.*field.count >= floor->second.*field.count)
            continue;
        result = (result ? testing::AssertionFailure() << name << ": " : result << "; ")
                 << field.label << " " << reached.*field.count << ", below its floor of " << floor->second.*field.count;
    }
    return result;
}

testing::AssertionResult CWindowSweep::SweepAll(wxWindow* window, const std::string& name)
{
    wxWindow* top = wxGetTopLevelParent(window);
    m_pCloser->m_pSwept->insert(top);
    // Clicks and keys go to the window the window manager has made active.
    if (!WaitUntilActive(window))
        return testing::AssertionFailure() << name << ": the window was not placed on the screen or did not become active";
    ++m_Counts.windows;
    if (SaveScreenshotOfArea({top}, "sweep_" + name).empty())
        return testing::AssertionFailure() << name << ": the window did not paint, or no picture could be taken";
    EXPECT_TRUE(ShowsWhole(top, name));
    for (const auto& [step, run] : std::initializer_list<std::pair<const char*, void (CWindowSweep::*)(wxWindow*)>>{
             {"right-clicks", &CWindowSweep::RightClickEach}, {"typing", &CWindowSweep::TypeIntoEach},
             {"Alt letters", &CWindowSweep::PressAltLetters}, {"Tab round", &CWindowSweep::TabRound},
             {"accelerators", &CWindowSweep::PressAccelerators}}) {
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
    // Work the window queued as it showed (control windows made once it is on the screen) is done
    // before the points to click are chosen.
    EXPECT_TRUE(WaitForQueuedEvents()) << "the program stopped answering before the right-clicks";
    std::vector<wxWeakRef<wxWindow>> targets = TrackedDescendants(root);
    targets.insert(targets.begin(), wxWeakRef<wxWindow>(root));
    for (wxWindow* target : targets) {
        wxPoint at;
        if (!target || !target->IsShownOnScreen() || !MayHaveOwnMenu(target) || !OwnPoint(target, at))
            continue;
        bool opened = false;
        m_pCloser->m_bRightClicking = true;
        EXPECT_TRUE(m_Menus.Probe(at, &opened)) << target->GetClassInfo()->GetClassName();
        m_pCloser->m_bRightClicking = false;
        ++m_Counts.rightClicks;
        if (!wxGetTopLevelParent(root)->IsShown()) {
            ADD_FAILURE() << "a right-click on " << target->GetClassInfo()->GetClassName() << " \"" << target->GetName()
                          << "\" at (" << at.x << ", " << at.y << ") closed the window";
            return;
        }
        m_Counts.menus += opened ? 1 : 0;
    }
    for (wxWindow* target : targets) {
        if (auto* book = target ? wxDynamicCast(target, wxBookCtrlBase) : nullptr; book && book->IsShownOnScreen())
            RightClickTabs(book);
    }
}

void CWindowSweep::RightClickTabs(wxBookCtrlBase* book)
{
    const wxString name = book->GetName();
    for (const wxPoint at : TabPoints(book)) {
        bool opened = false;
        m_pCloser->m_bRightClicking = true;
        EXPECT_TRUE(m_Menus.Probe(at, &opened)) << "a tab of \"" << name << "\"";
        m_pCloser->m_bRightClicking = false;
        ++m_Counts.rightClicks;
        m_Counts.menus += opened ? 1 : 0;
        if (!book->IsShownOnScreen())
            return;
    }
}

void CWindowSweep::TypeIntoEach(wxWindow* root)
{
    for (wxWindow* box : TrackedDescendants(root)) {
        if (!box || !IsTextBox(box) || !box->IsShownOnScreen())
            continue;
        // Once its window has the keyboard and the focus events have been handled, the box has the
        // focus, or has passed it on (a read-only look, a box inside a control): a state, not a time.
        EXPECT_TRUE(FocusWithKeyboard(box)) << "the window of a text box did not get the keyboard";
        EXPECT_TRUE(WaitForQueuedEvents()) << "the program stopped answering after a text box took the focus";
        if (wxWindow::FindFocus() != box) {
            ++m_Counts.textBoxesPassedOn;
            continue;
        }
        EXPECT_TRUE(CKeyDriver::Type(TypedText()));
        ++m_Counts.textBoxes;
        m_Counts.keys += static_cast<int>(TypedText().length());
        if (SingleLineEntry(box))
            PasteEachWay(box);
    }
}

void CWindowSweep::PasteEachWay(wxWindow* box)
{
    wxWeakRef<wxWindow> alive(box);
    wxTextEntry* entry = SingleLineEntry(box);
    const wxString before = entry->GetValue();
    // Digits, which boxes for numbers take too.
    const wxString tooLong(wxUniChar('1'), static_cast<size_t>(RoomOf(box) + 1));
    if (!m_pArrival)
        m_pArrival = std::make_unique<CTextArrival>();
    const std::string name = BoxName(box);
    // The boxes reached, for whoever reads the test's output.
    std::cout << "[ PASTE    ] " << name << std::endl;
    CStatusWatch status(FrameHelp());
    const ScopedService<IFrameHelp> statusScope(status);
    using EPath = CTextArrival::EPath;
    for (const EPath path : {EPath::kCtrlV, EPath::kPrimarySelection, EPath::kDrop}) {
        // Two lines that fit, then a first line too long for the box.
        for (const wxString& firstLine : {wxString("12"), tooLong}) {
            SCOPED_TRACE(std::string(CTextArrival::NameOf(path)) + " of " + std::to_string(firstLine.length()) +
                         " characters into " + name);
            if (!alive || !box->IsShownOnScreen())
                return;
            entry->SetValue("");
            status.m_aTexts.clear();
            EXPECT_TRUE(m_pArrival->Put(path, firstLine + "\nSecond line", box));
            ++m_Counts.pastes;
            EXPECT_TRUE(WaitFor([&] { return !alive || !entry->GetValue().empty(); })) << "nothing arrived";
            if (!alive)
                return;
            const wxString kept = entry->GetValue();
            EXPECT_EQ(kept.find_first_of("\r\n"), wxString::npos) << "the box holds a line break";
            const bool cut = !kept.empty() && kept.length() < firstLine.length() && firstLine.StartsWith(kept);
            EXPECT_TRUE(!cut || std::any_of(status.m_aTexts.begin(), status.m_aTexts.end(),
                                            [](const wxString& text) { return text.Contains("left out"); }))
                << "the text was cut to " << kept.length() << " characters without a word";
        }
    }
    if (alive)
        entry->SetValue(before);
}

void CWindowSweep::PressAltLetters(wxWindow* root)
{
    wxWindow* top = wxGetTopLevelParent(root);
    std::set<wxUniChar> ending;
    for (wxWindow* window : Descendants(top)) {
        if (!wxDynamicCast(window, wxButton) || !EndsTheWindow(*window))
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
        const int keyMenus = m_pCloser->m_nKeyMenus;
        const int closed = m_pCloser->m_nClosed;
        EXPECT_TRUE(CKeyDriver::Press(letter, wxMOD_ALT)) << "Alt+" << letter;
        ++m_Counts.keys;
        // A button's mnemonic holds it down and clicks it a quarter of a second after the key:
        // the next letter waits for that click.
        EXPECT_TRUE(WaitFor([top] { return !HasButtonHeldByKey(top); }, std::chrono::seconds(10)))
            << "Alt+" << letter << " left a button held down";
        EXPECT_TRUE(WaitForQueuedEvents()) << "the program stopped answering after Alt+" << letter;
        EXPECT_TRUE(WaitFor([this] { return !*m_pCloser->m_pKeyMenuOpen; }, std::chrono::seconds(10)))
            << "Alt+" << letter << " left a menu open";
        m_Counts.menus += m_pCloser->m_nKeyMenus - keyMenus;
        EXPECT_TRUE(top->IsShown()) << "Alt+" << letter << " hid the window";
        EXPECT_TRUE(KeyboardBack(root, closed)) << "after Alt+" << letter;
    }
}

void CWindowSweep::TabRound(wxWindow* root)
{
    size_t focusable = 0;
    for (wxWindow* window : Descendants(root))
        focusable += window->CanAcceptFocus() ? 1 : 0;
    for (size_t i = 0; i <= focusable; ++i) {
        EXPECT_TRUE(CKeyDriver::PressKey(WXK_TAB));
        ++m_Counts.keys;
    }
    EXPECT_TRUE(WaitForQueuedEvents()) << "the program stopped answering after the Tab round";
}

void CWindowSweep::PressAccelerators(wxWindow* root)
{
    wxWindow* top = wxGetTopLevelParent(root);
    const std::vector<wxAcceleratorEntry> keys = AcceleratorsOf(top, m_aCommandKeys);
    for (const wxAcceleratorEntry& key : keys) {
        if (!top->IsShown())
            return;
        if (wxWindow::FindFocus() == nullptr)
            root->SetFocus();
        const int closed = m_pCloser->m_nClosed;
        EXPECT_TRUE(PressAccelerator(key)) << key.ToString();
        ++m_Counts.keys;
        ++m_Counts.accelerators;
        EXPECT_TRUE(WaitForQueuedEvents()) << "the program stopped answering after " << key.ToString();
        EXPECT_TRUE(top->IsShown()) << key.ToString() << " hid the window";
        EXPECT_TRUE(KeyboardBack(root, closed)) << "after " << key.ToString();
    }
}

testing::AssertionResult CWindowSweep::KeyboardBack(wxWindow* root, int closedBefore)
{
    if (m_pCloser->m_nClosed == closedBefore)
        return testing::AssertionSuccess();
    // A window that the key opened and the closer closed again (the help that F1 shows) may have
    // taken the keyboard, which the window manager does not give back by itself once it goes.
    if (!WaitForWindowManager() || !WaitUntilActive(root))
        return testing::AssertionFailure() << "the window did not get the keyboard back from the one that was closed";
    return testing::AssertionSuccess();
}

testing::AssertionResult CWindowSweep::SweepModal(wxDialog& dialog, const std::string& name, EEnd end,
                                                  PageShower pages)
{
    SModalRun run{name, end, true, std::move(pages)};
    Adopt(dialog, run);
    dialog.ShowModal();
    m_pCloser->m_pSwept->erase(&dialog);
    if (!run.ran)
        return testing::AssertionFailure() << name << ": the dialog's loop ended before it ran";
    return run.result;
}

testing::AssertionResult CWindowSweep::EndModal(wxDialog& dialog, const std::string& name, EEnd end)
{
    SModalRun run{name, end, false, {}};
    Adopt(dialog, run);
    dialog.ShowModal();
    m_pCloser->m_pSwept->erase(&dialog);
    if (!run.ran)
        return testing::AssertionFailure() << name << ": the dialog's loop ended before it ran";
    return run.result;
}

testing::AssertionResult CWindowSweep::SweepNextModal(const std::function<void()>& open, const std::string& name,
                                                      EEnd end, PageShower pages)
{
    return RunNext(open, SModalRun{name, end, true, std::move(pages)});
}

testing::AssertionResult CWindowSweep::EndNextModal(const std::function<void()>& open, const std::string& name,
                                                    EEnd end)
{
    return RunNext(open, SModalRun{name, end, false, {}});
}

testing::AssertionResult CWindowSweep::RunNext(const std::function<void()>& open, SModalRun run)
{
    m_pCloser->m_Adopt = [this, &run](wxDialog& dialog) { Adopt(dialog, run); };
    open();
    m_pCloser->m_Adopt = {};
    if (!run.ran)
        return testing::AssertionFailure() << run.name << ": no dialog of the program's own showed modally";
    return run.result;
}

void CWindowSweep::Adopt(wxDialog& dialog, SModalRun& run)
{
    m_pCloser->m_pSwept->insert(&dialog);
    dialog.CallAfter([this, &dialog, &run] {
        run.ran = true;
        if (run.sweep)
            run.result = SweepPages(dialog, run);
        if (run.result)
            run.result = EndShownModal(dialog, run.name, run.end);
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
        m_pCloser->m_pSwept->erase(&dialog);
    });
}

testing::AssertionResult CWindowSweep::EndShownModal(wxDialog& dialog, const std::string& name, EEnd end)
{
    m_pCloser->m_pSwept->insert(&dialog);
    testing::AssertionResult result = testing::AssertionSuccess();
    if (!WaitUntilPlaced(&dialog))
        result = testing::AssertionFailure() << name << ": the dialog was not placed on the screen";
    if (result)
        result = PressEnd(dialog, name, end);
    if (result)
        result = ReachedFloor(EndName(name, end));
    if (dialog.IsModal())
        dialog.EndModal(wxID_CANCEL);
    m_pCloser->m_pSwept->erase(&dialog);
    return result;
}

testing::AssertionResult CWindowSweep::SweepPages(wxDialog& dialog, const SModalRun& run)
{
    if (run.pages) {
        size_t i = 0;
        for (wxWindow* page = run.pages(dialog, i); page; page = run.pages(dialog, ++i)) {
            if (testing::AssertionResult result = Sweep(page, run.name + "_" + std::to_string(i)); !result)
                return result;
        }
        return i > 0 ? testing::AssertionSuccess() : testing::AssertionFailure() << run.name << ": no page showed";
    }
    wxBookCtrlBase* book = BookOf(dialog);
    if (!book)
        return Sweep(&dialog, run.name);
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        book->SetSelection(i);
        if (testing::AssertionResult result = Sweep(book->GetPage(i), run.name + "_" + std::to_string(i)); !result)
            return result;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult CWindowSweep::PressEnd(wxDialog& dialog, const std::string& name, EEnd end)
{
    const SCounts before = m_Counts;
    testing::AssertionResult result = PressEndKey(dialog, name, end);
    m_ByWindow[EndName(name, end)].Add(m_Counts.Since(before));
    return result;
}

testing::AssertionResult CWindowSweep::PressEndKey(wxDialog& dialog, const std::string& name, EEnd end)
{
    const bool hasCancel = HasButton(&dialog, wxID_CANCEL);
    const int code = end == EEnd::kEsc ? WXK_ESCAPE : WXK_RETURN;
    const char* key = end == EEnd::kEsc ? "Esc" : "Enter";
    if (!FocusWithKeyboard(&dialog))
        return testing::AssertionFailure() << name << ": the dialog did not get the keyboard for " << key;
    m_pCloser->m_nAwaitedKey = code;
    m_pCloser->m_bKeySeen = false;
    if (!CKeyDriver::PressKey(code))
        return testing::AssertionFailure() << name << ": the display's keyboard cannot send " << key;
    ++m_Counts.keys;
    const bool seen = WaitFor([this, &dialog] { return m_pCloser->m_bKeySeen || !dialog.IsModal(); },
                              std::chrono::seconds(10));
    m_pCloser->m_nAwaitedKey = WXK_NONE;
    if (!seen)
        return testing::AssertionFailure() << name << ": " << key << " did not reach the dialog";
    if (end == EEnd::kEsc) {
        if (!WaitFor([&dialog] { return !dialog.IsModal(); }, std::chrono::seconds(10)))
            return testing::AssertionFailure() << name << ": Esc did not end the dialog";
        ++m_Counts.dialogsEnded;
        if (hasCancel && dialog.GetReturnCode() != wxID_CANCEL)
            return testing::AssertionFailure() << name << ": Esc ended the dialog with " << dialog.GetReturnCode()
                                               << ", not Cancel";
        return testing::AssertionSuccess();
    }
    // Enter either ends the dialog through its default button or leaves it answering (the button
    // checked the values and kept it open).
    if (!WaitForQueuedEvents())
        return testing::AssertionFailure() << name << ": the program stopped answering after " << key;
    m_Counts.dialogsEnded += dialog.IsModal() ? 0 : 1;
    return testing::AssertionSuccess();
}

std::string CWindowSweep::EndName(const std::string& name, EEnd end)
{
    return name + (end == EEnd::kEsc ? "_esc" : "_enter");
}

std::string CWindowSweep::Summary() const
{
    return SummaryOf(m_Counts);
}

std::string CWindowSweep::SummaryOf(const SCounts& counts)
{
    return "windows " + std::to_string(counts.windows) + ", menus opened " + std::to_string(counts.menus) +
           " (by " + std::to_string(counts.rightClicks) + " right-clicks and the Alt letters), keys " + std::to_string(counts.keys) +
           " (accelerators " + std::to_string(counts.accelerators) + "), text boxes " +
           std::to_string(counts.textBoxes) + " (" + std::to_string(counts.textBoxesPassedOn) +
           " more passed the keyboard on), dialogs closed " + std::to_string(counts.dialogsClosed) +
           ", dialogs ended by Esc or Enter " + std::to_string(counts.dialogsEnded) + ", texts put into boxes of one line " +
           std::to_string(counts.pastes);
}

void CWindowSweep::SCounts::Add(const SCounts& other)
{
    for (const SCountField& field : kCountFields)
        this->*field.count += other.*field.count;
}

CWindowSweep::SCounts CWindowSweep::SCounts::Since(const SCounts& earlier) const
{
    SCounts since = *this;
    for (const SCountField& field : kCountFields)
        since.*field.count -= earlier.*field.count;
    return since;
}

void RunShard(const SweepSteps& steps, int shard, int shards)
{
    for (size_t i = static_cast<size_t>(shard); i < steps.size(); i += static_cast<size_t>(shards)) {
        SCOPED_TRACE(steps[i].first);
        steps[i].second();
    }
}

} // namespace UiTest
