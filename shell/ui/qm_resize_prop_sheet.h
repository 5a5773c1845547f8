#pragma once
// The resizable property sheet of the settings and editor sheets. With a placement key its
// position and size are kept in the profile (section = key, entry "WindowPlacement") and come
// back when a sheet with that key opens again; without a saved placement it opens at its
// preferred size (no larger than the work area), centred.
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

    std::string m_strPlacementKey;
    int m_nLastActivePage = 0;

private:
    int m_nPreferredWidth;
    int m_nPreferredHeight;
    bool m_bSaved = false;
};
