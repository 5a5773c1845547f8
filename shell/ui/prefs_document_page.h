#pragma once
// Preferences > "Document": autosave (on or off, how often, how many copies are kept), the
// number of undo levels, and whether new projects start with the Project Wizard. The interval
// and purge level are usable only while autosave is on; they keep their values when it is off.
#include "shell/ui/sa_prefs_sub_dlg.h"

#include <vector>

class CPrefsDocumentPage : public CSAPrefsSubDlg {
public:
    explicit CPrefsDocumentPage(CPreferencesValues& values) : CSAPrefsSubDlg(values, "PREFERENCES_DOCUMENT") {}

    wxCheckBox* GetEnabledCheck() const { return m_pEnabled; }
    wxSpinCtrl* GetIntervalSpin() const { return m_pInterval; }

protected:
    void CreateControls() override;
    void UpdateEnabling() override;

private:
    wxCheckBox* m_pEnabled = nullptr;
    wxSpinCtrl* m_pInterval = nullptr;
    std::vector<wxWindow*> m_aAutoSaveControls;
};
