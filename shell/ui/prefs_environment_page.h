#pragma once
// Preferences > "Environment": the look of the toolbars and menus and of the docking panes.
#include "shell/ui/sa_prefs_sub_dlg.h"

class CPrefsEnvironmentPage : public CSAPrefsSubDlg {
public:
    explicit CPrefsEnvironmentPage(CPreferencesValues& values)
        : CSAPrefsSubDlg(values, "PREFERENCES_ENVIRONMENT")
    {
    }

protected:
    void CreateControls() override;
};
