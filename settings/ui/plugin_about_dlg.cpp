/*
 * Shows a header and a read-only text about a plug-in, with buttons for its help and for a web
 * page. The caller supplies both texts ready made; the plug-in itself is used only for its help
 * and must stay alive as long as the dialog. The window's placement is restored at the end of
 * construction and saved on destruction.
 */
#include "settings/ui/plugin_about_dlg.h"

#include "foundation/ui/ansi_wx_text.h"
#include "settings/ui/sheet_page_controls.h"
#include "project/action_plugin.h"
#include "settings/ui/plugins_page.h"
#include "foundation/ui/saved_dialog_placement.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CPluginAboutDlg::CPluginAboutDlg(wxWindow* parent, const CActionPlugin* plugin, const std::string& header,
                                 const std::string& info)
    : wxDialog(parent, wxID_ANY, "About Plugin", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pPlugin(plugin)
{
    auto* headRow = new wxBoxSizer(wxHORIZONTAL);
    headRow->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)),
                 0, wxRIGHT, 10);
    m_pHeader = new wxStaticText(this, wxID_ANY, AnsiToWx(header));
    headRow->Add(m_pHeader, 1, wxEXPAND);
    m_pInfo = new wxTextCtrl(this, wxID_ANY, AnsiToWx(info), wxDefaultPosition, wxSize(420, 150),
                             wxTE_MULTILINE | wxTE_READONLY);
    m_pInfo->SetName("Plugin Information");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    // No handler is bound to this button: wxDialog itself ends the dialog on wxID_OK.
    wxButton* ok = MakeIconButton(this, "&OK", wxART_TICK_MARK, "", wxID_OK);
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 6);
    auto* help = MakeIconButton(this, "&Plugin Help", wxART_HELP, "View the plugin's help file");
    auto* more = MakeIconButton(this, "&More Plugins", wxART_GO_FORWARD, "Get more plugins from the Web");
    buttons->Add(help, 0, wxRIGHT, 6);
    buttons->Add(more);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(headRow, 0, wxEXPAND | wxALL, 10);
    top->Add(new wxStaticText(this, wxID_ANY, "Plugin Information:"), 0, wxLEFT | wxRIGHT, 10);
    top->Add(m_pInfo, 1, wxEXPAND | wxALL, 10);
    for (const char* notice : {"Plugins are developed, published and distributed independently of Ravolin. Please "
                               "direct any questions about a plugin to its author.",
                               "We cannot answer support questions about plugins written by others."}) {
        auto* text = new wxStaticText(this, wxID_ANY, notice);
        // Wrapped at the width of the information box, 420; unwrapped, these long lines would
        // stretch the dialog when it is fitted.
        text->Wrap(420);
        top->Add(text, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    }
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    // The fitted size becomes the smallest allowed, so the user can enlarge the dialog but not cut
    // off its buttons. It is taken before the restore, so that a large saved size does not become
    // the minimum.
    SetMinSize(GetSize());
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPluginHelp(); });
    more->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMorePlugins(); });
    // Centred only when no saved placement could be restored, otherwise the user's position would
    // be lost.
    if (!CSavedDialogPlacement::Restore(this, kPlacementKey))
        CentreOnParent();
}

CPluginAboutDlg::~CPluginAboutDlg()
{
    // Runs however the dialog was closed. The window still exists at this point, since the
    // wxDialog base is destroyed after this body.
    CSavedDialogPlacement::Save(this, kPlacementKey);
}

void CPluginAboutDlg::OnPluginHelp()
{
    // The plug-in may be null, and then the click does nothing.
    if (m_pPlugin)
        m_pPlugin->ShowHelpForPlugin();
}

void CPluginAboutDlg::OnMorePlugins()
{
    // Uses the address of the plug-ins page, so both "More Plugins" buttons lead to the same
    // place.
    m_WebPage.Open(CPluginsPage::kMorePluginsAddress, {});
}
