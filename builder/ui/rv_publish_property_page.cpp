#include "builder/ui/rv_publish_property_page.h"

#include "builder/build_log.h"
#include "builder/publish_wizard_builder.h"
#include "foundation/notifier.h"
#include "foundation/worker_question.h"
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
    const bool abort = !m_bAskBeforeAbort || AskToAbort();
    // A build that ended by itself while the question was open keeps its own result, and the
    // wizard stays to show it: the question closed by itself.
    if (m_bBuildEnded)
        return false;
    if (abort) {
        m_pBuilder->m_Cancel = 1;
        if (m_pBuildData)
            m_pBuildData->m_nLastBuildResult = IBuildLog::kCancelled;
    }
    return m_bAllowCancel;
}

bool CRVPublishPropertyPage::AskToAbort()
{
    // The build's end withdraws the question: it closes, answered No.
    const auto question = std::make_shared<CWorkerQuestion>(NotifyAnswer::No);
    WithdrawWhenBuildEnds(question);
    return Notifier().AskWithdrawable("Confirm", "Are you sure you want to abort the build?", NotifyAnswer::No,
                                      *question) == NotifyAnswer::Yes;
}
