#pragma once
// The "Settings" page of the item-list screens (Buttons, Check Boxes, Combo Boxes, Edit Fields,
// Radio Buttons): the top and bottom instruction texts, the list of items with Add, Remove, Edit,
// Move Up and Move Down, the list's context menu and keys, the kind's options and the language
// the texts are shown in. The work is the model's (CItemListModel); the page moves values between
// its controls and the model and runs the item's properties dialog.
#include "designer/item_list_model.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>
#include <wx/panel.h>

class CDesignDoc;
class CItemListCtrl;
class CLanguageCombo;
class CQMEdit;
class CVYXScreenBase;
class wxBitmapButton;
class wxButton;
class wxChoice;
class wxRadioButton;
class wxSpinButton;
class wxTextCtrl;

class CScreenPropsItemListPage : public wxPanel {
public:
    // Runs an item's properties dialog over the page on a copy of the record; true for OK.
    using ItemDialog = std::function<bool(wxWindow* parent, CSerialObject& record, CVYXScreenBase& screen)>;
    enum EButton { kAdd, kRemove, kEdit, kMoveUp, kMoveDown };

    CScreenPropsItemListPage(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase& screen, const CItemListKind& kind);
    ~CScreenPropsItemListPage() override;

    // The page came on top: the document's current language is chosen and the controls loaded.
    void OnSetActive();
    // The page is being left, or the sheet closes with OK: false (the author was told why) keeps
    // it on top.
    bool OnKillActive() { return StoreControls(); }
    bool StoreControls();

    // The dialog Add and Edit run; the kind's own by default.
    void SetItemDialog(ItemDialog dialog) { m_Dialog = std::move(dialog); }
    // The dialog of the kind's records, over doc.
    static ItemDialog DialogOf(CDesignDoc& doc, const CItemListKind& kind);

    bool IsCommandEnabled(int command) const;
    void RunCommand(int command);

    CItemListModel& GetModel() { return m_model; }
    CItemListCtrl* GetList() const { return m_pList; }
    wxTextCtrl* GetTopBox() const { return m_pTop; }
    wxTextCtrl* GetBottomBox() const { return m_pBottom; }
    wxTextCtrl* GetColumnsBox() const { return m_pColumns; }
    wxChoice* GetDefaultChoice() const { return m_pDefault; }
    CLanguageCombo* GetLanguageCombo() const { return m_pLanguage; }
    wxButton* GetButton(EButton button) const { return m_aButtons[button]; }

private:
    wxSizer* MakeInstructionsGroup();
    wxSizer* MakeListGroup();
    wxSizer* MakeOptionsGroup();
    wxSizer* MakeColumnsOptions(wxWindow* box, wxSizer* group);
    wxSizer* MakeButtonSizeOptions(wxWindow* box, wxSizer* group);
    wxSizer* MakeLanguageRow();
    wxTextCtrl* AddEdit(wxWindow* parent, long style);
    wxTextCtrl* AddNumber(wxWindow* parent, wxSizer* row, int nMin, int nMax);
    void ShowValues(const SItemListPageValues& values);
    bool ReadControls(SItemListPageValues& values);
    bool StoreIn();
    void LoadControls();
    void SelectDocumentLanguage();
    void ShowInstructions();
    void ShowDefaultList();
    void ShowRows(const std::vector<size_t>& selected);
    void UpdateButtons();
    std::vector<size_t> SelectedRows() const;
    CItemListModel::ItemEditor Editor();

    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnMove(bool bUp);
    void OnUndoRedo(bool bUndo);
    void OnPaste();
    void OnKey(wxKeyEvent& event);
    void OnContextMenu();

    CDesignDoc& m_doc;
    CItemListModel m_model;
    SItemListPageValues m_values;
    ItemDialog m_Dialog;
    std::vector<std::unique_ptr<CQMEdit>> m_aEdits;
    wxTextCtrl* m_pTop = nullptr;
    wxTextCtrl* m_pBottom = nullptr;
    CItemListCtrl* m_pList = nullptr;
    std::array<wxButton*, 5> m_aButtons{};
    wxTextCtrl* m_pColumns = nullptr;
    std::array<wxRadioButton*, 2> m_aDistribute{};
    wxTextCtrl* m_pHeight = nullptr;
    wxTextCtrl* m_pWidth = nullptr;
    wxChoice* m_pDefault = nullptr;
    wxTextCtrl* m_pVariable = nullptr;
    CLanguageCombo* m_pLanguage = nullptr;
    bool m_bActivated = false;
};
