#pragma once
// Preferences > "Environment": the look of the toolbars and menus and of the docking panes.
#include "shell/ui/sa_prefs_sub_dlg.h"

class CPrefsEnvironmentPage : public CSAPrefsSubDlg {
public:
    explicit CPrefsEnvironmentPage(CPreferences& prefs)
        : CSAPrefsSubDlg(prefs, "PREFERENCES_ENVIRONMENT")
    {
    }

protected:
    void CreateControls() override;
};
