#include "scripting/ui/registry_import_dlg.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "platform/registry_store.h"
#include "scripting/registry_item_lua.h"
#include "foundation/ui/cancel_progress_dlg.h"
#include "foundation/ui/help_topic_binding.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/imaglist.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

namespace {

// The values are indexes into the tree's image list, so they must follow the order in which the
// constructor adds the two bitmaps.
enum { kFolderImage, kOpenFolderImage };

// Marks a branch that was read: later expansions show what it holds.
class CReadBranch : public wxTreeItemData {};

} // namespace

CRegistryImportDlg::CRegistryImportDlg(wxWindow* parent, CRegistryStore& store)
    : wxDialog(parent, wxID_ANY, "Import Registry Key/Values", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_Store(store),
      m_KeyTree(store)
{
    // The root is hidden, so the hives look like the top level; wxTR_LINES_AT_ROOT is what gives
    // them expand buttons there.
    m_pTree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(440, 260),
                             wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    m_pTree->SetName("Registry keys");
    auto* images = new wxImageList(16, 16);
    images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)));
    images->Add(wxArtProvider::GetBitmap(wxART_FOLDER_OPEN, wxART_OTHER, wxSize(16, 16)));
    // AssignImageList hands the list to the tree, which deletes it; SetImageList would leave that
    // to the dialog.
    m_pTree->AssignImageList(images);
    m_pTree->AddRoot("");
    m_pTree->Bind(wxEVT_TREE_ITEM_EXPANDING, &CRegistryImportDlg::OnExpanding, this);
    m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &CRegistryImportDlg::OnSelectionChanged, this);

    const wxString question = "What do you want to import?";
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, question);
    // The box is at least as wide as its label, which GTK would cut off otherwise.
    group->SetMinSize(wxSize(GetTextExtent(question).x + FromDIP(24), -1));
    const char* const labels[] = {"&Sub keys only", "&Values only", "Sub &keys and values"};
    for (int mode = 0; mode < 3; ++mode) {
        // Only the first button carries wxRB_GROUP, which makes the three exclusive. The array
        // index is the import mode itself, so the labels must keep this order.
        m_apModes[mode] = new wxRadioButton(group->GetStaticBox(), wxID_ANY, labels[mode], wxDefaultPosition,
                                            wxDefaultSize, mode == 0 ? wxRB_GROUP : 0);
        group->Add(m_apModes[mode], 0, wxALL, 3);
    }
    m_apModes[0]->SetValue(true);
    m_pRecurse = new wxCheckBox(this, wxID_ANY, "&Recurse sub keys");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_HELP, "Help"));
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(m_pRecurse, 0, wxTOP | wxLEFT, 8);
    right->AddStretchSpacer();
    right->Add(buttons, 0, wxALIGN_RIGHT);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(group, 0, wxEXPAND);
    bottom->Add(right, 1, wxEXPAND | wxLEFT, 10);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pTree, 1, wxEXPAND | wxALL, 10);
    sizer->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    SetMinSize(GetSize());

    CHelpTopicBinding::Bind(this, "IMPORT_REGISTRY_VALUES");
    // The event is not skipped, so wxDialog's own OK handling does not close the dialog when
    // Accept refuses.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (Accept())
            EndDialog(wxID_OK);
    }, wxID_OK);
    // The files are read once the dialog is on screen, so the progress window stands over it.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        CallAfter([this] {
            ReadStore(this, m_Store);
            FillHives();
        });
    });
    CentreOnParent();
}

void CRegistryImportDlg::SetImportMode(int mode)
{
    if (mode >= 0 && mode < 3)
        m_apModes[mode]->SetValue(true);
}

void CRegistryImportDlg::SetRecurse(bool recurse)
{
    m_pRecurse->SetValue(recurse);
}

void CRegistryImportDlg::ReadStore(wxWindow* parent, CRegistryStore& store)
{
    if (!store.NeedsReading())
        return;
    std::vector<std::string> errors;
    CCancelProgressDlg progress(parent);
    progress.GetStatus()->SetLabel("Enumerating Registry...");
    // The worker fills errors, which is looked at only after Run has returned.
    progress.Run([&](const CancelFlag& cancel, IProgressStatus&) { errors = store.Read(&cancel); });
    for (const std::string& error : errors)
        Notifier().Show("Error", error);
}

void CRegistryImportDlg::FillHives()
{
    wxBusyCursor busy;
    // Emptying the root first keeps a repeated call from listing the hives twice.
    m_pTree->DeleteChildren(m_pTree->GetRootItem());
    for (const char* hive : RegistryHiveNames())
        AddPlaceholder(AppendKey(m_pTree->GetRootItem(), hive));
}

// Climbs from the item to its hive, putting each label in front: "Classes", then
// "Software\Classes", then "HKEY_CURRENT_USER\Software\Classes". It stops before the hidden root,
// whose empty label would add a leading backslash. An invalid item gives an empty path. Labels
// must therefore stay the bare key names.
std::string CRegistryImportDlg::GetFullPath(const wxTreeItemId& item) const
{
    std::string path;
    for (wxTreeItemId part = item; part.IsOk() && part != m_pTree->GetRootItem();
         part = m_pTree->GetItemParent(part)) {
        std::string name;
        WxToAnsi(m_pTree->GetItemText(part), &name);
        path = path.empty() ? name : name + "\\" + path;
    }
    return path;
}

// The item must already be in the tree, since its path comes from its parents. A key without sub
// keys gets no child and so no expand button.
void CRegistryImportDlg::AddPlaceholder(const wxTreeItemId& item)
{
    const std::string first = m_KeyTree.GetFirstSubKey(GetFullPath(item));
    if (!first.empty())
        AppendKey(item, first);
}

wxTreeItemId CRegistryImportDlg::AppendKey(const wxTreeItemId& parent, const std::string& name)
{
    const wxTreeItemId item = m_pTree->AppendItem(parent, AnsiToWx(name), kFolderImage);
    m_pTree->SetItemImage(item, kOpenFolderImage, wxTreeItemIcon_Expanded);
    return item;
}

void CRegistryImportDlg::FillChildren(const wxTreeItemId& item)
{
    wxBusyCursor busy;
    m_pTree->DeleteChildren(item);
    // Set even when no children follow, so the branch is not read again on a later expansion. The
    // tree owns and deletes the object.
    m_pTree->SetItemData(item, new CReadBranch);
    for (const CRegistryKeyTree::SChild& child : m_KeyTree.ReadChildren(GetFullPath(item), nullptr)) {
        const wxTreeItemId added = AppendKey(item, child.m_strName);
        if (child.m_bHasSubKeys)
            AppendKey(added, CRegistryKeyTree::kPlaceholder);
    }
}

void CRegistryImportDlg::OnExpanding(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!m_pTree->GetItemData(item))
        FillChildren(item);
}

void CRegistryImportDlg::OnSelectionChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (item.IsOk() && !m_pTree->ItemHasChildren(item))
        AddPlaceholder(item);
}

bool CRegistryImportDlg::Accept()
{
    const wxTreeItemId selected = m_pTree->GetSelection();
    int hive = 0;
    std::string keyPath;
    if (!selected.IsOk() || !CRegistryKeyTree::SplitFullPath(GetFullPath(selected), hive, keyPath)) {
        Notifier().Show("Notice", "Please select a key.");
        m_pTree->SetFocus();
        return false;
    }
    // The members change only after the path was split, so a refused OK leaves the earlier hive
    // and key path as they were.
    m_nHive = hive;
    m_strKeyPath = keyPath;
    for (int mode = 0; mode < 3; ++mode) {
        if (m_apModes[mode]->GetValue())
            m_nImportMode = mode;
    }
    m_bRecurse = m_pRecurse->GetValue();
    return true;
}
