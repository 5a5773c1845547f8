#pragma once
// The "Options" page of the Project Settings sheet: the client's taskbar title and where it
// shows itself, an optional custom icon, its log file, and the server files' encryption key,
// which only Change replaces (after a warning, through the key dialog). The sheet copies the
// project's values into the members before it runs and back after OK; the page never touches
// the project, so Cancel drops everything, a changed key included.
#include "settings/application_options.h"
#include "settings/ui/project_sheet_page.h"
#include "foundation/ui/qm_edit.h"

#include <functional>
#include <string>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSizer;
class wxTextCtrl;
class wxWindow;

class CGenDesignApplicationPg : public CProjectSheetPage, public CApplicationOptions {
public:
    explicit CGenDesignApplicationPg(wxWindow* parent);

    // Asks for a new key starting from key; true (key replaced) on OK. The program runs the key
    // dialog of the build settings.
    std::function<bool(wxWindow* parent, std::string& key)> m_RunKeyDialog;

    bool TransferDataToWindow() override;
    // False for a character with no place in the code page (said in a message).
    bool TransferDataFromWindow() override;
    bool OnKillActive() override;

    void OnCreateLogFile();
    void OnUseCustomIcon();
    void OnBrowseIcon();
    void OnChangeKey();

    wxTextCtrl* GetTaskbarTitleBox() const { return m_pTitle; }
    wxTextCtrl* GetIconBox() const { return m_pIcon; }
    wxTextCtrl* GetLogFileBox() const { return m_pLogFile; }
    wxTextCtrl* GetKeyBox() const { return m_pKey; }
    wxCheckBox* GetUseIconCheck() const { return m_pUseIcon; }
    wxCheckBox* GetCreateLogCheck() const { return m_pCreateLog; }
    wxButton* GetBrowseButton() const { return m_pBrowse; }
    wxButton* GetChangeButton() const { return m_pChange; }
    wxChoice* GetActionDetailList() const { return m_pActionDetail; }
    wxRadioButton* GetWriteModeButton(int index) const { return m_pWriteMode[index]; }
    wxRadioButton* GetVisibilityButton(int index) const { return m_pVisibility[index]; }

private:
    wxSizer* CreateWindowGroup();
    wxSizer* CreateKeyGroup();
    wxSizer* CreateLogGroup();
    wxSizer* CreateVisibilityGroup();
    wxWindow* BoxOf(EField field) const;

    wxTextCtrl* m_pTitle = nullptr;
    wxCheckBox* m_pUseIcon = nullptr;
    wxTextCtrl* m_pIcon = nullptr;
    wxButton* m_pBrowse = nullptr;
    wxTextCtrl* m_pKey = nullptr;
    wxButton* m_pChange = nullptr;
    wxCheckBox* m_pCreateLog = nullptr;
    wxWindow* m_pLogFileLabel = nullptr;
    wxTextCtrl* m_pLogFile = nullptr;
    wxWindow* m_pWriteModeLabel = nullptr;
    wxRadioButton* m_pWriteMode[2] = {};
    wxWindow* m_pActionDetailLabel = nullptr;
    wxChoice* m_pActionDetail = nullptr;
    wxRadioButton* m_pVisibility[3] = {};
    CQMEdit m_TitleEdit;
    CQMEdit m_IconEdit;
    CQMEdit m_LogFileEdit;
};
