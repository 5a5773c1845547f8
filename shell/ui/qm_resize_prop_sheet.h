#pragma once
// The resizable property sheet of the settings and editor sheets. With a placement key its
// position and size are kept in the profile (section = key, entry "WindowPlacement") and come
// back when a sheet with that key opens again; without a saved placement it opens at its
// preferred size (no larger than the work area), centred.
#include <map>
#include <string>
#include <wx/propdlg.h>

class CQMResizePropSheet : public wxPropertySheetDialog {
public:
    CQMResizePropSheet(wxWindow* parent, const wxString& caption, int width = -1, int height = -1);
    ~CQMResizePropSheet() override;

    // Places the sheet once its pages are added (the sheet's initialisation).
    void InitPlacement();
    // Writes the placement now (also done when the sheet goes).
    void SavePlacement();

    // OK, Cancel and Help, no Apply. Help and F1 show the help topic of the page on top.
    void CreateSheetButtons();
    void SetPageHelpTopic(wxWindow* page, std::string key);
    // The topic of the page on top; empty when it has none.
    std::string GetCurrentHelpTopic() const;

    std::string m_strPlacementKey;
    int m_nLastActivePage = 0;

private:
    int m_nPreferredWidth;
    int m_nPreferredHeight;
    bool m_bSaved = false;
    std::map<const wxWindow*, std::string> m_helpTopics;
};
