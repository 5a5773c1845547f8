/*
 * Drives the wizard by answering its page events. On Next the shown page's controls go into the
 * shared answers and the navigator checks them before the wizard asks the page for its successor;
 * on Back the page is stored without checks and the navigator steps its history. Whichever way a
 * page is reached, the page-changed handler then runs the showing rules, refills the controls from
 * the answers and sets the Back button. The sheet, answers, document and templates are held by
 * reference, so they must outlive the window.
 */
#include "settings/ui/project_wizard_dlg.h"

#include "foundation/app_context.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/raster_image.h"
#include "foundation/ui/inner_editor_keys.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/first_field_focus.h"
#include "foundation/ui/simple_image_painter.h"
#include "settings/project_wizard_page_texts.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_page.h"
#include "settings/ui/project_wizard_page_factory.h"
#include "foundation/ui/help_topic_binding.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>

CProjectWizardDlg::CProjectWizardDlg(wxWindow* parent, CDesignDoc& doc, CProjectWizardSheet& sheet, CProjectWizardAnswers& answers,
                                     const ProjectTemplateList& templates, const SProjectWizardServices& services)
    : m_doc(doc), m_sheet(sheet), m_answers(answers), m_templates(templates), m_services(services),
      m_navigator(sheet, answers)
{
    // The buttons are made inside Create, so the help button's style has to be set before it.
    SetExtraStyle(wxWIZARD_EX_HELPBUTTON);
    Create(parent, wxID_ANY, sheet.m_strCaption.empty() ? wxString("Project Wizard") : wxString(sheet.m_strCaption),
           LoadSideImage(kPageHeight), wxDefaultPosition, wxDEFAULT_DIALOG_STYLE);
    SetBitmapPlacement(wxWIZARD_VALIGN_TOP);
    CInnerEditorKeys::Bind(this);
    Bind(wxEVT_CHAR_HOOK, &CProjectWizardDlg::OnCharHook, this);
    CreatePages();
    Bind(wxEVT_WIZARD_BEFORE_PAGE_CHANGED, &CProjectWizardDlg::OnBeforePageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &CProjectWizardDlg::OnPageChanging, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &CProjectWizardDlg::OnPageChanged, this);
    // The topic is looked up at the time of the request, not now, so it follows the page being
    // shown.
    CHelpTopicBinding::Bind(this, [this] { return GetHelpKey(); });
    Bind(wxEVT_WIZARD_HELP, [this](wxWizardEvent&) { CHelpTopicBinding::Show(GetHelpKey()); });
}

void CProjectWizardDlg::CreatePages()
{
    // The page GetNext names depends on the answers, so the wizard could not find every page by
    // following the chain. Adding them one by one to the area's sizer makes it large enough for
    // all of them.
    for (int page : kWizardPageOrder) {
        CProjectWizardPage* window = CProjectWizardPageFactory::Create(this, page);
        window->SetMinSize(wxSize(kPageWidth, kPageHeight));
        m_pages[page] = window;
        GetPageAreaSizer()->Add(window);
    }
}

// Return on a page's drop-down list (its list closed: an open one holds the keyboard itself) is
// Next, as on the page's other fields; GTK's drop-down would open its list on it.
void CProjectWizardDlg::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    auto* next = dynamic_cast<wxButton*>(FindWindow(wxID_FORWARD));
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() ||
        !dynamic_cast<wxChoice*>(wxWindow::FindFocus()) || !next || !next->IsEnabled()) {
        // Skipping passes the key on to its normal handling, which covers other keys, modified
        // Return, other focused controls and a disabled Next.
        event.Skip();
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, wxID_FORWARD);
    // The wizard tells Next from Back by the event's object, so the button must be set as the
    // source. The click then takes the same path as a real one, checks included.
    click.SetEventObject(next);
    next->ProcessWindowEvent(click);
}

bool CProjectWizardDlg::Run()
{
    CentreOnParent();
    return RunWizard(FindPage(kPageGeneralInfo));
}

void CProjectWizardDlg::Start()
{
    CentreOnParent();
    // ShowPage raises the page-changed event that fills the first page, so the window appears with
    // its contents ready.
    ShowPage(FindPage(kPageGeneralInfo), true);
    Show();
}

CProjectWizardPage* CProjectWizardDlg::FindPage(int page) const
{
    auto it = m_pages.find(page);
    return it == m_pages.end() ? nullptr : it->second;
}

CProjectWizardPage* CProjectWizardDlg::GetShownPage() const
{
    // Null until the first page is shown, which GetHelpKey turns into an empty topic.
    return dynamic_cast<CProjectWizardPage*>(GetCurrentPage());
}

std::string CProjectWizardDlg::GetHelpKey() const
{
    const CProjectWizardPage* page = GetShownPage();
    return page ? CProjectWizardPageTexts::HelpKey(page->GetPageId(), m_sheet) : std::string();
}

wxBitmap CProjectWizardDlg::LoadSideImage(int height)
{
    const auto path = ResolvePathNoCase(AppContext().GetInstallFolder(), "Data\\projw.jpi");
    CRasterImage image;
    if (image.LoadFile(path.string()) != kImageOk)
        return wxBitmap();
    wxImage pixels = CSimpleImagePainter::ToWxImage(image);
    // The height is the divisor below, so zero must not get past here.
    if (!pixels.IsOk() || pixels.GetHeight() <= 0)
        return wxBitmap();
    // Keeps the proportions; multiplying first avoids losing the fraction. A picture of 200 by 400
    // scaled to height 380 becomes 200 * 380 / 400 = 190 wide.
    const int width = pixels.GetWidth() * height / pixels.GetHeight();
    return wxBitmap(pixels.Scale(width, height, wxIMAGE_QUALITY_HIGH));
}

// Next: the page's texts, then the navigator's checks; a refusal keeps the page.
void CProjectWizardDlg::OnBeforePageChanged(wxWizardEvent& event)
{
    auto* page = dynamic_cast<CProjectWizardPage*>(event.GetPage());
    if (!page || !event.GetDirection())
        return;
    if (!page->TransferDataFromWindow()) {
        event.Veto();
        return;
    }
    SWizardCheckFailure failure;
    // This event comes before the wizard calls GetNext, so the successor is worked out from the
    // answers just stored. Number boxes go along as typed text because TransferDataFromWindow does
    // not store them; a negative result is a refusal.
    if (m_navigator.Next(page->GetPageId(), page->GetNumberTexts(), &failure) >= 0)
        return;
    event.Veto();
    Notifier().Show(failure.caption, failure.message);
    if (!failure.field.empty())
        page->FocusField(failure.field);
}

// Back: what the page holds that can be taken, then the history's last page.
void CProjectWizardDlg::OnPageChanging(wxWizardEvent& event)
{
    auto* page = dynamic_cast<CProjectWizardPage*>(event.GetPage());
    if (!page || event.GetDirection())
        return;
    // The wizard has already taken its target from GetPrev, so changing the history now does not
    // redirect this step.
    page->TakeForBack();
    m_navigator.Back(page->GetPageId());
}

void CProjectWizardDlg::OnPageChanged(wxWizardEvent& event)
{
    auto* page = dynamic_cast<CProjectWizardPage*>(event.GetPage());
    if (!page)
        return;
    // The showing rules must run before the refill, or the controls would show the answers as they
    // were before the rules. OnShown comes after it, so a page can adjust controls that are
    // already filled.
    m_navigator.OnShowPage(page->GetPageId());
    SetTitle(AnsiToWx(CProjectWizardPageTexts::Caption(page->GetPageId())));
    page->TransferDataToWindow();
    page->OnShown();
    // Back follows the history, which Back itself has just shortened.
    if (wxWindow* back = FindWindow(wxID_BACKWARD))
        back->Enable(page->GetPrev() != nullptr);
    CFirstFieldFocus::OnPageShown(this, page, wxID_FORWARD);
}
