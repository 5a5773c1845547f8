#pragma once
// Preferences > "Updates": whether the program looks for a newer version of itself, quietly or
// not, and every how many days.
#include "shell/ui/sa_prefs_sub_dlg.h"

#include <vector>

class CPrefsUpdatesPage : public CSAPrefsSubDlg {
public:
    explicit CPrefsUpdatesPage(CPreferences& prefs) : CSAPrefsSubDlg(prefs, "PREFERENCES_UPDATES") {}

protected:
    void CreateControls() override;
    void UpdateEnabling() override;

private:
    std::vector<wxWindow*> m_aDependent;
};
