/*
 * Runs a dialog that shows one settings page at a time, chosen in a tree. AddPage fills m_aPages,
 * BuildTree turns that list into tree items that carry the page's index, and ShowPage creates and
 * swaps pages by the same index. A selection in the tree takes effect a little later, through
 * CallAfter. OK reads and checks the created pages before it calls OnOK on them, and both OK and
 * Cancel finish in End. Pages must be added before BuildTree, which ShowModal calls.
 */
#include "shell/ui/preferences_dlg.h"

#include "foundation/ui/refused_text_box.h"
#include "foundation/ui/inner_editor_keys.h"
#include "foundation/ui/dialog_button_row.h"
#include "foundation/ui/help_topic_binding.h"
#include "shell/ui/prefs_caption_bar.h"
#include "shell/ui/sa_prefs_sub_dlg.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

namespace {

// The data of a tree item: the index of its page.
class CPageIndexData : public wxTreeItemData {
public:
    explicit CPageIndexData(int index) : m_nIndex(index) {}
    int m_nIndex;
};

} // namespace

CPreferencesDlg::CPreferencesDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Preferences", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    CInnerEditorKeys::Bind(this);
    m_pTree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(170, -1),
                             wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_TWIST_BUTTONS);
    m_pTree->SetName("Pages");
    m_pCaption = new CPrefsCaptionBar(this);
    m_pCaption->SetFontFace("Verdana");
    m_pCaption->SetFontHeight(14);
    m_pCaption->SetFontWeight(700);
    m_pCaption->SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE));
    m_pPageArea = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(470, 360));
    m_pPageArea->SetSizer(new wxBoxSizer(wxVERTICAL));

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(m_pCaption, 0, wxEXPAND | wxBOTTOM, 6);
    right->Add(m_pPageArea, 1, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(m_pTree, 0, wxEXPAND | wxRIGHT, 8);
    body->Add(right, 1, wxEXPAND);
    auto* buttons = MakeOkCancelHelpRow(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(body, 1, wxEXPAND | wxALL, 10);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    // No page exists yet, so it is the 470 by 360 page area that sets the room for pages in this
    // minimum size.
    SetMinSize(GetSize());

    m_pTree->Bind(wxEVT_TREE_SEL_CHANGING, &CPreferencesDlg::OnSelChanging, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressCancel(); }, wxID_CANCEL);
    // The close box takes the same path as Cancel, so the created pages still get their OnCancel.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { PressCancel(); });
    Bind(wxEVT_CHAR_HOOK, &CPreferencesDlg::OnCharHook, this);
    // The lambda looks the topic up on each call, so the answer follows the page shown at that
    // moment.
    CHelpTopicBinding::Bind(this, [this] { return GetCurrentHelpTopic(); });
    CentreOnParent();
}

bool CPreferencesDlg::AddPage(CSAPrefsSubDlg& page, const wxString& caption, CSAPrefsSubDlg* parentPage)
{
    if (m_bBuilt)
        return false;
    // Only the page's address is stored, so the page must outlive the dialog's use of it.
    m_aPages.push_back({&page, parentPage, caption, {}});
    return true;
}

void CPreferencesDlg::SetConstantText(const wxString& text)
{
    m_pCaption->SetConstantText(text);
}

void CPreferencesDlg::BuildTree()
{
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    const wxTreeItemId root = m_pTree->AddRoot("Preferences");
    for (size_t i = 0; i < m_aPages.size(); ++i) {
        SPageEntry& entry = m_aPages[i];
        wxTreeItemId parent = root;
        // A parent counts only once its own item exists, so it must be added before its children;
        // otherwise the child lands at the top level. With Document at index 2 and Languages at 3,
        // the Document item is ready when Languages looks for it.
        for (const SPageEntry& other : m_aPages) {
            if (entry.m_pParent && other.m_pPage == entry.m_pParent && other.m_Item.IsOk())
                parent = other.m_Item;
        }
        entry.m_Item = m_pTree->AppendItem(parent, entry.m_strCaption, -1, -1,
                                           new CPageIndexData(static_cast<int>(i)));
    }
    m_pTree->ExpandAll();
    if (!ShowPage(m_nStartPage))
        ShowPage(0);
}

int CPreferencesDlg::ShowModal()
{
    BuildTree();
    return wxDialog::ShowModal();
}

CSAPrefsSubDlg* CPreferencesDlg::GetPage(int index) const
{
    // The initial m_nCurrentPage of -1 gives null here, so the first ShowPage has nothing to hide.
    return index >= 0 && static_cast<size_t>(index) < m_aPages.size() ? m_aPages[static_cast<size_t>(index)].m_pPage
                                                                        : nullptr;
}

bool CPreferencesDlg::ShowPage(int index)
{
    m_pCaption->SetCaption(wxEmptyString);
    if (CSAPrefsSubDlg* current = GetPage(m_nCurrentPage); current && current->IsCreated())
        current->Hide();
    CSAPrefsSubDlg* page = GetPage(index);
    if (!page)
        return false;
    const SPageEntry& entry = m_aPages[static_cast<size_t>(index)];
    m_pCaption->SetCaption(entry.m_strCaption);
    if (!page->IsCreated()) {
        if (!page->CreatePage(m_pPageArea))
            return false;
        // A page joins the sizer once, at creation. A box sizer gives hidden windows no room, so
        // the one visible page fills the area.
        m_pPageArea->GetSizer()->Add(page, 1, wxEXPAND);
    }
    // This must be set before SelectItem, which raises the selection event again: OnSelChanging
    // ignores an index equal to m_nCurrentPage. In the other order, each switch made by code would
    // queue a second ShowPage.
    m_nCurrentPage = index;
    page->Show();
    m_pPageArea->Layout();
    if (entry.m_Item.IsOk() && m_pTree->GetSelection() != entry.m_Item)
        m_pTree->SelectItem(entry.m_Item);
    m_pTree->SetFocus();
    return true;
}

bool CPreferencesDlg::ShowPage(const CSAPrefsSubDlg& page)
{
    for (size_t i = 0; i < m_aPages.size(); ++i) {
        if (m_aPages[i].m_pPage == &page)
            return ShowPage(static_cast<int>(i));
    }
    return false;
}

// Choosing another page shows it once the tree has finished its own change.
void CPreferencesDlg::OnSelChanging(wxTreeEvent& event)
{
    // An item without page data, such as the root, is ignored.
    const auto* data = dynamic_cast<CPageIndexData*>(m_pTree->GetItemData(event.GetItem()));
    if (!data || data->m_nIndex == m_nCurrentPage)
        return;
    const int index = data->m_nIndex;
    m_nStartPage = index;
    CallAfter([this, index] { ShowPage(index); });
}

void CPreferencesDlg::OnCharHook(wxKeyEvent& event)
{
    // Returning without Skip keeps the key from wxDialog, which would treat Escape as Cancel.
    // Escape with a modifier passes through.
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
        return;
    event.Skip();
}

// Works in two passes, so that no OnOK runs while a later page can still refuse. If pages 0 and 2
// were created and page 2 refuses, the controls of page 0 have been read but its OnOK has not run.
// Pages that were not created have no controls to read and are skipped.
void CPreferencesDlg::PressOK()
{
    for (size_t i = 0; i < m_aPages.size(); ++i) {
        CSAPrefsSubDlg* page = m_aPages[i].m_pPage;
        if (!page->IsCreated())
            continue;
        if (!page->TransferDataFromWindow() || !page->OnValidate()) {
            // The refusing page may be hidden, so it is shown first. ShowPage ends by focusing the
            // tree, so the refused box must get the focus after it.
            ShowPage(static_cast<int>(i));
            CRefusedTextBox::Focus(page);
            return;
        }
    }
    for (const SPageEntry& entry : m_aPages) {
        if (entry.m_pPage->IsCreated())
            entry.m_pPage->OnOK();
    }
    End(wxID_OK);
}

void CPreferencesDlg::PressCancel()
{
    for (const SPageEntry& entry : m_aPages) {
        if (entry.m_pPage->IsCreated())
            entry.m_pPage->OnCancel();
    }
    End(wxID_CANCEL);
}

void CPreferencesDlg::End(int code)
{
    // EndModal is valid only inside a modal loop. Without one, the result is stored and the window
    // just hidden.
    if (IsModal()) {
        EndModal(code);
        return;
    }
    SetReturnCode(code);
    Hide();
}

std::string CPreferencesDlg::GetCurrentHelpTopic() const
{
    const CSAPrefsSubDlg* page = GetPage(m_nCurrentPage);
    return page ? page->GetHelpTopic() : std::string();
}
