/*
 * Sorts the engine's progress calls into log lines and byte counts, and passes a cancel request on
 * through m_bCancel while the return value stays true.
 */
#include "builder/upload_test_transfer.h"

#include "builder/upload_test_report.h"

CUploadTestTransfer::CUploadTestTransfer(IUploadTestReport& report, const CancelFlag* pCancel) : m_report(report)
{
    SetCancelFlag(pCancel);
}

bool CUploadTestTransfer::OnProgress(uint32_t total, uint32_t done, double, uint32_t,
                                     const std::string&, const std::string& status)
{
    if (!status.empty())
        m_report.LogLine(status);
    else
        m_report.ReportTransferred(done, total);
    if (IsCancelRequested())
        m_bCancel = true;
    return true;
}
