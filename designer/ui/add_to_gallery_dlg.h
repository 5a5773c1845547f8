#pragma once
// "Add to Gallery": the name and description under which a screen goes into the user's screen
// gallery. OK refuses a name that cannot name a gallery folder and asks before a screen of that
// name is overwritten.
#include <string>
#include <wx/dialog.h>

class IScreenDocument;
class wxTextCtrl;

class CAddToGalleryDlg : public wxDialog {
public:
    enum : int { kNameId = 1360, kDescriptionId = 1278 };

    // The gallery is the user's of the document (not owned; null: none).
    CAddToGalleryDlg(wxWindow* parent, IScreenDocument* document, const std::string& name,
                     const std::string& description);

    std::string GetScreenName() const { return m_strName; }
    std::string GetDescription() const { return m_strDescription; }
    wxTextCtrl* GetNameBox() const { return m_pName; }
    wxTextCtrl* GetDescriptionBox() const { return m_pDescription; }
    // OK as its button does: true when the dialog may close with the values taken.
    bool Accept();

private:
    IScreenDocument* m_pDocument;
    std::string m_strName;
    std::string m_strDescription;
    wxTextCtrl* m_pName = nullptr;
    wxTextCtrl* m_pDescription = nullptr;
};
