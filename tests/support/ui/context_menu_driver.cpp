#include "tests/support/ui/context_menu_driver.h"

#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtk/gtk.h>
#include <sstream>
#include <string>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/scopeguard.h>
#include <wx/window.h>

namespace UiTest {

namespace {

constexpr auto kMenuTimeout = std::chrono::seconds(20);
// How long a click may take to reach the program on a busy machine: the window manager takes each
// click first and passes it on only then (as the test support's clicks allow).
constexpr auto kClickDelivery = std::chrono::seconds(10);
// A menu still open this long after the keys were sent did not take them.
constexpr int kStuckMenuMilliseconds = 8000;

// Whether the window at the screen point is where the program placed it, on the server too: a
// click sent before the toolkit's next frame can land on a window still in its old place (a button
// of the page shown before, say).
bool LaidOutOnServer(wxPoint at)
{
    wxWindow* under = wxFindWindowAtPoint(at);
    return !under || WaitForFrame(under);
}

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
    CWatch()
    {
        wxEvtHandler::AddFilter(this);
        m_nReleaseSignal = g_signal_lookup("button-release-event", GTK_TYPE_WIDGET);
        m_nReleaseHook = g_signal_add_emission_hook(m_nReleaseSignal, 0, &CWatch::OnRelease, this, nullptr);
    }
    ~CWatch() override
    {
        g_signal_remove_emission_hook(m_nReleaseSignal, m_nReleaseHook);
        wxEvtHandler::RemoveFilter(this);
    }

    void Start(const std::vector<wxString>& path)
    {
        m_bArmed = true;
        m_aPath = path;
        m_nLevel = 0;
        m_pTop = nullptr;
        m_bClosed = false;
        m_bReleased = false;
        m_strFailure.clear();
    }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU_OPEN)
            OnOpen(static_cast<wxMenuEvent&>(event).GetMenu());
        else if (event.GetEventType() == wxEVT_MENU_CLOSE)
            OnClose(static_cast<wxMenuEvent&>(event).GetMenu());
        return Event_Skip;
    }

    // A menu that opens once the drive is over (a key's pop-up menu, say) is not the driver's.
    void Disarm() { m_bArmed = false; }

    // Compared only: the menu may be gone once it closed.
    const wxMenu* m_pTop = nullptr;
    bool m_bClosed = false;
    // The right button's release has reached a widget of the program: the window manager, which
    // takes each click first, has passed the click on.
    bool m_bReleased = false;
    wxString m_strFailure;
    std::vector<wxString> m_aLabels;
    std::vector<bool> m_aEnabled;

private:
    static gboolean OnRelease(GSignalInvocationHint*, guint count, const GValue* values, gpointer self)
    {
        const auto* event = count > 1 ? static_cast<const GdkEventButton*>(g_value_get_boxed(&values[1])) : nullptr;
        if (event && event->button == 3)
            static_cast<CWatch*>(self)->m_bReleased = true;
        return TRUE;
    }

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
        bool sent = CKeyDriver::PressKey(WXK_HOME);
        for (int i = 0; sent && i < before; ++i)
            sent = CKeyDriver::PressKey(WXK_DOWN);
        ++m_nLevel;
        if (!sent || !CKeyDriver::PressKey(found->IsSubMenu() ? WXK_RIGHT : WXK_RETURN))
            Escape(wxString::Format("a key for \"%s\" did not reach the menu", wanted));
    }

    void Escape(const wxString& failure)
    {
        if (!failure.empty() && m_strFailure.empty())
            m_strFailure = failure;
        if (!CKeyDriver::PressKey(WXK_ESCAPE) && m_strFailure.empty())
            m_strFailure = "Esc did not reach the menu";
        // Esc leaves a submenu first: the timer sends it again until the whole menu is closed.
        if (!m_bClosed)
            m_StuckTimer.StartOnce(1000);
    }

    std::vector<wxString> m_aPath;
    guint m_nReleaseSignal = 0;
    gulong m_nReleaseHook = 0;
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

bool CContextMenuDriver::MayPairWithLastClick(wxPoint at) const
{
    if (!m_bClicked)
        return false;
    // The toolkit's double-click area: the metric is its width, centred on the first click.
    const int reachX = std::max(1, wxSystemSettings::GetMetric(wxSYS_DCLICK_X));
    const int reachY = std::max(1, wxSystemSettings::GetMetric(wxSYS_DCLICK_Y));
    return std::abs(at.x - m_LastPoint.x) <= reachX && std::abs(at.y - m_LastPoint.y) <= reachY;
}

void CContextMenuDriver::RightClick(wxPoint at)
{
    // A second right-click near the last one within the double-click time would be a double
    // click, which opens no menu: there the driver waits until that time has passed since its
    // last one. A click farther away cannot pair with it.
    if (MayPairWithLastClick(at)) {
        const auto doubleClick =
            std::chrono::milliseconds(std::max(0, wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)));
        const auto paired = m_LastClick + doubleClick;
        WaitFor([paired] { return std::chrono::steady_clock::now() > paired; }, doubleClick + std::chrono::seconds(1));
    }
    if (!LaidOutOnServer(at))
        ADD_FAILURE() << "the window at (" << at.x << ", " << at.y << ") ran no frame";
    MovePointer(at);
    if (!WaitFor([at] { return wxGetMousePosition() == at; }, std::chrono::seconds(5)))
        ADD_FAILURE() << "the pointer did not reach (" << at.x << ", " << at.y << ")";
    ClickButton(wxMOUSE_BTN_RIGHT);
    m_LastClick = std::chrono::steady_clock::now();
    m_LastPoint = at;
    m_bClicked = true;
}

testing::AssertionResult CContextMenuDriver::Drive(wxPoint at, const std::vector<wxString>& path, bool menuExpected)
{
    m_pWatch->Start(path);
    wxON_BLOCK_EXIT_OBJ0(*m_pWatch, CWatch::Disarm);
    RightClick(at);
    if (!menuExpected) {
        // The click is handled once its release has come and the calls queued meanwhile (a menu
        // opened after the click) have run.
        if (!WaitFor([this] { return m_pWatch->m_bReleased || m_pWatch->m_pTop; }, kClickDelivery))
            return testing::AssertionFailure() << "the right-click at (" << at.x << ", " << at.y
                                               << ") did not reach the program";
        if (!WaitForQueuedEvents(kClickDelivery) && !m_pWatch->m_pTop)
            return testing::AssertionFailure() << "the program stopped answering after a right-click";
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
    if (!CKeyDriver::PressKey(key, modifiers))
        return testing::AssertionFailure() << "the display's keyboard cannot send " << where;
    return WaitForChoice([where] { return where; });
}

testing::AssertionResult CContextMenuDriver::ChooseByLeftClick(wxPoint at, const std::vector<wxString>& path)
{
    m_pWatch->Start(path);
    wxON_BLOCK_EXIT_OBJ0(*m_pWatch, CWatch::Disarm);
    if (!LaidOutOnServer(at))
        return testing::AssertionFailure() << "the window at (" << at.x << ", " << at.y << ") ran no frame";
    MovePointer(at);
    if (!WaitFor([at] { return wxGetMousePosition() == at; }, std::chrono::seconds(5)))
        return testing::AssertionFailure() << "the pointer did not reach (" << at.x << ", " << at.y << ")";
    ClickButton(wxMOUSE_BTN_LEFT);
    return WaitForChoice([at] {
        std::ostringstream where;
        where << "a left click at (" << at.x << ", " << at.y << ")";
        return where.str();
    });
}

testing::AssertionResult CContextMenuDriver::WaitForChoice(const std::function<std::string()>& where)
{
    if (!WaitFor([this] { return m_pWatch->m_bClosed; }, kMenuTimeout)) {
        return testing::AssertionFailure() << (m_pWatch->m_pTop ? "the menu did not close" : "no menu opened")
                                           << " after " << where();
    }
    // The chosen command runs when the toolkit's menu loop has ended.
    if (!WaitForQueuedEvents())
        return testing::AssertionFailure() << "the program stopped answering after the menu of " << where();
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
