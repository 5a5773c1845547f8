/*
 * Lets the user tick the plug-ins a project uses and read what each says about itself. FillList
 * builds the entries from the environment's plug-ins and the project's names, and list row i
 * stands for entry i throughout. Ticks stay in the list box until OnKillActive copies them into
 * the entries and writes the names to the project.
 */
#include "settings/ui/plugins_page.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/tab_order.h"
#include "settings/ui/sheet_page_controls.h"
#include "project/action_plugin.h"
#include "project/design_doc.h"
#include "settings/ui/plugin_about_dlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CPluginsPage::CPluginsPage(wxWindow* parent, CDesignDoc& doc) : CProjectSheetPage(parent, "ACTION_PLUGINS"), m_doc(doc)
{
    m_pList = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 160));
    m_pList->SetName("Available action plugins");
    auto* more = MakeIconButton(this, "&More Plugins", wxART_GO_FORWARD, "Get more plugins from the Web");
    auto* about = MakeIconButton(this, "A&bout Plugin", wxART_INFORMATION, "Learn more about the selected plugin");
    m_pInfo = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 90),
                             wxTE_MULTILINE | wxTE_READONLY);
    m_pInfo->SetName("Plugin information");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(more);
    buttons->AddStretchSpacer();
    buttons->Add(about);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(CTabOrder::LabelFor(m_pList, "&Available action plugins:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(m_pList, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(CTabOrder::LabelFor(m_pInfo, "&Plugin information:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(m_pInfo, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
    m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectionChanged(); });
    more->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMorePlugins(); });
    about->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAbout(); });
    FillList();
    // An empty list has no row 0 to select, so the selection is then left unset.
    if (!m_aEntries.empty())
        m_pList->SetSelection(0);
    // Selecting a row from code sends no wxEVT_LISTBOX, so the information box must be filled by
    // this call.
    OnSelectionChanged();
}

void CPluginsPage::FillList()
{
    // The ticks are taken from the project's names again, so calling this later drops ticks not
    // yet written by OnKillActive.
    m_aEntries =
        CPluginChoice::Entries(m_doc.Environment().Plugins(), m_doc.ClientData().m_aPluginNames);
    m_pList->Clear();
    for (size_t i = 0; i < m_aEntries.size(); ++i) {
        m_pList->Append(AnsiToWx(m_aEntries[i].m_strDisplayName));
        // Entries are appended in order to a cleared, unsorted list box, which keeps row and entry
        // numbers equal; a sorted box would break this.
        m_pList->Check(static_cast<unsigned>(i), m_aEntries[i].m_bTicked);
    }
}

bool CPluginsPage::OnKillActive()
{
    // Clicking a tick does not touch the entries, so they must be brought up to date before the
    // names are worked out.
    for (size_t i = 0; i < m_aEntries.size(); ++i)
        m_aEntries[i].m_bTicked = m_pList->IsChecked(static_cast<unsigned>(i));
    // A reference to the project's own list: the old names go in as the last argument, and the
    // result then replaces them.
    std::vector<std::string>& names = m_doc.ClientData().m_aPluginNames;
    names = CPluginChoice::NamesOnLeaving(m_aEntries, m_doc.Environment().Plugins(), names);
    // This page never refuses to be left.
    return true;
}

void CPluginsPage::OnSelectionChanged()
{
    const int selected = m_pList->GetSelection();
    // wxNOT_FOUND is -1 and is tested before the cast to an unsigned type. With three entries,
    // rows 0 to 2 are valid; anything else empties the information box.
    const bool valid = selected != wxNOT_FOUND && static_cast<size_t>(selected) < m_aEntries.size();
    m_pInfo->ChangeValue(valid ? AnsiToWx(m_aEntries[static_cast<size_t>(selected)].m_pPlugin->GetAuthorInfo())
                               : wxString());
}

void CPluginsPage::OnAbout()
{
    const int selected = m_pList->GetSelection();
    if (selected == wxNOT_FOUND || static_cast<size_t>(selected) >= m_aEntries.size())
        return;
    // The pointer belongs to the entry, and the modal dialog is gone before this method returns,
    // so it is not kept beyond the call.
    const CActionPlugin* plugin = m_aEntries[static_cast<size_t>(selected)].m_pPlugin;
    const std::string header =
        CPluginChoice::AboutHeader(plugin->GetPluginName(), plugin->m_strName, plugin->GetPluginVersion());
    CPluginAboutDlg dialog(this, plugin, header, plugin->GetAuthorInfo());
    dialog.ShowModal();
}

void CPluginsPage::OnMorePlugins()
{
    m_WebPage.Open(kMorePluginsAddress, {});
}
