#pragma once
// Preferences > "Build": how Publish > Build runs and what follows it, and the fonts a build
// leaves out.
#include "shell/ui/sa_prefs_sub_dlg.h"

class CPrefsBuildPage : public CSAPrefsSubDlg {
public:
    explicit CPrefsBuildPage(CPreferences& prefs) : CSAPrefsSubDlg(prefs, "PREFERENCES_BUILD") {}

protected:
    void CreateControls() override;
};
