#pragma once
// The "Ravolin Servers" page of the Project Settings sheet: the project's update servers in
// priority order (higher in the list, higher priority), added by kind through the Add menu,
// edited in their editor sheet (Edit, double click, Properties), removed without a question,
// moved, cut, copied, pasted, undone and redone. It works on the project's list at once; the
// sheet's Cancel brings the list back. The list's context menu "MGR_NEW" and the frame's keys
// reach the same commands as the buttons (the main frame's command ids).
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/panel.h>

class CDropDownButton;
class IFrameCommands;
class CQMResizePropSheet;
class CServerFileLocation;
class CUpdateServerListCtrl;
class CUpdateServerListEditor;
class wxButton;
class wxMenu;

class CGenDesignServerFileLocPg : public wxPanel {
public:
    static constexpr const char* kHelpTopic = "RAVOLIN_SERVERS";
    // The Add menu's entries.
    enum : int { kAddHTTP = wxID_HIGHEST + 500, kAddHTTPS, kAddFTP, kAddLAN };

    // commands: those of the frame the sheet is opened for, whose keys the list's commands follow.
    CGenDesignServerFileLocPg(wxWindow* parent, std::vector<std::unique_ptr<CServerFileLocation>>& servers,
                              IFrameCommands& commands);
    ~CGenDesignServerFileLocPg() override;

    // The list commands, by the main frame's ids, as buttons, menu and keys run them.
    void RunCommand(int command);
    bool IsCommandEnabled(int command) const;
    // Opens the Add menu at the Add button's top-right corner and adds the kind chosen.
    void ShowAddMenu();
    // Adds a server of the type (0 HTTP, 1 HTTPS, 2 FTP, 3 LAN) through its editor sheet; false
    // when the sheet was cancelled.
    bool AddServer(int32_t type);
    // Edits the only selected server; false when none or several are selected or it was cancelled.
    bool EditSelected();
    void UpdateButtons();
    std::string GetUniqueServerTitle() const;

    CUpdateServerListCtrl* GetList() const { return m_pList; }
    CUpdateServerListEditor& GetEditor() { return *m_pEditor; }
    wxButton* GetEditButton() const { return m_pEdit; }
    wxButton* GetRemoveButton() const { return m_pRemove; }
    wxButton* GetMoveUpButton() const { return m_pMoveUp; }
    wxButton* GetMoveDownButton() const { return m_pMoveDown; }
    CDropDownButton* GetAddButton() const { return m_pAdd; }
    std::unique_ptr<wxMenu> CreateAddMenu() const;

    // Tests: run each editor sheet, and the Add menu, in place of showing them (the answer is the
    // sheet's result, or the menu entry chosen; wxID_NONE for none).
    std::function<int(CQMResizePropSheet& sheet)> m_runSheet;
    std::function<int(wxMenu& menu)> m_runAddMenu;

private:
    void CreateControls();
    void SelectOnly(int row);
    void AfterListChange(int selection);

    std::vector<std::unique_ptr<CServerFileLocation>>& m_servers;
    IFrameCommands& m_Commands;
    CUpdateServerListCtrl* m_pList = nullptr;
    std::unique_ptr<CUpdateServerListEditor> m_pEditor;
    CDropDownButton* m_pAdd = nullptr;
    wxButton* m_pEdit = nullptr;
    wxButton* m_pRemove = nullptr;
    wxButton* m_pMoveUp = nullptr;
    wxButton* m_pMoveDown = nullptr;
};
