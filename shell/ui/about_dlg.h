#pragma once
// Help > About: the program's icon, name and "Version: <version>", and OK.
#include <string>
#include <wx/dialog.h>

class CAboutDlg : public wxDialog {
public:
    CAboutDlg(wxWindow* parent, const std::string& version, const std::string& iconFile);
};
