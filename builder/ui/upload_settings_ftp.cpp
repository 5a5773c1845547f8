/*
 * Builds the page for one FTP or SFTP upload location and moves values between its boxes and a
 * CUploadLocation. SetLocation fills the boxes and keeps the location it was given; GetLocation
 * lays the boxes' values over that kept copy, so fields without a box survive an edit.
 * OnKillActive checks the boxes and replaces the kept copy only once they all pass. RunTest takes
 * GetLocation's result straight to the test dialog and leaves the kept copy alone.
 */
#include "builder/ui/upload_settings_ftp.h"

#include "builder/ui/upload_test_dlg.h"
#include "builder/ui/location_name_check.h"
#include "builder/upload_address.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/tab_order.h"

#include <cstdlib>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The result of WxToAnsi is not looked at here. OnKillActive puts the text boxes through
// WxToAnsiOrRefuse before it relies on GetLocation, which reads them with this helper.
std::string BoxText(const wxTextCtrl* box)
{
    std::string text;
    WxToAnsi(box->GetValue(), &text);
    return text;
}

// Fills exactly two cells of a two-column grid, the label and then the control. An extra control
// must share the second cell through a row sizer of its own; added to the grid directly it would
// shift every later row by one cell.
void AddRow(wxFlexGridSizer* grid, const wxString& label, wxWindow* control, wxWindow* extra = nullptr)
{
    grid->Add(CTabOrder::LabelFor(control, label), 0, wxALIGN_CENTER_VERTICAL);
    if (!extra) {
        grid->Add(control, 1, wxEXPAND);
        return;
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(extra, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    grid->Add(row, 1, wxEXPAND);
}

} // namespace

CUploadSettingsFTP::CUploadSettingsFTP(wxWindow* parent, bool sftp, const CUploadLocationListEditor* list,
                                       const CDesignDoc* doc)
    : CBuildSettingsPage(parent, sftp ? "UPLOAD_LOCATION_SFTP" : "UPLOAD_LOCATION_FTP"), m_bSftp(sftp),
      m_pList(list), m_pDoc(doc)
{
    // Starting values for a page that is given no other location; a later SetLocation replaces
    // them. 22 and 21 are the standard ports of SSH and FTP.
    m_Location.m_strLocation = kPlaceholderAddress;
    m_Location.m_nPort = sftp ? 22 : 21;
    // The controls must exist before SetLocation, which writes into them without checking for
    // null. SetLocation gets m_Location itself here, so its first assignment is a harmless
    // self-assignment.
    CreateControls();
    SetLocation(m_Location);
}

void CUploadSettingsFTP::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pGroup = new wxStaticBox(this, wxID_ANY, m_bSftp ? "Upload Location (SFTP)" : "Upload Location (FTP)");
    auto* group = new wxStaticBoxSizer(m_pGroup, wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    // The controls are children of the static box they are drawn in, not of the page, as wxWidgets
    // recommends for a wxStaticBoxSizer.
    wxWindow* box = group->GetStaticBox();
    m_pName = new wxTextCtrl(box, wxID_ANY);
    m_pAddress = new wxTextCtrl(box, wxID_ANY);
    m_pAddress->SetHint(kPlaceholderAddress);
    m_pAddress->SetMinSize(wxSize(260, -1));
    m_pTest = new wxButton(box, wxID_ANY, "Te&st");
    m_pTest->SetToolTip("Test this upload location");
    m_pTimeout = new wxTextCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
    m_pPort = new wxTextCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
    AddRow(grid, "&Name/ID:", m_pName);
    AddRow(grid, "&Folder address:", m_pAddress, m_pTest);
    // Time-out and port share one grid cell, so this row is put together by hand instead of with
    // AddRow.
    auto* numbers = new wxBoxSizer(wxHORIZONTAL);
    numbers->Add(m_pTimeout, 0, wxALIGN_CENTER_VERTICAL);
    numbers->Add(CTabOrder::LabelFor(m_pPort, "&Port:"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 16);
    numbers->Add(m_pPort, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    grid->Add(CTabOrder::LabelFor(m_pTimeout, "&Timeout:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(numbers);
    group->Add(grid, 0, wxEXPAND | wxALL, 8);

    auto* auth = new wxStaticBoxSizer(wxVERTICAL, box, "Authentication");
    auto* authGrid = new wxFlexGridSizer(2, 6, 8);
    authGrid->AddGrowableCol(1);
    wxWindow* authBox = auth->GetStaticBox();
    m_pUsername = new wxTextCtrl(authBox, wxID_ANY);
    // A plain masked box: the shared text box's menu would offer to copy the password.
    m_pPassword = new wxTextCtrl(authBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_PASSWORD);
    // The default GUI font at normal weight, whatever the page's font is; set only where the box
    // does not have it already. The toolkit applies a font set on a box when the box is first shown,
    // after the sheet was fitted, and the box then asks for more height than the page was given.
    wxFont passwordFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    passwordFont.SetWeight(wxFONTWEIGHT_NORMAL);
    if (m_pPassword->GetFont() != passwordFont)
        m_pPassword->SetFont(passwordFont);
    AddRow(authGrid, "&Username:", m_pUsername);
    AddRow(authGrid, "Pass&word:", m_pPassword);
    auth->Add(authGrid, 0, wxEXPAND | wxALL, 8);
    m_pPassive = new wxCheckBox(authBox, wxID_ANY, "Use passive &mode");
    auth->Add(m_pPassive, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    group->Add(auth, 0, wxEXPAND | wxALL, 8);
    top->Add(group, 1, wxEXPAND | wxALL, 10);
    SetSizer(top);

    // The edit helpers are members, so they last as long as the page. The time-out, port and
    // password boxes get none.
    m_NameEdit.Attach(m_pName);
    m_AddressEdit.Attach(m_pAddress);
    m_UsernameEdit.Attach(m_pUsername);
    m_pTest->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunTest(); });
}

// Uses ChangeValue because, unlike SetValue, it sends no text event: loading a location does not
// look like typing. The ID is also kept as the entry name, which OnKillActive hands to the name
// check beside the name now in the box.
void CUploadSettingsFTP::SetLocation(const CUploadLocation& location)
{
    m_Location = location;
    m_strEntryName = location.m_strID;
    m_pName->ChangeValue(AnsiToWx(location.m_strID));
    m_pAddress->ChangeValue(AnsiToWx(location.m_strLocation));
    m_pTimeout->ChangeValue(wxString::Format("%d", location.m_nTimeout));
    m_pPort->ChangeValue(wxString::Format("%d", location.m_nPort));
    m_pUsername->ChangeValue(AnsiToWx(location.m_strUsername));
    m_pPassword->ChangeValue(AnsiToWx(location.m_strPassword));
    m_pPassive->SetValue(location.m_bUsePassiveMode != 0);
}

// Writes *value only on success, and GetLocation depends on that: a box that does not read leaves
// the number already in the location. With report set, the user is told as well.
bool CUploadSettingsFTP::ReadNumber(wxTextCtrl* box, int32_t* value, bool report) const
{
    long number = 0;
    // The whole trimmed text must be a number: " 21 " gives 21, while "21x" and an empty box fail.
    // Where long has 64 bits, 2147483648 parses but is above INT32_MAX, so the range test refuses
    // it before the cast could change it.
    if (box->GetValue().Trim().Trim(false).ToLong(&number) && number >= INT32_MIN && number <= INT32_MAX) {
        *value = static_cast<int32_t>(number);
        return true;
    }
    if (report)
        RefuseBox(box, "Notice", "Please enter an integer.");
    return false;
}

CUploadLocation CUploadSettingsFTP::GetLocation() const
{
    // Starting from the kept copy carries over the fields no box shows and supplies the fallback
    // for the two numbers.
    CUploadLocation location = m_Location;
    location.m_nUploadMethod = m_bSftp ? CUploadLocation::MethodSFTP : CUploadLocation::MethodFTP;
    location.m_strID = BoxText(m_pName);
    location.m_strLocation = BoxText(m_pAddress);
    ReadNumber(m_pTimeout, &location.m_nTimeout, false);
    ReadNumber(m_pPort, &location.m_nPort, false);
    location.m_strUsername = BoxText(m_pUsername);
    location.m_strPassword = BoxText(m_pPassword);
    location.m_bUsePassiveMode = m_pPassive->GetValue() ? 1 : 0;
    return location;
}

// Returns false at the first problem, with m_Location still as it was. The order matters: text and
// numbers are checked before GetLocation, which would pass over a bad number silently.
bool CUploadSettingsFTP::OnKillActive()
{
    for (wxTextCtrl* box : {m_pName, m_pAddress, m_pUsername, m_pPassword}) {
        std::string text;
        if (!WxToAnsiOrRefuse(box->GetValue(), &text, this))
            return false;
    }
    // The number itself is thrown away, since GetLocation reads the boxes again. The || stops at
    // the first bad box, so one attempt gives at most one message about numbers.
    int32_t number = 0;
    if (!ReadNumber(m_pTimeout, &number, true) || !ReadNumber(m_pPort, &number, true))
        return false;
    const CUploadLocation location = GetLocation();
    if (!AcceptLocationName(m_pList, m_pName, location.m_strID, m_strEntryName))
        return false;
    if (location.m_strLocation.empty()) {
        RefuseBox(m_pAddress, "Notice", CUploadLocationListEditor::kNoFolderAddressMessage);
        return false;
    }
    // An empty refusal means the address is accepted. The method passed along is the one
    // GetLocation set from m_bSftp, so the same address can be judged differently on the FTP and
    // SFTP pages.
    if (const std::string refusal = ForeignSchemeRefusal(location.m_strLocation, location.m_nUploadMethod);
        !refusal.empty()) {
        RefuseBox(m_pAddress, "Notice", refusal);
        return false;
    }
    // Reached only when every check has passed. m_strEntryName stays the ID from SetLocation, so a
    // second confirmation is still compared with the original name.
    m_Location = location;
    return true;
}

void CUploadSettingsFTP::RunTest()
{
    // GetLocation returns a copy, so clearing its ID changes neither the name box nor m_Location.
    // None of OnKillActive's checks run first: a number that does not read is tested with its kept
    // value.
    CUploadLocation location = GetLocation();
    location.m_strID.clear();
    CUploadTestDlg dialog(wxGetTopLevelParent(this), m_pDoc, location);
    dialog.ShowModal();
}
