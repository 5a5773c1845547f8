#pragma once
// Preferences > "Script Editor": syntax checking, what a double-click on an action does, the
// question before cancelling modified scripts, and which actions the Action Wizard offers.
#include "shell/ui/sa_prefs_sub_dlg.h"

class CPrefsScriptEditorPage : public CSAPrefsSubDlg {
public:
    explicit CPrefsScriptEditorPage(CPreferences& prefs)
        : CSAPrefsSubDlg(prefs, "PREFERENCES_SCRIPT_EDITOR")
    {
    }

protected:
    void CreateControls() override;
};
