#pragma once
// Context menus driven as a person does: a real right-click with the pointer (or the key that opens
// the menu: the Menu key, Alt and a menu's letter), then the menu's own keys (Home, Down, Right
// into a submenu, Return, or Esc). The driver watches the toolkit's menu
// open and close events, so it waits for the menu that the click opened, wherever it pops up,
// and never for a fixed time.
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxMenu;
class wxWindow;

namespace UiTest {

class CContextMenuDriver {
public:
    CContextMenuDriver();
    ~CContextMenuDriver();
    CContextMenuDriver(const CContextMenuDriver&) = delete;
    CContextMenuDriver& operator=(const CContextMenuDriver&) = delete;

    // Right-clicks at the screen point, waits for the menu and chooses the item at the end of the
    // path (labels as shown, without their "&": {"Arrange", "Bring to Front"}). Fails when no
    // menu opens, an item of the path is missing or disabled, or the menu does not close.
    testing::AssertionResult Choose(wxPoint screenPoint, const std::vector<wxString>& path);

    // The same with the menu opened by a key press (WXK_MENU, or a letter with wxMOD_ALT for a
    // menu of the menu bar) in the window that has the keyboard.
    testing::AssertionResult ChooseByKey(int key, int modifiers, const std::vector<wxString>& path);

    // The same with the menu opened by a left click at the screen point (a toolbar's drop-down
    // button).
    testing::AssertionResult ChooseByLeftClick(wxPoint screenPoint, const std::vector<wxString>& path);

    // Right-clicks at the screen point, waits for the menu, and closes it with Esc.
    testing::AssertionResult OpenAndClose(wxPoint screenPoint);

    // Right-clicks at the screen point; a menu that opens is closed with Esc, and *opened says
    // whether one did. Without a menu it returns once the click has been handled.
    testing::AssertionResult Probe(wxPoint screenPoint, bool* opened);

    // Labels of the last menu that opened ("-" for a separator; a submenu's items follow it
    // indented by two blanks), and whether each was enabled.
    const std::vector<wxString>& LastLabels() const;
    const std::vector<bool>& LastEnabled() const;

private:
    class CWatch;
    testing::AssertionResult Drive(wxPoint at, const std::vector<wxString>& path, bool menuExpected);
    // Waits for the menu that the last input opened to close; where() names that input in a
    // failure.
    testing::AssertionResult WaitForChoice(const std::function<std::string()>& where);
    void RightClick(wxPoint at);
    // Whether a right-click at the point now could make a double click with the last one.
    bool MayPairWithLastClick(wxPoint at) const;

    std::unique_ptr<CWatch> m_pWatch;
    std::chrono::steady_clock::time_point m_LastClick;
    wxPoint m_LastPoint;
    bool m_bClicked = false;
};

// Screen coordinates of the middle of the window.
wxPoint MiddleOf(const wxWindow& window);

} // namespace UiTest
