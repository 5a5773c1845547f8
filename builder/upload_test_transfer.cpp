#include "builder/upload_test_transfer.h"

#include "builder/upload_tester.h"

CUploadTestTransfer::CUploadTestTransfer(CUploadTester& tester) : m_tester(tester)
{
    SetCancelFlag(tester.GetCancelFlag());
}

bool CUploadTestTransfer::OnProgress(uint32_t total, uint32_t done, double, uint32_t,
                                     const std::string&, const std::string& status)
{
    if (!status.empty())
        m_tester.LogLine(status);
    else
        m_tester.ReportPercent(CUploadTester::Percent(done, total));
    if (m_tester.IsCancelled())
        m_bCancel = true;
    return true;
}
