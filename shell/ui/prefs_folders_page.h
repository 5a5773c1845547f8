#pragma once
// Preferences > "Folders": where builds keep their temporary files, where clients are built by
// default, where the preference files and the projects live, and a folder of further themes.
#include "shell/ui/sa_prefs_sub_dlg.h"

class CPrefsFoldersPage : public CSAPrefsSubDlg {
public:
    explicit CPrefsFoldersPage(CPreferences& prefs) : CSAPrefsSubDlg(prefs, "PREFERENCES_FOLDERS") {}

protected:
    void CreateControls() override;

private:
    void AddFolderRow(wxSizer* grid, const wxString& label, std::string& field, bool browse);
};
