/*
 * Hosts the screen's pages in a tabbed sheet and passes its events to the callbacks each page
 * brought along. AddScreenPage collects the pages, then FinishPages adds the button row and opens
 * the start page. From there a tab change activates the new page, while Preview, leaving and
 * Cancel first ask the page on top. m_aPages runs parallel to the book's tabs, so a book index
 * also finds the callbacks.
 */
#include "designer/ui/screen_props_property_sheet.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"
#include "project/design_doc.h"

#include <wx/artprov.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/sizer.h>

CScreenPropsPropertySheet::CScreenPropsPropertySheet(wxWindow* parent, const wxString& caption, int startPage)
    : CQMResizePropSheet(parent, caption), m_nStartPage(startPage)
{
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &CScreenPropsPropertySheet::OnPageChanged, this);
    Bind(wxEVT_BUTTON, &CScreenPropsPropertySheet::OnCancel, this, wxID_CANCEL);
}

void CScreenPropsPropertySheet::AddScreenPage(CScreenPropsPageFactory::SPage page)
{
    // Skipped before either list grows, so book index and m_aPages index stay equal.
    if (!page.m_pWindow)
        return;
    GetBookCtrl()->AddPage(page.m_pWindow, AnsiToWx(page.m_strTitle));
    SetPageHelpTopic(page.m_pWindow, page.m_strHelpTopic);
    m_aPages.push_back(std::move(page));
}

// Preview stands at the left of the row, OK, Cancel and Help as in every sheet; Tab goes
// through them as they read (the sheet's placement orders them).
void CScreenPropsPropertySheet::FinishPages()
{
    m_pPreview = new wxButton(this, kPreviewButtonId, "Preview");
    wxBitmapBundle icon = wxArtProvider::GetBitmapBundle("document-print-preview", wxART_BUTTON);
    m_pPreview->SetBitmap(icon.IsOk() ? icon : wxArtProvider::GetBitmapBundle(wxART_FIND, wxART_BUTTON));
    m_pPreview->SetToolTip("Preview screen with these settings");
    m_pPreview->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Preview(); });
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pPreview, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    row->Add(CreateButtonSizer(wxOK | wxCANCEL | wxHELP), 1, wxEXPAND);
    GetInnerSizer()->Add(row, 0, wxEXPAND | wxALL, 2);
    GetInnerSizer()->AddSpacer(2);

    const int count = static_cast<int>(m_aPages.size());
    // A remembered index may not exist in this sheet: with 4 pages, 7 or -1 opens page 0.
    const int start = m_nStartPage >= 0 && m_nStartPage < count ? m_nStartPage : 0;
    if (count > 0) {
        // ChangeSelection sends no page-changed event, so the start page is activated by hand.
        GetBookCtrl()->ChangeSelection(static_cast<size_t>(start));
        Activate(start);
    }
    LayoutDialog();
    if (!InitPlacement())
        CDialogPlacement::CentreOnOpener(*this);
}

void CScreenPropsPropertySheet::SetPreviewScreen(CDesignDoc* doc, CVYXScreenBase* screen)
{
    m_pDoc = doc;
    m_pScreen = screen;
}

void CScreenPropsPropertySheet::Preview()
{
    if (!m_pScreen || !m_pDoc)
        return;
    const CScreenPropsPageFactory::SPage* page = PageOnTop();
    // A page that cannot store stops the preview, since PreviewScreen is given the screen and not
    // the controls.
    if (page && page->m_Store && !page->m_Store())
        return;
    m_pDoc->PreviewScreen(m_pScreen, static_cast<wxWindow*>(this));
}

int CScreenPropsPropertySheet::GetActivePage() const
{
    return GetBookCtrl()->GetSelection();
}

int CScreenPropsPropertySheet::GetActionsTabIndex() const
{
    for (const CScreenPropsPageFactory::SPage& page : m_aPages) {
        // The first page that can report a tab answers; -1 tells the launcher to keep the old one.
        if (page.m_GetTabIndex)
            return page.m_GetTabIndex();
    }
    return -1;
}

const CScreenPropsPageFactory::SPage* CScreenPropsPropertySheet::PageOnTop() const
{
    const int index = GetActivePage();
    // The book answers -1 when it has no selection; callers take null as nobody to ask.
    if (index < 0 || static_cast<size_t>(index) >= m_aPages.size())
        return nullptr;
    return &m_aPages[static_cast<size_t>(index)];
}

void CScreenPropsPropertySheet::Activate(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_aPages.size())
        return;
    if (const auto& onSetActive = m_aPages[static_cast<size_t>(index)].m_OnSetActive)
        onSetActive();
}

bool CScreenPropsPropertySheet::CurrentPageMayBeLeft()
{
    const CScreenPropsPageFactory::SPage* page = PageOnTop();
    // No page, or no callback, means no objection; otherwise the page's own answer decides.
    return !page || !page->m_OnKillActive || page->m_OnKillActive();
}

// A page's own tabs send the same events up through the book: they are the page's business.
void CScreenPropsPropertySheet::OnPageChanged(wxBookCtrlEvent& event)
{
    if (event.GetEventObject() == GetBookCtrl())
        Activate(event.GetSelection());
    event.Skip();
}

// Esc and the close box come here too.
void CScreenPropsPropertySheet::OnCancel(wxCommandEvent& event)
{
    const CScreenPropsPageFactory::SPage* page = PageOnTop();
    // Skip lets the default handling close the sheet; without it the event ends here and the sheet
    // stays open.
    if (!page || !page->m_OnQueryCancel || page->m_OnQueryCancel())
        event.Skip();
}
