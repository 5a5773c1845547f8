#pragma once
// "Screen Gallery": the gallery's screens by name (several may be selected), the description and
// a picture of the screen under the caret, and OK to take the chosen screens' files. The entries
// and their screens live while the dialog does; the caller loads the chosen files again.
#include "designer/screen_gallery.h"

#include <string>
#include <vector>
#include <wx/dialog.h>

class CScreenPreviewStatic;
class IScreenDocument;
class wxListBox;
class wxStaticText;

class CScreenGalleryDlg : public wxDialog {
public:
    enum : int { kListId = 1002, kDescriptionId = 1278, kPreviewId = 1069 };
    static constexpr const char* kPlacementKey = "RV20ScreensGallery";

    // Lists the gallery folders of the document (not owned; null: none), its screens made for it.
    CScreenGalleryDlg(wxWindow* parent, IScreenDocument* document);
    // Lists the given folders (tests).
    CScreenGalleryDlg(wxWindow* parent, const std::vector<std::string>& folders,
                      IScreenDocument* document = nullptr);
    ~CScreenGalleryDlg() override;

    void SetSeveralAllowed(bool bAllowed) { m_bSeveralAllowed = bAllowed; }
    // After OK: the chosen screen files in list order.
    const std::vector<std::string>& GetResult() const { return m_aResult; }

    const CScreenGallery::CEntryList& GetEntries() const { return m_aEntries; }
    wxListBox* GetList() const { return m_pList; }
    wxStaticText* GetDescription() const { return m_pDescription; }
    CScreenPreviewStatic* GetPreview() const { return m_pPreview; }
    int GetShownIndex() const { return m_nLastShown; }
    // The entry under the caret is shown (description and picture) unless it is shown already.
    void ShowCaret(int caret);
    // OK as its button does: true when the dialog may close with the result taken.
    bool Accept();

private:
    void Create();

    CScreenGallery::CEntryList m_aEntries;
    std::vector<std::string> m_aResult;
    bool m_bSeveralAllowed = false;
    int m_nCaret = 0;
    int m_nLastShown = -1;
    wxListBox* m_pList = nullptr;
    wxStaticText* m_pDescription = nullptr;
    CScreenPreviewStatic* m_pPreview = nullptr;
};
