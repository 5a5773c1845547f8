#pragma once
// Helpers of the window tests: event pumping, waiting for a condition, and screenshots.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>
#include <wx/mousestate.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

struct _XDisplay;
class wxBookCtrlBase;
class wxImage;
class wxRect;
class wxWindow;

// A failed comparison of sizes, points or rectangles prints their numbers, not their bytes.
void PrintTo(const wxSize& size, std::ostream* out);
void PrintTo(const wxPoint& point, std::ostream* out);
void PrintTo(const wxRect& rect, std::ostream* out);

namespace UiTest {

// No wait here is for a time, which proves nothing on a busy machine: each is for a state.

// Dispatches waiting toolkit events, CallAfter calls and idle handlers (menus and toolbars update
// there) until done() holds or the timeout ends; done()'s last answer.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds timeout = std::chrono::seconds(30));

// Pumps events until the events and calls queued so far have been handled (a call queued now has
// run); false when the program stops answering within the timeout.
bool WaitForQueuedEvents(std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Moves the pointer to the screen point, and clicks the button where the pointer is, by XTest as a
// mouse does; handed over as HandOver does. A click on a window can come later still: the window
// manager takes it first (to focus and raise the window) and passes it on.
void MovePointer(wxPoint screenPoint);
void ClickButton(int button);

// Clicks the button at the screen point as a person does (the pointer goes there first, then the
// button is pressed and released by XTest), and waits until the release has reached a window of the
// program and what the click queued has run: the window manager takes each click first (to focus
// and raise the window) and passes it on only then, so the click's events may come well after the
// server took it. False when the click does not reach the
// program within the timeout, or when the window at the point runs no frame first (the click waits
// for one, so that it lands where the program placed the window). A click near the last press
// waits until the double-click time has passed, so that it stays a single click (DoubleClick makes
// a double one).
bool Click(wxPoint screenPoint, int button = wxMOUSE_BTN_LEFT, std::chrono::milliseconds timeout = std::chrono::seconds(10));
// Presses, or releases, the button where the pointer is by XTest, and waits as Click does until
// that has reached a window of the program and what it queued has run (a drag: press, moves,
// release). False when it does not within the timeout.
bool PressButton(int button = wxMOUSE_BTN_LEFT, std::chrono::milliseconds timeout = std::chrono::seconds(10));
bool ReleaseButton(int button = wxMOUSE_BTN_LEFT, std::chrono::milliseconds timeout = std::chrono::seconds(10));
// Releases the button by XTest and hands the release over as HandOver does, without waiting for a
// widget to take it: the release that ends a drag goes to the toolkit's drag, which the caller
// waits for.
void ReleaseButtonOfDrag(int button = wxMOUSE_BTN_LEFT);
// A left click on the window manager's own part of a window (its title bar's close button, say),
// which the window manager takes and does not pass on: returns once the pointer is at the point
// and the X server has the click; the caller waits for what it leads to. False when the pointer
// did not get there within the timeout.
bool ClickWindowManagerFrame(wxPoint screenPoint, std::chrono::milliseconds timeout = std::chrono::seconds(10));
// Two clicks at the screen point, as Click makes one, that the toolkit takes for a double click;
// false when the second release does not reach the program within the timeout.
bool DoubleClick(wxPoint screenPoint, int button = wxMOUSE_BTN_LEFT,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
// The first half of a drag as a person makes it: the left button pressed at from (once the press
// has reached the program), then the pointer moved to `to` in steps, each handed to the program
// before the next. The button stays down for ReleaseButton, the drop. A press that would pair with
// the last one into a double click waits as Click does. False when the press, or a step, does not
// reach the program within the timeout.
bool PressAndDrag(wxPoint from, wxPoint to, int steps = 8,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Hands the input that the connection sent by XTest to the toolkit: when it returns, the server
// has taken it and the toolkit has read and dispatched the events it caused.
void HandOver(_XDisplay* sender);

// Waits until the window's top-level window is mapped on the display and the window manager has
// placed it (its place and size on the screen stay the same over two looks); false when that does not happen
// within the timeout.
bool WaitUntilPlaced(wxWindow* window, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// WaitUntilPlaced, then raises the window's top-level window until the window manager has made it
// the active one and it has the keyboard (HasKeyboard), so that keys and clicks reach it: a window
// opened right after another one took keys may be left behind it. False when either does not
// happen within the timeout.
bool WaitUntilActive(wxWindow* window, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Gives the window the focus and waits as WaitUntilActive does until its top-level window has the
// keyboard, so that a key sent next (Esc to a dialog, say) reaches it rather than the window that
// had the keyboard before. False when that does not happen within the timeout.
bool FocusWithKeyboard(wxWindow* window, std::chrono::milliseconds timeout = std::chrono::seconds(30));

// The size the X server holds now for the window's top-level window, the window manager's frame
// left out: what the toolkit has sent so far, or the window manager has set. A size the program
// asked for but the toolkit has not yet sent is not in it.
wxSize SizeOnServer(wxWindow* window);

// Whether a key pressed now goes to the window's top-level window: the X server's input focus is
// in it, and the toolkit has taken that focus in (the window is active). wxWindow::FindFocus() is
// no answer: as soon as a window just shown calls SetFocus it names that control, before the
// window manager has given the window the input focus; keys sent meanwhile go to the window that
// still has it.
bool HasKeyboard(wxWindow* window);

// Whether the X server's input focus is in a window of this program, so that a key pressed now is
// the program's (rather than another process's, whose window has the focus).
bool InputFocusInProgram();

// Waits until the window manager has handled every request the program sent it so far (a raise,
// a move): its answer to a request sent after them has come. False when it does not answer within
// the timeout.
bool WaitForWindowManager(std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Whether the window manager stacks the top-level window of upper above that of lower (both
// shown).
bool StackedAbove(wxWindow* upper, wxWindow* lower);

// Whether the window manager names the window's top-level window its active one: the window its
// own keys (Alt+F4) act on. The toolkit may report a window active before the window manager has
// made it so.
bool ActiveForWindowManager(wxWindow* window);

// True while the toolkit shows a tooltip.
bool ToolTipShown();
// The text of the tooltip the toolkit shows now; empty when none shows.
wxString ShownToolTipText();

// Gives the window's own scroll bars room of their own beside its content, as desktops without
// overlay scroll bars show them (the test display's toolkit overlays them by default).
void UseClassicScrollBars(wxWindow* window);

// Types the text into the window that has the keyboard, one key a character as CKeyDriver::Type
// presses them, and returns once the keys' events have been handled; false when a character could
// not be put on a key, a press did not reach the program, or the program stops answering.
bool TypeText(const wxString& text);

// What the screen shows in the area (screen coordinates), as it is stacked now; not OK when the
// display cannot be read.
wxImage CaptureScreen(const wxRect& area);

// Refreshes the windows and waits until the toolkit has painted the top-level windows they are in
// (a paint of their frame clocks after the refresh) and the server has the pixels; false when no
// paint came.
bool Repaint(const std::vector<wxWindow*>& windows);

// Waits until the toolkit has run a frame of the window's top-level window and the server has what
// it sent: a move or resize the program made is then on the server, so that input sent to a point
// reaches the window the program placed there (the toolkit applies its windows' places and sizes
// only in a frame). False when no frame came: the window is not shown, or its frames are held.
bool WaitForFrame(wxWindow* window, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Saves what the screen shows of the window as out/screenshots/<name>.png, once the window has
// painted itself anew; the path, or empty when the picture could not be taken. The pointer goes to
// the display's far corner first, so no hover look or tooltip shows in the picture.
std::string SaveScreenshot(wxWindow* window, const std::string& name);
// The same for the area the windows cover together, as they are stacked now (no window is
// raised): a dialog in front of the window it was opened from.
std::string SaveScreenshotOfArea(const std::vector<wxWindow*>& windows, const std::string& name);
// What is wrong with a saved picture of a window of the given size: empty when the file reads as
// a picture of that size in more than one colour, otherwise what it is instead.
std::string PictureFault(const std::string& path, const wxSize& size);

// The names of the book's tabs that the toolkit does not show whole: scrolled out of the tab row,
// or given less room than the name needs.
std::vector<std::string> TabsNotShownWhole(wxBookCtrlBase* book);

// The XDG_CONFIG_HOME the running test has to itself (made fresh before each test).
std::string ConfigHome();

// The desktop's caret settings (whether carets blink, and the seconds without input after which
// they stop) as a user sets them, for as long as this lives.
class CDesktopCaretBlink {
public:
    CDesktopCaretBlink(bool bBlink, int nTimeoutSeconds);
    ~CDesktopCaretBlink();
    CDesktopCaretBlink(const CDesktopCaretBlink&) = delete;
    CDesktopCaretBlink& operator=(const CDesktopCaretBlink&) = delete;

private:
    int m_nSavedBlink = 1;
    int m_nSavedTimeout = 10;
};

} // namespace UiTest
