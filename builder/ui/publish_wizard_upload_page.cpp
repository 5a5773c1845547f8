/*
 * Wraps the build settings' upload list for use in the wizard. The list edits the wizard's working
 * locations, and the document's own list stays untouched until OnWizardNext replaces it with a
 * copy. Both ways off the page go through OnLeave, so the check boxes are stored first.
 */
#include "builder/ui/publish_wizard_upload_page.h"

#include "builder/ui/build_settings_upload_page.h"
#include "foundation/archive.h"
#include "project/rv_build_data.h"
#include "project/upload_location.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

namespace {

constexpr char kHeading[] =
    "The publish wizard can automatically upload the server configuration files for you. Which locations "
    "would you like the publish wizard to upload to?";

} // namespace

CPublishWizardUploadPage::CPublishWizardUploadPage(wxWizard* parent, CRVBuildData& buildData,
                                                   CRVBuildData& documentBuildData, const CDesignDoc& doc,
                                                   IFrameCommands& commands)
    : CRVPublishPropertyPage(parent, "PUBLISH_WIZ_UPLOAD"), m_DocumentBuildData(documentBuildData)
{
    // Set here because OnWizardNext uses m_pBuildData without testing it for null.
    SetBuildData(&buildData);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Upload Locations");
    m_pLocations = new CBuildSettingsUploadPage(group->GetStaticBox(), buildData.m_aUploadLocations, &doc, commands,
                                               kHeading);
    group->Add(m_pLocations, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(group, 1, wxEXPAND);
    SetSizer(top);
}

void CPublishWizardUploadPage::OnSetActive()
{
    // The rows are rebuilt from the locations each time the page is shown.
    m_pLocations->ReloadRows();
}

void CPublishWizardUploadPage::OnLeave()
{
    m_pLocations->OnKillActive();
}

bool CPublishWizardUploadPage::OnWizardNext()
{
    // Must come before the copy: it puts the check boxes into the records that are written out
    // next.
    OnLeave();
    // From here on these are the project's locations, checked as chosen.
    CArchive::CopyThrough([this](CArchive& out) { out.WriteObjectList(m_pBuildData->m_aUploadLocations); },
                          [this](CArchive& in) {
                              // Writing the list to an archive and reading it back gives the
                              // document objects of its own, so the two lists share no records.
                              // The old locations are cleared first so that none of them remain
                              // beside the copies.
                              m_DocumentBuildData.m_aUploadLocations.clear();
                              in.ReadObjectList(m_DocumentBuildData.m_aUploadLocations);
                          });
    return true;
}
