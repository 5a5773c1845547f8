#pragma once
// Preferences > "Document": autosave (on or off, how often, how many copies are kept), the
// number of undo levels, and whether new projects start with the Project Wizard. The interval
// and purge level are usable only while autosave is on; they keep their values when it is off.
#include "shell/ui/sa_prefs_sub_dlg.h"

#include <vector>

class CPrefsDocumentPage : public CSAPrefsSubDlg {
public:
    explicit CPrefsDocumentPage(CPreferences& prefs) : CSAPrefsSubDlg(prefs, "PREFERENCES_DOCUMENT") {}

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxCheckBox* GetEnabledCheck() const { return m_pEnabled; }
    wxSpinCtrl* GetIntervalSpin() const { return m_pInterval; }

protected:
    void CreateControls() override;
    void UpdateEnabling() override;

private:
    wxCheckBox* m_pEnabled = nullptr;
    wxSpinCtrl* m_pInterval = nullptr;
    std::vector<wxWindow*> m_aAutoSaveControls;
    // The "New Projects" radio index: 0 start with the wizard (ShowProjWizard set), 1 empty.
    int m_nNewProjectChoice = 0;
};
