#pragma once
// File > Properties: the "Project File Properties" sheet with its General page (the project's
// descriptive fields, editable) and Statistics page (the file's size, times and versions).
// It edits a copy of the values; GetProperties gives the copy, which the caller applies on OK.
// The sheet keeps its place and size under "ProjFileProps"; Help and F1 show the topic of the
// page on top.
#include "shell/project_file_properties.h"
#include "foundation/ui/qm_resize_prop_sheet.h"

#include <utility>
#include <vector>

class wxFlexGridSizer;
class wxPanel;
class wxTextCtrl;

class CProjectFilePropertiesDlg : public CQMResizePropSheet {
public:
    CProjectFilePropertiesDlg(wxWindow* parent, const CProjectFileProperties& properties);

    const CProjectFileProperties& GetProperties() const { return m_Properties; }
    // Control of a field by its label ("&Author:"), for tests and screen readers alike.
    wxTextCtrl* GetField(const wxString& label) const;
    bool TransferDataFromWindow() override;

private:
    wxPanel* MakeGeneralPage();
    wxPanel* MakeStatisticsPage();
    wxTextCtrl* AddField(wxPanel* page, wxFlexGridSizer* grid, const wxString& label,
                         const std::string& value, long style);

    CProjectFileProperties m_Properties;
    std::vector<std::pair<wxString, wxTextCtrl*>> m_aFields;
};
