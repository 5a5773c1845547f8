#pragma once
// A toolbar of the main frame. Every layout of its tools and every paint asks the toolkit for the
// bar's default colours and font, each time from the widget's style; the frame's bars are alike, so
// they share the answer until the system's colours change. Asking every tool's command is not
// cheap either: it is done when the frame falls idle after a change (see CUiChangeCount), not
// after each blink of the caret.
#include <wx/aui/auibar.h>

class CFrameToolBar : public wxAuiToolBar {
public:
    CFrameToolBar(wxWindow* parent, long style);

    // Once the tools have changed: the bar holds the tooltip of the tool under the pointer now, as
    // a move of the pointer would give it. The text it held named the tool that stood there
    // before, and the toolkit would show that again over whatever button stands there now.
    void TipToolUnderPointer();

    wxVisualAttributes GetDefaultAttributes() const override;
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
};
