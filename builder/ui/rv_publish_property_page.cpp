#include "builder/ui/rv_publish_property_page.h"

#include "builder/build_log.h"
#include "builder/publish_wizard_builder.h"
#include "foundation/notifier.h"
#include "project/rv_build_data.h"

CRVPublishPropertyPage::CRVPublishPropertyPage(wxWizard* parent, std::string helpTopic)
    : wxWizardPageSimple(parent), m_strHelpTopic(std::move(helpTopic))
{
}

bool CRVPublishPropertyPage::OnQueryCancel()
{
    // Once the build has ended, Close leaves its result as it is.
    if (!m_pBuilder || m_bBuildEnded)
        return m_bAllowCancel;
    const bool abort = !m_bAskBeforeAbort ||
                       Notifier().Ask("Confirm", "Are you sure you want to abort the build?", NotifyAnswer::No) ==
                           NotifyAnswer::Yes;
    // A build that ended by itself while the question was open keeps its own result, and the
    // wizard stays to show it: the answer was about a build that no longer runs.
    if (m_bBuildEnded)
        return false;
    if (abort) {
        m_pBuilder->m_Cancel = 1;
        if (m_pBuildData)
            m_pBuildData->m_nLastBuildResult = IBuildLog::kCancelled;
    }
    return m_bAllowCancel;
}
