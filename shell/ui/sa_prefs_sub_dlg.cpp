/*
 * Moves preference values between a page's controls and the fields they stand for. Each Bind
 * method makes a control and stores a pair of functions, one per direction, which capture the
 * field by reference, so the fields must outlive the page's use. CreatePage makes the window, lets
 * the derived class bind its controls and then fills them. Later transfers run through the same
 * list in order of creation, and the browse buttons and check box clicks use those transfers too.
 */
#include "shell/ui/sa_prefs_sub_dlg.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/preferences.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/shell_folder_dialog.h"
#include "foundation/ui/tab_order.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CSAPrefsSubDlg::CSAPrefsSubDlg(CPreferences& prefs, std::string helpTopic)
    : m_Prefs(prefs), m_strHelpTopic(std::move(helpTopic))
{
}

bool CSAPrefsSubDlg::CreatePage(wxWindow* parent)
{
    // A second call does nothing, otherwise CreateControls would bind a second set of controls to
    // the same fields.
    if (m_bCreated)
        return true;
    if (!Create(parent, wxID_ANY))
        return false;
    m_bCreated = true;
    CreateControls();
    CHelpTopicBinding::Bind(this, m_strHelpTopic);
    // This has to follow CreateControls, since before it there are no bindings and nothing would
    // be filled.
    TransferDataToWindow();
    return true;
}

bool CSAPrefsSubDlg::TransferDataToWindow()
{
    for (const SBinding& binding : m_aBindings)
        binding.m_ToWindow();
    // Runs after all bindings, so the enabling rules see controls that already hold the new
    // values.
    UpdateEnabling();
    return true;
}

bool CSAPrefsSubDlg::TransferDataFromWindow()
{
    // The first refusal ends the transfer: fields bound earlier already have their new values,
    // those bound later keep their old ones.
    for (const SBinding& binding : m_aBindings) {
        if (!binding.m_FromWindow())
            return false;
    }
    return true;
}

wxCheckBox* CSAPrefsSubDlg::BindCheck(wxWindow* parent, const wxString& label, int& field)
{
    auto* check = new wxCheckBox(parent, wxID_ANY, label);
    // Any nonzero field ticks the box, but it is written back as exactly 1, so a field of 5
    // becomes 1 after a round trip.
    m_aBindings.push_back({[check, &field] { check->SetValue(field != 0); },
                           [check, &field] {
                               field = check->GetValue() ? 1 : 0;
                               return true;
                           }});
    return check;
}

wxTextCtrl* CSAPrefsSubDlg::BindText(wxWindow* parent, std::string& field, const wxString& name)
{
    auto* text = new wxTextCtrl(parent, wxID_ANY);
    text->SetName(name);
    // ChangeValue sets the text without sending a text event, so filling the page does not look
    // like typing. On the way back the converter's answer becomes the binding's own, which lets
    // this control refuse the transfer.
    m_aBindings.push_back({[text, &field] { text->ChangeValue(AnsiToWx(field)); },
                           [this, text, &field] { return WxToAnsiOrRefuse(text->GetValue(), &field, this); }});
    return text;
}

wxTextCtrl* CSAPrefsSubDlg::BindPath(wxWindow* parent, std::string& field, const wxString& name)
{
    auto* text = new wxTextCtrl(parent, wxID_ANY);
    text->SetName(name);
    m_aBindings.push_back({[text, &field] { text->ChangeValue(PathToWx(field)); },
                           [text, &field] {
                               field = WxToPath(text->GetValue());
                               return true;
                           }});
    return text;
}

void CSAPrefsSubDlg::BrowseFile(std::string& field, const wxString& filter, const wxString& defaultExtension)
{
    // The closing TransferDataToWindow overwrites every bound control from its field, so pending
    // edits must reach the fields first. If a control refuses, the dialog is not opened at all.
    if (!TransferDataFromWindow())
        return;
    // The extension makes the initial file name a pattern: "txt" gives "*.txt", while an empty one
    // leaves the name blank.
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString,
                        defaultExtension.empty() ? wxString() : "*." + defaultExtension, filter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The path goes into the field rather than the control; the transfer that follows shows it and
    // applies the enabling rules again.
    field = WxToPath(dialog.GetPath());
    TransferDataToWindow();
}

void CSAPrefsSubDlg::BrowseFolder(std::string& field)
{
    // Same order as in BrowseFile: edits into the fields first, as the final transfer replaces
    // what the controls show.
    if (!TransferDataFromWindow())
        return;
    CShellFolderDialog dialog("Select Folder", field, this);
    if (dialog.DoModal() != CShellFolderDialog::kChosen)
        return;
    field = dialog.GetPath();
    TransferDataToWindow();
}

wxSpinCtrl* CSAPrefsSubDlg::BindSpin(wxWindow* parent, int& field, int min, int max, const wxString& name)
{
    // The control starts at min and shows the field only after the first transfer into the window.
    auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, min, max, min);
    spin->SetName(name);
    m_aBindings.push_back({[spin, &field] { spin->SetValue(field); },
                           [spin, &field] {
                               field = spin->GetValue();
                               return true;
                           }});
    return spin;
}

wxChoice* CSAPrefsSubDlg::BindChoice(wxWindow* parent, const wxArrayString& items, int& field, const wxString& name)
{
    auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, items);
    choice->SetName(name);
    m_aBindings.push_back({[choice, &field] {
                               // An index outside the list selects the first item: with three
                               // items a field of 7 shows item 0, and the next transfer back
                               // stores 0 in the field.
                               const bool inRange = field >= 0 && field < static_cast<int>(choice->GetCount());
                               choice->SetSelection(inRange ? field : 0);
                           },
                           [choice, &field] {
                               field = choice->GetSelection();
                               return true;
                           }});
    return choice;
}

std::vector<wxRadioButton*> CSAPrefsSubDlg::BindRadios(wxWindow* parent, const std::vector<wxString>& labels,
                                                       int& field)
{
    std::vector<wxRadioButton*> radios;
    // The first button alone gets wxRB_GROUP, which starts a new group; the following ones join
    // it, so several sets can share one parent without switching each other off.
    for (const wxString& label : labels)
        radios.push_back(new wxRadioButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize,
                                           radios.empty() ? wxRB_GROUP : 0));
    m_aBindings.push_back({[radios, &field] {
                               // A negative or too large field falls back to the first button. The
                               // sign is tested before the cast, because -1 as size_t would be a
                               // huge number.
                               const size_t chosen = field >= 0 && static_cast<size_t>(field) < radios.size()
                                                         ? static_cast<size_t>(field)
                                                         : 0;
                               radios[chosen]->SetValue(true);
                           },
                           [radios, &field] {
                               // Should no button be on, the field keeps its value.
                               for (size_t i = 0; i < radios.size(); ++i) {
                                   if (radios[i]->GetValue())
                                       field = static_cast<int>(i);
                               }
                               return true;
                           }});
    return radios;
}

wxButton* CSAPrefsSubDlg::MakeBrowseButton(wxWindow* parent, std::function<void()> onClick)
{
    auto* button = new wxBitmapButton(parent, wxID_ANY, wxArtProvider::GetBitmap(wxART_FOLDER_OPEN, wxART_BUTTON, wxSize(16, 16)));
    button->SetToolTip("Browse your system for a file");
    button->Bind(wxEVT_BUTTON, [onClick = std::move(onClick)](wxCommandEvent&) { onClick(); });
    return button;
}

void CSAPrefsSubDlg::AddRow(wxSizer* grid, const wxString& label, wxWindow* control, wxWindow* button)
{
    grid->Add(CTabOrder::LabelFor(control, label), 0, wxALIGN_CENTER_VERTICAL);
    // The row must fill exactly two grid cells, label and control. A button therefore shares the
    // second cell through a nested sizer, as a third cell would shift all the following rows.
    if (!button) {
        grid->Add(control, 1, wxEXPAND);
        return;
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(row, 1, wxEXPAND);
}

void CSAPrefsSubDlg::EnableOnClick(wxCheckBox* check)
{
    // The click has changed only the control, so the fields are brought up to date before the
    // rules that may read them run.
    check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        TransferDataFromWindow();
        UpdateEnabling();
    });
}
