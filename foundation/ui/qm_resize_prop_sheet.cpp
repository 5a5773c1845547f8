#include "foundation/ui/qm_resize_prop_sheet.h"

#include "foundation/ui/bitmap_strip.h"
#include "foundation/ui/book_page_room.h"
#include "foundation/ui/book_page_keys.h"
#include "foundation/ui/tab_order.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/inner_editor_keys.h"
#include "foundation/ui/open_cell_editors.h"
#include "foundation/ui/qm_sheet_page.h"
#include "foundation/ui/refused_text_box.h"
#include "foundation/ui/saved_dialog_placement.h"

#include <algorithm>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/weakref.h>

namespace {

// Room left and right of a tab's picture.
constexpr int kImageGap = 6;

} // namespace

CQMResizePropSheet::CQMResizePropSheet(wxWindow* parent, const wxString& caption, int width, int height)
    : m_nPreferredWidth(width), m_nPreferredHeight(height)
{
    Create(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    CHelpTopicBinding::Bind(this, [this] { return GetCurrentHelpTopic(); });
    BindLeaveChecks();
    BindPagePlacement();
    CBookPageKeys::Bind(this);
    CInnerEditorKeys::Bind(this);
}

void CQMResizePropSheet::BindLeaveChecks()
{
    const auto mayBeLeft = [this] { return CurrentPageMayBeLeft(); };
    Bind(wxEVT_BUTTON, [this, mayBeLeft](wxCommandEvent& event) {
        if (PageOnTopMayBeLeft(mayBeLeft))
            event.Skip();
    }, wxID_OK);
    // A page's own tabs send the same event up through the book: they are the page's business.
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, [this, mayBeLeft](wxBookCtrlEvent& event) {
        if (event.GetEventObject() != GetBookCtrl() || PageOnTopMayBeLeft(mayBeLeft))
            return;
        event.Veto();
        // A click on a tab gives the tab row the keyboard once the change is refused: it goes back
        // to the box that holds the refused text.
        wxWeakRef<wxWindow> refused(FindFocus());
        CallAfter([refused] {
            if (refused)
                refused->SetFocus();
        });
    });
}

// Every way out of the page on top (OK, a tab or tree change, Back, Next, Finish) passes here: the
// open cell editors are committed first, then the page's own check for that way runs. A refusal
// keeps the page; a box holding a refused character gets the keyboard.
bool CQMResizePropSheet::PageOnTopMayBeLeft(const std::function<bool()>& check)
{
    if (!COpenCellEditors::Commit(this))
        return false;
    if (check())
        return true;
    CRefusedTextBox::Focus(GetBookCtrl()->GetCurrentPage());
    return false;
}

void CQMResizePropSheet::BindPagePlacement()
{
    // Before the sheet is shown, InitPlacement takes the placement of the page it opens on.
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        event.Skip();
        if (event.GetEventObject() == GetBookCtrl() && IsShown())
            TakePagePlacement(false);
    });
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            return;
        for (const std::string& key : m_takenPagePlacements)
            CSavedDialogPlacement::Save(this, key);
    });
}

void CQMResizePropSheet::SetPagePlacementKey(const wxWindow* page, std::string key)
{
    m_pagePlacementKeys[page] = std::move(key);
}

// True when the page on top had a placement of its own saved and the sheet took it.
bool CQMResizePropSheet::TakePagePlacement(bool bOpening)
{
    const auto found = m_pagePlacementKeys.find(GetBookCtrl()->GetCurrentPage());
    if (found == m_pagePlacementKeys.end() || !m_takenPagePlacements.insert(found->second).second)
        return false;
    if (bOpening)
        return CSavedDialogPlacement::Restore(this, found->second);
    return CSavedDialogPlacement::RestoreSize(this, found->second);
}

bool CQMResizePropSheet::CurrentPageMayBeLeft()
{
    auto* page = dynamic_cast<CQMSheetPage*>(GetBookCtrl()->GetCurrentPage());
    return !page || page->OnKillActive();
}

CQMResizePropSheet::CQMResizePropSheet(wxWindow* parent, const wxString& caption, SWizardMode, int width,
                                       int height)
    : m_bWizard(true), m_nPreferredWidth(width), m_nPreferredHeight(height)
{
    // The book is made inside Create, so the mode must be known before it.
    Create(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    // A wizard's own pages have no tabs; tabs on one of its pages turn by the keys.
    CBookPageKeys::Bind(this);
    CInnerEditorKeys::Bind(this);
}

CQMResizePropSheet::~CQMResizePropSheet()
{
    SavePlacement();
}

void CQMResizePropSheet::SetTabBitmap(std::string name, const wxColour& mask)
{
    m_strTabBitmap = std::move(name);
    m_TabMask = mask;
}

bool CQMResizePropSheet::InitPlacement()
{
    ShowTabImages();
    // The toolkit orders the button row its own way; Tab goes through it as it reads.
    Layout();
    CTabOrder::FollowLayout(this);
    CBookPageRoom::SizePages(GetBookCtrl());
    if (!m_bWizard && TakePagePlacement(true))
        return true;
    if (!m_strPlacementKey.empty() && CSavedDialogPlacement::Restore(this, m_strPlacementKey))
        return true;
    const wxRect area = wxDisplay(this).GetClientArea();
    const wxSize current = GetSize();
    const int tabRow = std::min(TabRowWidth(), area.width);
    // Before the window manager has framed it, the toolkit may show a window at its minimum size
    // and drop the size asked for: a minimum as wide as the tab row keeps every tab's name shown.
    SetMinSize(wxSize(std::max(GetMinSize().x, tabRow), GetMinSize().y));
    const int preferred = std::max(m_nPreferredWidth > 0 ? m_nPreferredWidth : current.x, tabRow);
    const int width = std::min(preferred, area.width);
    const int height = std::min(m_nPreferredHeight > 0 ? m_nPreferredHeight : current.y, area.height);
    SetSize(area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height);
    if (!m_bWizard && GetBookCtrl() && !m_bFitPending) {
        m_bFitPending = true;
        GetBookCtrl()->Bind(wxEVT_SIZE, &CQMResizePropSheet::OnBookSized, this);
    }
    return false;
}

void CQMResizePropSheet::ShowTabImages()
{
    wxBookCtrlBase* book = GetBookCtrl();
    if (m_bWizard || !book || m_strTabBitmap.empty())
        return;
    const std::vector<wxBitmap> pictures = CBitmapStrip::Load(m_strTabBitmap, m_TabMask);
    wxVector<wxBitmapBundle> images;
    for (const wxBitmap& picture : pictures)
        images.push_back(picture);
    book->SetImages(images);
    // A little room between each picture and its tab's name.
    if (auto* notebook = dynamic_cast<wxNotebook*>(book))
        notebook->SetPadding(wxSize(kImageGap / 2, 0));
    for (size_t i = 0; i < book->GetPageCount() && i < pictures.size(); ++i)
        book->SetPageImage(i, static_cast<int>(i));
}

void CQMResizePropSheet::OnBookSized(wxSizeEvent& event)
{
    event.Skip();
    // The pages have their real sizes only once the toolkit has laid the shown book out.
    CallAfter([this] { GrowToFitPages(); });
}

void CQMResizePropSheet::GrowToFitPages()
{
    wxBookCtrlBase* book = GetBookCtrl();
    wxWindow* shown = book ? book->GetCurrentPage() : nullptr;
    if (!m_bFitPending || !shown || !IsShownOnScreen() || shown->GetSize().x <= 0 || shown->GetSize().y <= 0)
        return;
    m_bFitPending = false;
    book->Unbind(wxEVT_SIZE, &CQMResizePropSheet::OnBookSized, this);
    // The sheet was sized from the toolkit's guess of the tab row's height; what the tallest
    // (widest) page misses now is what the guess was short by.
    wxSize needed;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        needed.IncTo(book->GetPage(i)->GetBestSize());
    const wxSize missing(std::max(0, needed.x - shown->GetSize().x), std::max(0, needed.y - shown->GetSize().y));
    if (missing == wxSize())
        return;
    const wxRect area = wxDisplay(this).GetClientArea();
    const wxRect now = GetRect();
    const int width = std::min(now.width + missing.x, area.width);
    const int height = std::min(now.height + missing.y, area.height);
    const int x = std::max(area.x, now.x - (width - now.width) / 2);
    const int y = std::max(area.y, now.y - (height - now.height) / 2);
    SetSize(x, y, width, height);
}

int CQMResizePropSheet::TabRowWidth() const
{
    // The toolkit scrolls a tab row that does not fit, hiding the last pages' names; a sheet
    // opening at its own size shows them all. Each tab pads its name on both sides.
    constexpr int kTabPadding = 44;
    constexpr int kSheetMargins = 48;
    wxBookCtrlBase* book = GetBookCtrl();
    if (m_bWizard || !book)
        return 0;
    int width = kSheetMargins;
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        width += book->GetTextExtent(book->GetPageText(i)).x + kTabPadding;
        if (book->GetPageImage(i) >= 0)
            width += book->GetImageLogicalSize(book, book->GetPageImage(i)).x + kImageGap;
    }
    return width;
}

void CQMResizePropSheet::SavePlacement()
{
    if (GetBookCtrl())
        m_nLastActivePage = std::max(0, GetBookCtrl()->GetSelection());
    if (m_strPlacementKey.empty())
        return;
    CSavedDialogPlacement::Save(this, m_strPlacementKey);
}

void CQMResizePropSheet::CreateSheetButtons()
{
    CreateButtons(wxOK | wxCANCEL | wxHELP);
}

void CQMResizePropSheet::SetPageHelpTopic(wxWindow* page, std::string key)
{
    m_helpTopics[page] = std::move(key);
}

std::string CQMResizePropSheet::GetCurrentHelpTopic() const
{
    const wxBookCtrlBase* book = GetBookCtrl();
    const wxWindow* page = book ? book->GetCurrentPage() : nullptr;
    const auto found = m_helpTopics.find(page);
    return found == m_helpTopics.end() ? std::string() : found->second;
}

wxBookCtrlBase* CQMResizePropSheet::CreateBookCtrl()
{
    if (!m_bWizard)
        return wxPropertySheetDialog::CreateBookCtrl();
    return new wxSimplebook(this, wxID_ANY);
}

void CQMResizePropSheet::CreateWizardButtons()
{
    m_pBack = new wxButton(this, wxID_BACKWARD, "< &Back");
    m_pNext = new wxButton(this, wxID_FORWARD, "&Next >");
    m_pFinish = new wxButton(this, kWizardFinish, "&Finish");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    row->Add(m_pBack, 0, wxRIGHT, 2);
    row->Add(m_pNext, 0, wxRIGHT, 5);
    row->Add(m_pFinish, 0, wxRIGHT, 5);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 5);
    row->Add(new wxButton(this, wxID_HELP, "&Help"), 0);
    GetInnerSizer()->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    GetInnerSizer()->Add(row, 0, wxEXPAND | wxALL, 5);
    for (int id : {int(wxID_BACKWARD), int(wxID_FORWARD), int(kWizardFinish), int(wxID_HELP)})
        Bind(wxEVT_BUTTON, &CQMResizePropSheet::OnWizardButton, this, id);
    Bind(wxEVT_CHAR_HOOK, &CQMResizePropSheet::OnWizardKey, this);
    m_Wizard.SetPageCount(static_cast<int>(GetBookCtrl()->GetPageCount()));
    ShowWizardPage(0);
}

CQMSheetPage* CQMResizePropSheet::GetWizardPage() const
{
    return dynamic_cast<CQMSheetPage*>(GetBookCtrl()->GetCurrentPage());
}

void CQMResizePropSheet::ShowWizardPage(int index)
{
    if (index < 0 || index >= static_cast<int>(GetBookCtrl()->GetPageCount()))
        return;
    GetBookCtrl()->ChangeSelection(index);
    SetTitle(GetBookCtrl()->GetPageText(index));
    if (CQMSheetPage* page = GetWizardPage())
        page->OnSetActive();
    UpdateWizardButtons();
    // The page turned away took the keyboard with it when a key (not a click on a button) turned
    // it: the new page's first control gets it, or keys such as Escape would reach nothing.
    wxWindow* focus = FindFocus();
    if (IsShown() && (!focus || !focus->IsShownOnScreen()))
        GetBookCtrl()->GetCurrentPage()->SetFocus();
}

void CQMResizePropSheet::SetWizardButtons(unsigned buttons)
{
    m_Wizard.SetButtons(buttons);
    UpdateWizardButtons();
}

void CQMResizePropSheet::UpdateWizardButtons()
{
    if (!m_pNext)
        return;
    m_pBack->Enable(m_Wizard.IsBackEnabled());
    const bool finish = m_Wizard.IsFinishShown();
    m_pNext->Show(!finish);
    m_pFinish->Show(finish);
    m_pNext->Enable(m_Wizard.IsForwardEnabled());
    m_pFinish->Enable(m_Wizard.IsForwardEnabled());
    (finish ? m_pFinish : m_pNext)->SetDefault();
    Layout();
}

void CQMResizePropSheet::PressWizardButton(int id)
{
    wxWindow* button = FindWindow(id);
    if (!button || !button->IsEnabled() || !button->IsShown())
        return;
    CQMSheetPage* page = GetWizardPage();
    switch (id) {
    case wxID_BACKWARD:
        if (PageOnTopMayBeLeft([page] { return !page || page->OnWizardBack(); }) && m_Wizard.Back())
            ShowWizardPage(m_Wizard.GetPage());
        break;
    case wxID_FORWARD:
        if (PageOnTopMayBeLeft([page] { return !page || page->OnWizardNext(); }) && m_Wizard.Next())
            ShowWizardPage(m_Wizard.GetPage());
        break;
    case kWizardFinish:
        if (PageOnTopMayBeLeft([page] { return !page || page->OnWizardFinish(); }))
            EndWizard(wxID_OK);
        break;
    case wxID_HELP:
        if (page)
            page->OnHelp();
        break;
    default: break;
    }
}

void CQMResizePropSheet::OnWizardButton(wxCommandEvent& event)
{
    PressWizardButton(event.GetId());
}

void CQMResizePropSheet::OnWizardKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_F1 || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    if (CQMSheetPage* page = GetWizardPage())
        page->OnHelp();
}

void CQMResizePropSheet::EndWizard(int code)
{
    if (IsModal()) {
        EndModal(code);
        return;
    }
    SetReturnCode(code);
    Hide();
}
