#include "tests/support/ui/context_menu_driver.h"

#include "tests/support/ui/ui_test_support.h"

#include <functional>
#include <sstream>
#include <string>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/scopeguard.h>
#include <wx/uiaction.h>
#include <wx/window.h>

namespace UiTest {

namespace {

constexpr auto kMenuTimeout = std::chrono::seconds(20);
// A menu still open this long after the keys were sent did not take them.
constexpr int kStuckMenuMilliseconds = 8000;

bool IsSelectable(const wxMenuItem& item)
{
    return !item.IsSeparator() && item.IsEnabled();
}

} // namespace

// Watches the toolkit's menu events for the whole application while a drive runs: the menu opens
// inside the toolkit's own loop, where the test's code does not run until it closes, so the keys
// are sent from here, level by level as each (sub)menu opens.
class CContextMenuDriver::CWatch : public wxEventFilter {
public:
    CWatch() { wxEvtHandler::AddFilter(this); }
    ~CWatch() override { wxEvtHandler::RemoveFilter(this); }

    void Start(const std::vector<wxString>& path)
    {
        m_bArmed = true;
        m_aPath = path;
        m_nLevel = 0;
        m_pTop = nullptr;
        m_bClosed = false;
        m_bSawRightUp = false;
        m_strFailure.clear();
    }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU_OPEN)
            OnOpen(static_cast<wxMenuEvent&>(event).GetMenu());
        else if (event.GetEventType() == wxEVT_MENU_CLOSE)
            OnClose(static_cast<wxMenuEvent&>(event).GetMenu());
        else if (event.GetEventType() == wxEVT_RIGHT_UP)
            m_bSawRightUp = true;
        return Event_Skip;
    }

    // A menu that opens once the drive is over (a key's pop-up menu, say) is not the driver's.
    void Disarm() { m_bArmed = false; }

    // Compared only: the menu may be gone once it closed.
    const wxMenu* m_pTop = nullptr;
    bool m_bClosed = false;
    bool m_bSawRightUp = false;
    wxString m_strFailure;
    std::vector<wxString> m_aLabels;
    std::vector<bool> m_aEnabled;

private:
    void OnOpen(wxMenu* menu)
    {
        if (!menu || m_bClosed || (!m_pTop && !m_bArmed))
            return;
        if (!m_pTop) {
            m_pTop = menu;
            m_aLabels.clear();
            m_aEnabled.clear();
            NoteLabels(*menu, {});
            m_StuckTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Escape("the menu did not take the keys"); });
            m_StuckTimer.StartOnce(kStuckMenuMilliseconds);
        }
        // The keys go once the toolkit has the menu up and its keyboard grab taken.
        // The menu stays while it is open, and the keys go only while it is.
        wxTheApp->CallAfter([this, menu] {
            if (!m_bClosed)
                SendKeysFor(*menu);
        });
    }

    void OnClose(wxMenu* menu)
    {
        if (menu == m_pTop && m_pTop) {
            m_bClosed = true;
            m_StuckTimer.Stop();
        }
    }

    void NoteLabels(const wxMenu& menu, const wxString& indent)
    {
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            m_aLabels.push_back(indent + (item->IsSeparator() ? wxString("-") : item->GetItemLabelText()));
            m_aEnabled.push_back(item->IsEnabled());
            if (const wxMenu* sub = item->GetSubMenu())
                NoteLabels(*sub, indent + "  ");
        }
    }

    void SendKeysFor(const wxMenu& menu)
    {
        if (m_nLevel >= m_aPath.size()) {
            Escape({});
            return;
        }
        const wxString& wanted = m_aPath[m_nLevel];
        int before = 0;
        const wxMenuItem* found = nullptr;
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            if (!item->IsSeparator() && item->GetItemLabelText() == wanted) {
                found = item;
                break;
            }
            before += IsSelectable(*item) ? 1 : 0;
        }
        if (!found || !found->IsEnabled()) {
            Escape(wxString::Format("\"%s\" is %s", wanted, found ? "disabled" : "not in the menu"));
            return;
        }
        wxUIActionSimulator keys;
        keys.Char(WXK_HOME);
        for (int i = 0; i < before; ++i)
            keys.Char(WXK_DOWN);
        ++m_nLevel;
        keys.Char(found->IsSubMenu() ? WXK_RIGHT : WXK_RETURN);
    }

    void Escape(const wxString& failure)
    {
        if (!failure.empty() && m_strFailure.empty())
            m_strFailure = failure;
        wxUIActionSimulator().Char(WXK_ESCAPE);
        // Esc leaves a submenu first: the timer sends it again until the whole menu is closed.
        if (!m_bClosed)
            m_StuckTimer.StartOnce(1000);
    }

    std::vector<wxString> m_aPath;
    bool m_bArmed = false;
    size_t m_nLevel = 0;
    wxTimer m_StuckTimer;
};

CContextMenuDriver::CContextMenuDriver() : m_pWatch(std::make_unique<CWatch>()) {}

CContextMenuDriver::~CContextMenuDriver() = default;

const std::vector<wxString>& CContextMenuDriver::LastLabels() const
{
    return m_pWatch->m_aLabels;
}

const std::vector<bool>& CContextMenuDriver::LastEnabled() const
{
    return m_pWatch->m_aEnabled;
}

testing::AssertionResult CContextMenuDriver::Choose(wxPoint screenPoint, const std::vector<wxString>& path)
{
    return Drive(screenPoint, path, true);
}

testing::AssertionResult CContextMenuDriver::OpenAndClose(wxPoint screenPoint)
{
    return Drive(screenPoint, {}, true);
}

testing::AssertionResult CContextMenuDriver::Probe(wxPoint screenPoint, bool* opened)
{
    const testing::AssertionResult result = Drive(screenPoint, {}, false);
    *opened = m_pWatch->m_pTop != nullptr;
    return result;
}

void CContextMenuDriver::RightClick(wxPoint at)
{
    // A second right-click at the same place within the double-click time would be a double
    // click, which opens no menu: the driver waits until that time has passed since its last one.
    const auto doubleClick = std::chrono::milliseconds(std::max(0, wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)));
    WaitFor([this, doubleClick] { return std::chrono::steady_clock::now() - m_LastClick > doubleClick; },
            doubleClick + std::chrono::seconds(1));
    wxUIActionSimulator mouse;
    mouse.MouseMove(at);
    WaitFor([at] { return wxGetMousePosition() == at; }, std::chrono::seconds(5));
    mouse.MouseClick(wxMOUSE_BTN_RIGHT);
    m_LastClick = std::chrono::steady_clock::now();
}

testing::AssertionResult CContextMenuDriver::Drive(wxPoint at, const std::vector<wxString>& path, bool menuExpected)
{
    m_pWatch->Start(path);
    wxON_BLOCK_EXIT_OBJ0(*m_pWatch, CWatch::Disarm);
    RightClick(at);
    if (!menuExpected) {
        // The click is handled once its release has come and the calls queued meanwhile (a menu
        // opened after the click) have run.
        WaitFor([this] { return m_pWatch->m_bSawRightUp || m_pWatch->m_pTop; }, std::chrono::seconds(5));
        bool handled = false;
        wxTheApp->CallAfter([&handled] { handled = true; });
        WaitFor([&] { return handled || m_pWatch->m_pTop; }, std::chrono::seconds(5));
        if (!m_pWatch->m_pTop)
            return testing::AssertionSuccess();
    }
    return WaitForChoice([at] {
        const wxWindow* under = wxFindWindowAtPoint(at);
        std::ostringstream where;
        where << "a right-click at (" << at.x << ", " << at.y << ") on "
              << (under ? under->GetClassInfo()->GetClassName() + wxString(" ") + under->GetName() : wxString("nothing"));
        return where.str();
    });
}

testing::AssertionResult CContextMenuDriver::ChooseByKey(int key, int modifiers, const std::vector<wxString>& path)
{
    m_pWatch->Start(path);
    wxON_BLOCK_EXIT_OBJ0(*m_pWatch, CWatch::Disarm);
    const wxWindow* focus = wxWindow::FindFocus();
    const std::string where =
        "the key " + std::to_string(key) + " on " + (focus ? focus->GetName().utf8_string() : std::string("nothing"));
    wxUIActionSimulator().Char(key, modifiers);
    return WaitForChoice([where] { return where; });
}

testing::AssertionResult CContextMenuDriver::WaitForChoice(const std::function<std::string()>& where)
{
    if (!WaitFor([this] { return m_pWatch->m_bClosed; }, kMenuTimeout)) {
        return testing::AssertionFailure() << (m_pWatch->m_pTop ? "the menu did not close" : "no menu opened")
                                           << " after " << where();
    }
    // The chosen command runs when the toolkit's menu loop has ended.
    PumpEvents();
    if (!m_pWatch->m_strFailure.empty())
        return testing::AssertionFailure() << m_pWatch->m_strFailure.utf8_string();
    return testing::AssertionSuccess();
}

wxPoint MiddleOf(const wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    return rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
}

} // namespace UiTest
