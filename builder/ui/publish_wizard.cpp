/*
 * Runs the publish wizard through three chained pages: output, upload and building.
 * RunPublishWizard clears the old result, creates the builder and the wizard around the caller's
 * build data, runs it and returns the result left in that data. While it runs, the toolkit's page
 * events control the flow: leaving a page can be vetoed, and showing one sets the button text and
 * activates the page. The wizard keeps references to the document, the build data and the builder,
 * so these must outlive it.
 */
#include "builder/ui/publish_wizard.h"

#include "builder/build_log.h"
#include "builder/publish_wizard_builder.h"
#include "builder/signing_file_check.h"
#include "builder/ui/publish_wizard_building_status.h"
#include "builder/ui/publish_wizard_output_page.h"
#include "builder/ui/publish_wizard_upload_page.h"
#include "foundation/native_path.h"
#include "foundation/secret_text.h"
#include "foundation/ui/first_field_focus.h"
#include "project/design_doc.h"
#include "project/rv_build_data.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/signing_password_prompt.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/sizer.h>

namespace {

// The side picture of every page, from the program's data folder; none when it cannot be read.
wxBitmap SidePicture(const CDesignDoc& doc)
{
    const std::filesystem::path file = ResolvePathNoCase(ToNativePath(doc.GetProgramFolder()), "Data/pw.jpi");
    wxImage image;
    // A picture that cannot be loaded is no error: the empty bitmap goes to the wizard and the
    // pages just the same.
    if (!image.LoadFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_JPEG))
        return wxBitmap();
    return wxBitmap(image);
}

} // namespace

CPublishWizard::CPublishWizard(wxWindow* parent, CDesignDoc& doc, CRVBuildData& buildData,
                               CPublishWizardBuilder& builder, IFrameJobs& jobs, IFrameCommands& commands)
    : m_Doc(doc), m_BuildData(buildData), m_Builder(builder)
{
    // Must be set before Create, because the toolkit decides there whether to make the Help
    // button.
    SetExtraStyle(wxWIZARD_EX_HELPBUTTON);
    const wxBitmap picture = SidePicture(doc);
    Create(parent, wxID_ANY, "Publish Wizard", picture, wxDefaultPosition, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    m_pOutput = new CPublishWizardOutputPage(this);
    // Gets two sets of build data, the one being published and the project's own, which may be
    // different objects.
    m_pUpload = new CPublishWizardUploadPage(this, buildData, doc.ProjectData().m_BuildData, doc, commands);
    m_pBuilding = new CPublishWizardBuildingStatus(this, doc, jobs);
    // The pages have three different types, so each is cast to the shared base to make one list.
    for (CRVPublishPropertyPage* page : {static_cast<CRVPublishPropertyPage*>(m_pOutput),
                                         static_cast<CRVPublishPropertyPage*>(m_pUpload),
                                         static_cast<CRVPublishPropertyPage*>(m_pBuilding)}) {
        page->SetPicture(picture);
        page->SetBuildData(&buildData);
    }
    m_pBuilding->SetBuilder(&builder);
    // Chaining sets both directions, so Back works without further code.
    wxWizardPageSimple::Chain(m_pOutput, m_pUpload);
    wxWizardPageSimple::Chain(m_pUpload, m_pBuilding);
    // Every page is in the page area: the toolkit gives the area room only while one of its
    // items is shown, so a page outside it would not grow with the wizard.
    for (wxWizardPage* page : {static_cast<wxWizardPage*>(m_pOutput), static_cast<wxWizardPage*>(m_pUpload),
                               static_cast<wxWizardPage*>(m_pBuilding)})
        GetPageAreaSizer()->Add(page);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &CPublishWizard::OnPageChanging, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &CPublishWizard::OnPageChanged, this);
    Bind(wxEVT_WIZARD_CANCEL, &CPublishWizard::OnCancel, this);
    Bind(wxEVT_WIZARD_HELP, &CPublishWizard::OnHelp, this);
    // F1 shows the topic of the page on top, as the Help button does.
    CHelpTopicBinding::Bind(this, [this] {
        const CRVPublishPropertyPage* page = GetShownPage();
        return page ? page->GetHelpTopic() : std::string();
    });
}

int32_t CPublishWizard::RunPublishWizard(wxWindow* parent, CDesignDoc& doc, CRVBuildData* buildData, IFrameJobs& jobs,
                                         IFrameCommands& commands)
{
    // Hands over to the overload below with the normal modal run; that overload lets a caller
    // drive the wizard in another way.
    return RunPublishWizard(parent, doc, buildData, jobs, commands,
                            [](CPublishWizard& wizard) { return wizard.RunWizard(); });
}

int32_t CPublishWizard::RunPublishWizard(wxWindow* parent, CDesignDoc& doc, CRVBuildData* buildData, IFrameJobs& jobs,
                                         IFrameCommands& commands, const std::function<int(CPublishWizard&)>& run)
{
    // Without build data there is nothing to publish or to hold a result, so 1 is returned and no
    // window opens.
    if (!buildData)
        return 1;
    // Cleared so that the result of an earlier build is not returned for this run.
    buildData->m_nLastBuildResult = 0;
    // Declared before the wizard, which refers to it, so that it is destroyed after the wizard.
    CPublishWizardBuilder builder;
    // Publishing stamps the project's own locations, which the upload page made these.
    builder.SetProjectBuildData(&doc.ProjectData().m_BuildData);
    CPublishWizard wizard(parent, doc, *buildData, builder, jobs, commands);
    const int end = run(wizard);
    // Cancel counts as cancelled only if no build has run. After a build, closing with Cancel
    // keeps that build's own result.
    if (end == wxID_CANCEL && !wizard.GetBuildingPage()->HasBuilt())
        buildData->m_nLastBuildResult = IBuildLog::kCancelled;
    return buildData->m_nLastBuildResult;
}

int CPublishWizard::RunWizard()
{
    CentreOnParent();
    // The class name is needed here, since a plain RunWizard would find this class's method.
    return wxWizard::RunWizard(m_pOutput) ? wxID_OK : wxID_CANCEL;
}

CRVPublishPropertyPage* CPublishWizard::GetShownPage() const
{
    // Null when no page is current, for example before the first is shown, so callers test the
    // result.
    return dynamic_cast<CRVPublishPropertyPage*>(GetCurrentPage());
}

void CPublishWizard::Press(int id)
{
    // A missing or disabled button is ignored, so this can do no more than a user's click could.
    // The event is handled before the call returns.
    auto* button = wxDynamicCast(FindWindow(id), wxButton);
    if (!button || !button->IsEnabled())
        return;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// The event carries the page being left, not the one to come, and a veto keeps the wizard on it.
// The direction is true for Next and Finish and false for Back.
void CPublishWizard::OnPageChanging(wxWizardEvent& event)
{
    auto* page = dynamic_cast<CRVPublishPropertyPage*>(event.GetPage());
    if (!page)
        return;
    if (!event.GetDirection()) {
        // Going back is never vetoed here; only the upload page has something to do when left that
        // way.
        if (page == m_pUpload)
            m_pUpload->OnLeave();
        return;
    }
    // The building page is the last, so leaving it forwards means Finish. It returns early and
    // does not go through OnWizardNext.
    if (page == m_pBuilding) {
        m_pBuilding->OnFinish();
        return;
    }
    // The password of the signing files is asked before anything of the build is written.
    if (page == m_pUpload) {
        CSecretText password;
        // The prompt appears only when a password is needed. Declining it vetoes the change, so
        // the user stays on the upload page and can try again.
        if (CSigningFileCheck::IsPasswordNeeded(m_Doc, m_BuildData) && !CSigningPasswordPrompt::Ask(this, &password)) {
            event.Veto();
            return;
        }
        // Has to come before OnWizardNext, so that the builder holds the password by the time the
        // page moves on. When none was needed, the object passed is as it was constructed.
        m_Builder.SetSigningPassword(std::move(password));
    }
    if (!page->OnWizardNext())
        event.Veto();
}

void CPublishWizard::OnPageChanged(wxWizardEvent& event)
{
    // Here the event carries the page that has just been shown, unlike in OnPageChanging.
    auto* page = dynamic_cast<CRVPublishPropertyPage*>(event.GetPage());
    if (!page)
        return;
    SetButtonsFor(page);
    page->OnSetActive();
    CFirstFieldFocus::OnPageShown(this, page, wxID_FORWARD);
}

void CPublishWizard::SetButtonsFor(CRVPublishPropertyPage* page)
{
    // One button serves all pages: it reads Next on the output page, Build on the upload page and
    // Finish on the building page. The layout is redone because the texts differ in width.
    if (auto* next = wxDynamicCast(FindWindow(wxID_FORWARD), wxButton))
        next->SetLabel(page == m_pUpload ? "B&uild" : page == m_pBuilding ? "&Finish" : "&Next >");
    Layout();
}

void CPublishWizard::OnCancel(wxWizardEvent& event)
{
    CRVPublishPropertyPage* page = GetShownPage();
    // The page on show decides: a false answer vetoes the cancel and the wizard stays open. With
    // no current page the cancel goes through.
    if (page && !page->OnQueryCancel())
        event.Veto();
}

void CPublishWizard::OnHelp(wxWizardEvent& event)
{
    if (auto* page = dynamic_cast<CRVPublishPropertyPage*>(event.GetPage()))
        CHelpTopicBinding::Show(page->GetHelpTopic());
}
