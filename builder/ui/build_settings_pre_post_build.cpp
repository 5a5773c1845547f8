/*
 * Builds the page for the programs run before and after a build, and moves six values between its
 * controls and its public members. TransferDataToWindow fills the controls; TransferDataFromWindow
 * stores them when the page is left and around a browse. A read stores nothing unless all four
 * texts convert.
 */
#include "builder/ui/build_settings_pre_post_build.h"

#include "builder/ui/form_grid.h"
#include "foundation/ui/ansi_wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

CBuildSettingsPrePostBuild::CBuildSettingsPrePostBuild(wxWindow* parent)
    : CBuildSettingsPage(parent, "PRE_POST_BUILD")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    CFormGrid before(this, top, "Run Before Build");
    // Made before its row, because AddText takes the finished button and the button needs the
    // grid's box as its parent.
    auto* preBrowse = new wxButton(before.GetBox(), wxID_ANY, "Browse");
    preBrowse->SetToolTip("Browse for a file to run before the build");
    m_pPreProg = before.AddText("&Run program:", preBrowse);
    m_pPreArgs = before.AddText("&Command line arguments:");
    m_pPreWait = before.AddCheck("&Wait for program to finish running");
    CFormGrid after(this, top, "Run After Build");
    auto* postBrowse = new wxButton(after.GetBox(), wxID_ANY, "Browse");
    postBrowse->SetToolTip("Browse for a file to run after the build");
    m_pPostProg = after.AddText("Run &program:", postBrowse);
    m_pPostArgs = after.AddText("Command &line arguments:");
    m_pPostWait = after.AddCheck("Wait for program to &finish running");
    SetSizer(top);
    wxTextCtrl* boxes[] = {m_pPreProg, m_pPreArgs, m_pPostProg, m_pPostArgs};
    for (size_t i = 0; i < 4; ++i)
        m_Edits[i].Attach(boxes[i]);
    preBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseProgram(true); });
    postBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseProgram(false); });
}

bool CBuildSettingsPrePostBuild::TransferDataToWindow()
{
    // ChangeValue sets a text without sending a text event, which SetValue would do.
    m_pPreProg->ChangeValue(AnsiToWx(m_strPreBuildProg));
    m_pPreArgs->ChangeValue(AnsiToWx(m_strPreBuildCmdLine));
    m_pPreWait->SetValue(m_bPreBuildWait != 0);
    m_pPostProg->ChangeValue(AnsiToWx(m_strPostBuildProg));
    m_pPostArgs->ChangeValue(AnsiToWx(m_strPostBuildCmdLine));
    m_pPostWait->SetValue(m_bPostBuildWait != 0);
    return true;
}

bool CBuildSettingsPrePostBuild::TransferDataFromWindow()
{
    // The texts are gathered here first. If the third box is refused, two texts are already
    // converted, yet no member has changed.
    std::string texts[4];
    wxTextCtrl* boxes[] = {m_pPreProg, m_pPreArgs, m_pPostProg, m_pPostArgs};
    for (size_t i = 0; i < 4; ++i)
        if (!WxToAnsiOrRefuse(boxes[i]->GetValue(), &texts[i], this))
            return false;
    m_strPreBuildProg = texts[0];
    m_strPreBuildCmdLine = texts[1];
    m_strPostBuildProg = texts[2];
    m_strPostBuildCmdLine = texts[3];
    m_bPreBuildWait = m_pPreWait->GetValue() ? 1 : 0;
    m_bPostBuildWait = m_pPostWait->GetValue() ? 1 : 0;
    return true;
}

void CBuildSettingsPrePostBuild::BrowseProgram(bool before)
{
    TransferDataFromWindow();
    wxTextCtrl* box = before ? m_pPreProg : m_pPostProg;
    // The box's text becomes the dialog's file name. Only an existing file can be picked here,
    // while a typed name is not checked.
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, box->GetValue(), "All Files (*)|*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    box->ChangeValue(dialog.GetPath());
    // ChangeValue altered only the control, so the members are read again to take in the chosen
    // path.
    TransferDataFromWindow();
}
