/*
 * Moves four output settings between the build settings and the controls by way of the page's own
 * members. m_Fields holds references to those members, so OnSetActive fills them before it shows
 * them, and OnWizardNext reads the controls into them before it copies them back.
 */
#include "builder/ui/publish_wizard_output_page.h"

#include "project/rv_build_data.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr char kWelcome[] =
    "Welcome to the Ravolin Publish Wizard! This wizard will guide you through the steps of generating and "
    "publishing the Ravolin Client and Server configuration files.";

} // namespace

CPublishWizardOutputPage::CPublishWizardOutputPage(wxWizard* parent) : CRVPublishPropertyPage(parent, "PUBLISH_WIZ_OUTPUT")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* welcome = new wxStaticText(this, wxID_ANY, kWelcome);
    // Static text does not break lines by itself; without this the welcome would make the page as
    // wide as the whole sentence.
    welcome->Wrap(FromDIP(400));
    top->Add(welcome, 0, wxEXPAND | wxBOTTOM, 12);
    m_Fields.Create(this, top, {"&Change...", "Change the server files prefix", true});
    SetSizer(top);
}

void CPublishWizardOutputPage::OnSetActive()
{
    if (!m_pBuildData)
        return;
    m_strCliFolder = m_pBuildData->m_strCliFolder;
    m_strCliFilename = m_pBuildData->m_strCliFilename;
    m_strSvrShortName = m_pBuildData->m_strSvrShortName;
    m_bCompressExecutable = m_pBuildData->m_bCompressExecutable;
    // A project built before is shown with its prefix locked.
    m_Fields.Show(m_pBuildData->m_bBuiltBefore != 0);
}

bool CPublishWizardOutputPage::OnWizardNext()
{
    // Check runs only when Read succeeded. If either fails, the build settings keep their old
    // values and the page stays.
    if (!m_Fields.Read() || !m_Fields.Check())
        return false;
    if (m_pBuildData) {
        m_pBuildData->m_strCliFolder = m_strCliFolder;
        m_pBuildData->m_strCliFilename = m_strCliFilename;
        m_pBuildData->m_strSvrShortName = m_strSvrShortName;
        m_pBuildData->m_bCompressExecutable = m_bCompressExecutable;
    }
    return true;
}
