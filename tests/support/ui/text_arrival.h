#pragma once
// The ways a person puts text into a box with the mouse and keys, sent as real input on the test
// display: Ctrl+V of the clipboard, a middle-click paste of the primary selection, and a drag of
// the text from a window of its own dropped onto the box. The drag's window stands in a window
// group of its own, so that a modal dialog's grab leaves it usable, stays above the other windows
// and never takes the keyboard.
#include <memory>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

namespace UiTest {

class CTextArrival {
public:
    enum class EPath { kCtrlV, kPrimarySelection, kDrop };
    static const char* NameOf(EPath path);

    CTextArrival();
    ~CTextArrival();
    CTextArrival(const CTextArrival&) = delete;
    CTextArrival& operator=(const CTextArrival&) = delete;

    // Puts the text into the box by that path (Ctrl+V into the focused box; a middle-click or a
    // drop near the start of the box): true once the input has reached the program and, for a drop,
    // the drop has ended. The box's value is the caller's to wait for.
    bool Put(EPath path, const wxString& text, wxWindow* box);

private:
    class CDragSource;
    bool Drop(const wxString& text, wxPoint at);
    std::unique_ptr<CDragSource> m_pSource;
    bool m_bShifted = false;
};

// The point of a text box, or of an editable combo box's text, that input aimed at its text uses.
wxPoint TextPointOf(wxWindow* box);

} // namespace UiTest
