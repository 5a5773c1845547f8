/*
 * Lists gallery screens, shows a picture and description of one at a time, and hands back the
 * files of the selected ones. The entries are collected before Create runs, and the unsorted list
 * box gets one row per entry, so a row number is also an index into m_aEntries; ShowCaret and
 * Accept both rely on this. A list event leads to ShowCaret, while OK and a double-click lead to
 * Accept, which must succeed before the dialog ends.
 */
#include "designer/ui/screen_gallery_dlg.h"

#include "designer/ui/screen_preview_static.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"
#include "foundation/ui/tab_order.h"
#include "foundation/ui/dialog_button_row.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/saved_dialog_placement.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

CScreenGalleryDlg::CScreenGalleryDlg(wxWindow* parent, IScreenDocument* document)
    : CScreenGalleryDlg(parent, CScreenGallery::GetFolders(document), document)
{
}

CScreenGalleryDlg::CScreenGalleryDlg(wxWindow* parent, const std::vector<std::string>& folders,
                                     IScreenDocument* document)
    : wxDialog(parent, wxID_ANY, "Screen Gallery", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_aEntries(CScreenGallery::List(folders, document))
{
    Create();
}

// The members, m_aEntries among them, are destroyed before the wxDialog base, which would
// otherwise delete the child windows only after the screens were gone. The placement is saved
// first, while the window is still complete.
CScreenGalleryDlg::~CScreenGalleryDlg()
{
    CSavedDialogPlacement::Save(this, kPlacementKey);
    // The picture goes before the screens it was drawn from.
    DestroyChildren();
}

void CScreenGalleryDlg::Create()
{
    m_pList = new wxListBox(this, kListId, wxDefaultPosition, wxSize(200, 260), 0, nullptr, wxLB_EXTENDED);
    m_pList->SetName("Screens");
    for (const auto& entry : m_aEntries)
        m_pList->Append(AnsiToWx(entry->m_strName));
    auto* previewBox = new wxStaticBoxSizer(wxVERTICAL, this, "Preview");
    m_pPreview = new CScreenPreviewStatic(previewBox->GetStaticBox(), kPreviewId, wxSize(320, 240));
    previewBox->Add(m_pPreview, 1, wxEXPAND | wxALL, 4);
    auto* descriptionBox = new wxStaticBoxSizer(wxVERTICAL, this, "Description");
    m_pDescription = new wxStaticText(descriptionBox->GetStaticBox(), kDescriptionId, "description...",
                                      wxDefaultPosition, wxSize(-1, 48), wxST_NO_AUTORESIZE);
    descriptionBox->Add(m_pDescription, 0, wxEXPAND | wxALL, 4);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(CTabOrder::LabelFor(m_pList, "&Screens:"), 0, wxBOTTOM, 4);
    left->Add(m_pList, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 0, wxEXPAND | wxRIGHT, 10);
    top->Add(previewBox, 1, wxEXPAND);
    auto* buttons = MakeOkCancelHelpRow(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(descriptionBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);
    // The fitted size becomes the minimum before a saved placement can change the size.
    SetMinSize(GetSize());

    CHelpTopicBinding::Bind(this, "SCREEN_GALLERY");
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (Accept())
            EndModal(wxID_OK);
    }, wxID_OK);
    m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { ShowCaret(event.GetInt()); });
    // The clicked row becomes the caret, but Accept reads the list's selection, not this index. A
    // negative index means no row was hit, and the dialog stays open.
    m_pList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& event) {
        m_nCaret = event.GetInt();
        if (m_nCaret >= 0 && Accept())
            EndModal(wxID_OK);
    });
    // Selecting from code sends no list event, so the first entry needs the deferred ShowCaret
    // call below.
    if (!m_aEntries.empty())
        m_pList->SetSelection(0);
    if (!CSavedDialogPlacement::Restore(this, kPlacementKey))
        CDialogPlacement::CentreOnOpener(*this);
    m_pList->SetFocus();
    // The first entry is shown once the dialog is up.
    CallAfter([this] { ShowCaret(m_nCaret); });
}

void CScreenGalleryDlg::ShowCaret(int caret)
{
    // The caret is recorded even when nothing is drawn. With an empty list, the initial caret 0
    // fails the size check, so m_nLastShown stays -1.
    m_nCaret = caret;
    if (caret < 0 || static_cast<size_t>(caret) >= m_aEntries.size() || caret == m_nLastShown)
        return;
    m_nLastShown = caret;
    const CGalleryScreenEntry& entry = *m_aEntries[static_cast<size_t>(caret)];
    m_pPreview->PostShowScreen(entry.m_pScreen.get(), SingleScreenFinder(entry.m_pScreen.get()));
    m_pPreview->Refresh();
    m_pList->SetFocus();
    wxString description = AnsiToWx(entry.m_strDescription);
    description.Replace("\r\n", "\n");
    m_pDescription->SetLabelText(description);
    // Wrap puts line breaks into the label itself for the present width, so it has to follow each
    // new text.
    m_pDescription->Wrap(m_pDescription->GetClientSize().x);
}

bool CScreenGalleryDlg::Accept()
{
    wxArrayInt selected;
    m_pList->GetSelections(selected);
    if (selected.empty()) {
        Notifier().Show("Notice", "Select a screen to add.");
        return false;
    }
    if (selected.size() > 1 && !m_bSeveralAllowed) {
        Notifier().Show("Notice", "Select only one screen.");
        return false;
    }
    // The selection is put into ascending order so that the result follows the list. Rows 4, 0 and
    // 2 give the files of 0, 2 and 4. The old result is cleared only here, so a refused selection
    // leaves it as it was.
    selected.Sort([](int* a, int* b) { return *a - *b; });
    m_aResult.clear();
    for (int index : selected)
        m_aResult.push_back(m_aEntries[static_cast<size_t>(index)]->m_strPath);
    return true;
}
