#pragma once
// The main frame's help and status line, as windows use them: help topics, a script action's
// help, the editor's "Quick help" box and the status text. Without a frame nothing is shown.
//
// The frame installs its help while it exists, for the helpers below every dialog and text box
// (F1 on any window, the status line of a paste) that are made where no frame is at hand to hand
// it; every other role is handed to the windows that use it.
#include "foundation/scoped_service.h"

#include <string>

class wxString;
class wxTextCtrl;

class IFrameHelp {
public:
    virtual ~IFrameHelp() = default;

    // A topic of the help map in the help window; false when nothing was shown.
    virtual bool ShowTopic(const std::string& key) = 0;
    // A script action's help; false when none could be shown.
    virtual bool ShowActionHelp(const std::string& action) = 0;
    // A built-in action's page in the Help pane while the pane is open.
    virtual void ShowActionHelpInPane(const std::string& action) = 0;
    // The "Quick help" box the script editor's action tips go to; null without one.
    virtual wxTextCtrl* GetQuickHelp() = 0;
    // The first pane of the status bar.
    virtual void SetStatusText(const wxString& text) = 0;
};

// The help in force; never null.
IFrameHelp& FrameHelp();
// Installs the help (nullptr restores that of no frame). The caller keeps ownership.
void SetFrameHelp(IFrameHelp* help);

template <>
struct ServiceSeam<IFrameHelp> {
    static IFrameHelp* Installed() { return &FrameHelp(); }
    static void Install(IFrameHelp* help) { SetFrameHelp(help); }
};
