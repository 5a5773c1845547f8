/*
 * Builds the options page and moves its values between the controls and the members inherited from
 * CApplicationOptions. TransferDataToWindow fills the controls and TransferDataFromWindow reads
 * them back; the browse and key handlers run both, so that unsaved typing survives their refresh.
 * The two check box handlers only enable or disable the controls that depend on them. When the
 * page is left, OnKillActive reads the controls, checks the values and keeps the user on the page
 * if a field is refused.
 */
#include "settings/ui/gen_design_application_pg.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "settings/ui/sheet_page_controls.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kGap = 6;

} // namespace

// The Create functions set the control pointers as they build each group, so they must run before
// the Attach and Bind calls, which use those pointers.
CGenDesignApplicationPg::CGenDesignApplicationPg(wxWindow* parent) : CProjectSheetPage(parent, "OPTIONS")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(CreateWindowGroup(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(CreateKeyGroup(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(CreateLogGroup(), 1, wxEXPAND | wxRIGHT, 8);
    row->Add(CreateVisibilityGroup(), 0, wxEXPAND);
    top->Add(row, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
    m_TitleEdit.Attach(m_pTitle);
    m_IconEdit.Attach(m_pIcon);
    m_LogFileEdit.Attach(m_pLogFile);
    m_pUseIcon->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUseCustomIcon(); });
    m_pCreateLog->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnCreateLogFile(); });
    m_pBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseIcon(); });
    m_pChange->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChangeKey(); });
}

wxSizer* CGenDesignApplicationPg::CreateWindowGroup()
{
    auto* sizer = new wxStaticBoxSizer(wxVERTICAL, this, "Window Settings");
    // The controls of a group are made as children of its static box, not of the page, as
    // wxWidgets advises for wxStaticBoxSizer.
    wxStaticBox* group = sizer->GetStaticBox();
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    titleRow->Add(new wxStaticText(group, wxID_ANY, "&Taskbar title:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    m_pTitle = new wxTextCtrl(group, wxID_ANY);
    // The name is what identifies the box apart from its label, for instance to assistive tools.
    m_pTitle->SetName("Taskbar title");
    titleRow->Add(m_pTitle, 1);
    sizer->Add(titleRow, 0, wxEXPAND | wxALL, kGap);
    m_pUseIcon = new wxCheckBox(group, wxID_ANY, "&Use custom icon");
    sizer->Add(m_pUseIcon, 0, wxLEFT | wxRIGHT, kGap);
    auto* iconRow = new wxBoxSizer(wxHORIZONTAL);
    m_pIcon = new wxTextCtrl(group, wxID_ANY);
    m_pIcon->SetName("Custom icon");
    m_pBrowse = MakeIconButton(group, "&Browse", wxART_FILE_OPEN, "Browse for a custom icon");
    iconRow->Add(m_pIcon, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    iconRow->Add(m_pBrowse, 0);
    sizer->Add(iconRow, 0, wxEXPAND | wxALL, kGap);
    return sizer;
}

wxSizer* CGenDesignApplicationPg::CreateKeyGroup()
{
    auto* sizer = new wxStaticBoxSizer(wxHORIZONTAL, this, "Encryption Key");
    wxStaticBox* group = sizer->GetStaticBox();
    // Read-only, because the key changes only through OnChangeKey. TransferDataFromWindow
    // therefore does not read this box.
    m_pKey = new wxTextCtrl(group, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_pKey->SetName("Encryption key");
    m_pChange = MakeIconButton(group, "&Change", wxART_EDIT, "Change the server files encryption key");
    sizer->Add(m_pKey, 1, wxALIGN_CENTER_VERTICAL | wxALL, kGap);
    sizer->Add(m_pChange, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, kGap);
    return sizer;
}

wxSizer* CGenDesignApplicationPg::CreateLogGroup()
{
    auto* sizer = new wxStaticBoxSizer(wxVERTICAL, this, "Log File");
    wxStaticBox* group = sizer->GetStaticBox();
    m_pCreateLog = new wxCheckBox(group, wxID_ANY, "&Create log file");
    sizer->Add(m_pCreateLog, 0, wxALL, kGap);
    auto* grid = new wxFlexGridSizer(2, kGap, kGap);
    // Column 1 takes the spare width, so the filename box grows while the labels keep their size.
    grid->AddGrowableCol(1);
    m_pLogFileLabel = new wxStaticText(group, wxID_ANY, "&Filename:");
    m_pLogFile = new wxTextCtrl(group, wxID_ANY);
    m_pLogFile->SetName("Log filename");
    grid->Add(m_pLogFileLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pLogFile, 1, wxEXPAND);
    m_pWriteModeLabel = new wxStaticText(group, wxID_ANY, "Write mode:");
    auto* modes = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a new group and the button after it joins in. The place in the array is
    // the value stored in m_nWriteMode: 0 for append, 1 for overwrite.
    m_pWriteMode[0] = new wxRadioButton(group, wxID_ANY, "&Append", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pWriteMode[1] = new wxRadioButton(group, wxID_ANY, "&Overwrite");
    modes->Add(m_pWriteMode[0], 0, wxRIGHT, 12);
    modes->Add(m_pWriteMode[1]);
    grid->Add(m_pWriteModeLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(modes);
    m_pActionDetailLabel = new wxStaticText(group, wxID_ANY, "&Include action details:");
    m_pActionDetail = new wxChoice(group, wxID_ANY);
    // The order is the meaning of m_nActionDetail, 0 to 2. A new entry also needs the range check
    // in TransferDataToWindow widened.
    m_pActionDetail->Append(std::vector<wxString>{"None", "Errors", "Extended Errors"});
    m_pActionDetail->SetName("Include action details");
    grid->Add(m_pActionDetailLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pActionDetail);
    sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    return sizer;
}

wxSizer* CGenDesignApplicationPg::CreateVisibilityGroup()
{
    auto* sizer = new wxStaticBoxSizer(wxVERTICAL, this, "Taskbar Visibility");
    wxStaticBox* group = sizer->GetStaticBox();
    // As with the write mode, the place in the array is the stored value: 0 taskbar, 1 system
    // tray, 2 hidden.
    m_pVisibility[0] = new wxRadioButton(group, wxID_ANY, "Task&bar", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pVisibility[1] = new wxRadioButton(group, wxID_ANY, "&System tray");
    m_pVisibility[2] = new wxRadioButton(group, wxID_ANY, "&Hidden");
    for (wxRadioButton* button : m_pVisibility)
        sizer->Add(button, 0, wxALL, kGap);
    return sizer;
}

bool CGenDesignApplicationPg::TransferDataToWindow()
{
    // ChangeValue sets the text without sending a text event, which SetValue would send.
    m_pTitle->ChangeValue(AnsiToWx(m_strTaskbarTitle));
    m_pUseIcon->SetValue(m_bUseCustomIcon != 0);
    m_pIcon->ChangeValue(AnsiToWx(m_strCustomIcon));
    m_pKey->ChangeValue(AnsiToWx(m_strEncryptionKey));
    m_pCreateLog->SetValue(m_bCreateLogFile != 0);
    m_pLogFile->ChangeValue(AnsiToWx(m_strLogFile));
    CheckRadioIndex({m_pWriteMode[0], m_pWriteMode[1]}, m_nWriteMode);
    CheckRadioIndex({m_pVisibility[0], m_pVisibility[1], m_pVisibility[2]}, m_nTaskbarVisibility);
    // A value outside 0 to 2 shows as no selection instead of reaching SetSelection as a bad
    // index.
    m_pActionDetail->SetSelection(m_nActionDetail >= 0 && m_nActionDetail < 3 ? m_nActionDetail : wxNOT_FOUND);
    // Setting a check box from code sends no wxEVT_CHECKBOX, so both handlers are called by hand,
    // after the boxes have their values, to bring the dependent controls into line.
    OnCreateLogFile();
    OnUseCustomIcon();
    return true;
}

bool CGenDesignApplicationPg::TransferDataFromWindow()
{
    // All three texts are converted into locals first. If one is refused, no member has changed
    // yet, so the page never holds a half-taken set of values.
    std::string title, icon, logFile;
    if (!WxToAnsiOrRefuse(m_pTitle->GetValue(), &title, this) || !WxToAnsiOrRefuse(m_pIcon->GetValue(), &icon, this) ||
        !WxToAnsiOrRefuse(m_pLogFile->GetValue(), &logFile, this))
        return false;
    m_strTaskbarTitle = title;
    m_strCustomIcon = icon;
    m_strLogFile = logFile;
    m_bUseCustomIcon = m_pUseIcon->GetValue() ? 1 : 0;
    m_bCreateLogFile = m_pCreateLog->GetValue() ? 1 : 0;
    m_nWriteMode = CheckedRadioIndex({m_pWriteMode[0], m_pWriteMode[1]});
    m_nTaskbarVisibility = CheckedRadioIndex({m_pVisibility[0], m_pVisibility[1], m_pVisibility[2]});
    // With nothing selected this stores wxNOT_FOUND, which TransferDataToWindow shows as no
    // selection again.
    m_nActionDetail = m_pActionDetail->GetSelection();
    return true;
}

void CGenDesignApplicationPg::OnCreateLogFile()
{
    const bool on = m_pCreateLog->GetValue();
    // The casts give the list elements one common type, without which the braced list cannot be
    // deduced. Disabled controls keep their contents, so switching the log off and on again loses
    // nothing.
    for (wxWindow* control : {m_pLogFileLabel, static_cast<wxWindow*>(m_pLogFile), m_pWriteModeLabel,
                              static_cast<wxWindow*>(m_pWriteMode[0]), static_cast<wxWindow*>(m_pWriteMode[1]),
                              m_pActionDetailLabel, static_cast<wxWindow*>(m_pActionDetail)})
        control->Enable(on);
}

void CGenDesignApplicationPg::OnUseCustomIcon()
{
    const bool on = m_pUseIcon->GetValue();
    m_pIcon->Enable(on);
    m_pBrowse->Enable(on);
}

void CGenDesignApplicationPg::OnBrowseIcon()
{
    // The typed values are saved to the members first, because the refresh at the end writes every
    // control from them. It also lets the dialog start from the icon path now in the box.
    if (!TransferDataFromWindow())
        return;
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, AnsiToWx(m_strCustomIcon),
                        "Icon Files (*.ico)|*.ico|All Files (*.*)|*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    std::string path;
    if (!WxToAnsiOrRefuse(dialog.GetPath(), &path, this))
        return;
    // Set only once the path has been converted; a cancelled dialog or a refused path leaves the
    // icon as it was.
    m_strCustomIcon = path;
    TransferDataToWindow();
}

void CGenDesignApplicationPg::OnChangeKey()
{
    if (!TransferDataFromWindow())
        return;
    // No is passed as the default answer, and anything but Yes leaves the key alone.
    if (Notifier().Ask(kWarningCaption, kChangeKeyQuestion, NotifyAnswer::No) != NotifyAnswer::Yes)
        return;
    // The dialog works on a copy, so whatever it does to the text before a cancel does not reach
    // the member. The callback is tested before use, since calling an empty std::function throws.
    std::string key = m_strEncryptionKey;
    if (!m_RunKeyDialog || !m_RunKeyDialog(this, key))
        return;
    m_strEncryptionKey = key;
    TransferDataToWindow();
}

// Links a field named by Check to the control that Refuse is given. None has no box and gives
// null.
wxWindow* CGenDesignApplicationPg::BoxOf(EField field) const
{
    switch (field) {
    case EField::TaskbarTitle: return m_pTitle;
    case EField::CustomIcon: return m_pIcon;
    case EField::LogFile: return m_pLogFile;
    case EField::None: break;
    }
    return nullptr;
}

bool CGenDesignApplicationPg::OnKillActive()
{
    // A text that cannot be converted already keeps the page active; its message has been shown by
    // then.
    if (!TransferDataFromWindow())
        return false;
    // Runs after the transfer, so that the members it judges are those just read from the
    // controls.
    const EField field = Check();
    if (field == EField::None)
        return true;
    Refuse(BoxOf(field), "Notice", MessageOf(field));
    return false;
}
