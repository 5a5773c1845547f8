#pragma once
// The windows of the scrolling-text and group-box controls as the controls see them, and how a
// label's mnemonic moves the focus. The user interface implements them; the host's
// ICtrlWindowFactory makes them.
#include "foundation/qm_font.h"
#include "screens/ctrl_window.h"
#include "screens/screen_geometry.h"

#include <cstdint>
#include <string>
#include <string_view>

// Horizontal alignment of a scrolling text's lines.
enum ScrollingTextAlign : int32_t {
    kTextAlignLeft = 0,
    kTextAlignCenter = 1,
    kTextAlignRight = 2,
};

// How the edit window of a scrolling text in text mode is made. Every such window has a sunken
// client edge and is a tab stop.
struct CScrollingTextEditOptions {
    bool bMultiLine = true;
    bool bVertScroll = false;  // a vertical scroll bar (multi-line only)
    bool bAutoVScroll = false; // scrolls as the caret moves down (multi-line only)
    bool bHorizScroll = false; // a horizontal scroll bar (multi-line only)
    bool bAutoHScroll = false; // scrolls as the caret moves right (single line only)
    bool bReadOnly = false;
    int32_t nAlign = kTextAlignLeft;
    bool bDisabled = false;
    bool bRTLReading = false;

    bool operator==(const CScrollingTextEditOptions&) const = default;
};

// The multi-line (or single-line) edit window of a scrolling text in text mode.
class IScrollingTextWnd : public ICtrlWindow {
public:
    virtual void SetWindowText(std::string_view text) = 0;
    virtual std::string GetWindowText() const = 0;
    virtual void SetReadOnly(bool bReadOnly) = 0;
    // Colours as COLORREF values; the window's background brush follows the background colour.
    // A window that is never given colours draws black on white.
    virtual void SetColors(uint32_t crText, uint32_t crBackground) = 0;
    virtual void SetFont(const CQMFont& font) = 0;
    // From now on the window reports the user's changes to its control.
    virtual void MarkInitialised() = 0;
    // Lifts the text limit, puts the caret at the end, scrolls it into view when asked and
    // inserts the text there; a visible parent is repainted at once.
    virtual void AppendText(std::string_view text, bool bScroll) = 0;
};

// The window that shows a scrolling text as HTML.
class IWebBrowserWnd : public ICtrlWindow {
public:
    // Whether the browser holds a document that a page can be loaded into.
    virtual bool HasDocument() const = 0;
    // Replaces the document with a new one read from the HTML text.
    virtual void LoadHtml(std::string_view html) = 0;
    // Shows the page at the address; an empty address shows nothing.
    virtual void Navigate(std::string_view address) = 0;
};

// The framed caption of a group box.
class IGroupBoxWnd : public ICtrlWindow {
public:
    virtual void SetWindowText(std::string_view text) = 0;
    virtual void SetFont(const CQMFont& font) = 0;
};

// How a label's mnemonic hands the focus to the control that follows it.
enum LabelFocusKind : int32_t {
    kLabelFocusWindow = 0,    // focus the control's window
    kLabelFocusSelectAll = 1, // edit field: focus it and select all its text, caret in view
    kLabelFocusList = 2,      // list box: focus the window of its list kind; with no item
                              // selected, select the first
};
