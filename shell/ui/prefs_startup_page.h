#pragma once
// Preferences > "Startup": what the program shows when it starts without a project named.
#include "shell/ui/sa_prefs_sub_dlg.h"

class CPrefsStartupPage : public CSAPrefsSubDlg {
public:
    explicit CPrefsStartupPage(CPreferences& prefs) : CSAPrefsSubDlg(prefs, "PREFERENCES_STARTUP") {}

protected:
    void CreateControls() override;
};
