#pragma once
// The "Settings" page of a Custom screen: the layout editor in the "Screen" box, the Insert menu of
// control kinds, Edit and Remove for the selected control, the list of the screen's controls by
// ID-constant name, and the language whose texts the editor shows. The list and Remove follow the
// editor's selection; choosing a name in the list selects that control. Leaving the page brings
// the screen's control ID constants up to date for the scripts.
#include <string>
#include <vector>
#include <wx/panel.h>

class CDesignDoc;
class CLanguageCombo;
class CScreenEditorWnd;
class CVYXScreenCustom;
class wxBitmapButton;
class wxButton;
class wxChoice;
class wxMenu;

class CScreenPropsCustom : public wxPanel {
public:
    static constexpr const char* kCaption = "Settings";

    CScreenPropsCustom(wxWindow* parent, CDesignDoc& doc, CVYXScreenCustom& screen);

    // False when the editor could not be made: the page then cannot be shown.
    bool IsUsable() const { return m_bUsable; }
    // The page came on top: the document's current language is shown, in the list and the editor.
    void OnSetActive();
    // The page is being left: the screen's control ID constants are made again.
    bool OnKillActive();

    // The Insert menu of control kinds; the caller owns it.
    wxMenu* MakeInsertMenu() const;
    // A command of the Insert menu (43092 to 43113): the editor's tool.
    void RunToolCommand(int nCommand);

    CScreenEditorWnd* GetEditor() const { return m_pEditor; }
    wxChoice* GetControlList() const { return m_pControlList; }
    wxButton* GetInsertButton() const { return m_pInsert; }
    wxBitmapButton* GetEditButton() const { return m_pEdit; }
    wxBitmapButton* GetRemoveButton() const { return m_pRemove; }
    CLanguageCombo* GetLanguageCombo() const { return m_pLanguage; }

private:
    wxSizer* MakeButtonRow();
    void FillControlList();
    // The list and Remove show the editor's selection as it stands when the editor's notice
    // arrives; refill: the controls or their properties changed.
    void ShowSelection(bool bRefill);
    void OnControlListChoice();
    void OnInsert();
    void ShowCurrentLanguage();

    CDesignDoc& m_doc;
    CVYXScreenCustom& m_screen;
    CScreenEditorWnd* m_pEditor = nullptr;
    wxButton* m_pInsert = nullptr;
    wxBitmapButton* m_pEdit = nullptr;
    wxBitmapButton* m_pRemove = nullptr;
    wxChoice* m_pControlList = nullptr;
    CLanguageCombo* m_pLanguage = nullptr;
    std::vector<std::string> m_aEntries;
    bool m_bUsable = false;
};
