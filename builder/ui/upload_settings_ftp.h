#pragma once
// The editor page of an FTP or SFTP upload location ("Settings"): name, folder address, Test,
// time-out, port, user name, password (a masked box with no copy menu) and passive mode. It
// edits a copy of the location; Test runs the upload test on the values in the boxes, whether
// or not the editor is then confirmed.
#include "builder/ui/build_settings_page.h"
#include "foundation/ui/qm_edit.h"
#include "builder/upload_location_list_editor.h"

class wxCheckBox;
class wxStaticBox;
class wxTextCtrl;
class CDesignDoc;

class CUploadSettingsFTP : public CBuildSettingsPage {
public:
    static constexpr const char* kPlaceholderAddress = "ftp.example.com/myproduct/";

    // list: the locations whose names a new name must not take; null checks no names. doc: the
    // project the test runs for (its constants and short file name); null for none.
    CUploadSettingsFTP(wxWindow* parent, bool sftp, const CUploadLocationListEditor* list, const CDesignDoc* doc);

    // The boxes from the location; its ID is the entry name.
    void SetLocation(const CUploadLocation& location);
    // The boxes' values (a number that does not read keeps the location's); method by the SFTP flag.
    CUploadLocation GetLocation() const;
    bool OnKillActive() override;
    // Runs the test dialog on a location made of the boxes, without an ID.
    void RunTest();

    wxTextCtrl* GetNameBox() const { return m_pName; }
    wxTextCtrl* GetAddressBox() const { return m_pAddress; }
    wxTextCtrl* GetPortBox() const { return m_pPort; }
    wxTextCtrl* GetPasswordBox() const { return m_pPassword; }
    wxWindow* GetTestButton() const { return m_pTest; }

private:
    void CreateControls();
    bool ReadNumber(wxTextCtrl* box, int32_t* value, bool report) const;

    bool m_bSftp;
    const CUploadLocationListEditor* m_pList;
    const CDesignDoc* m_pDoc;
    CUploadLocation m_Location;
    std::string m_strEntryName;
    wxStaticBox* m_pGroup = nullptr;
    wxTextCtrl* m_pName = nullptr;
    wxTextCtrl* m_pAddress = nullptr;
    wxWindow* m_pTest = nullptr;
    wxTextCtrl* m_pTimeout = nullptr;
    wxTextCtrl* m_pPort = nullptr;
    wxTextCtrl* m_pUsername = nullptr;
    wxTextCtrl* m_pPassword = nullptr;
    wxCheckBox* m_pPassive = nullptr;
    CQMEdit m_NameEdit;
    CQMEdit m_AddressEdit;
    CQMEdit m_UsernameEdit;
};
