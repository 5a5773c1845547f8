#pragma once
// The transfer engine as the FTP upload test drives it: status texts become lines of the test's
// log, data reports its percentage, and the test's cancel flag stops the transfer.
#include "builder/internet_transfer.h"

class IUploadTestReport;

class CUploadTestTransfer final : public CInternetTransfer {
public:
    // report must outlive the transfer; pCancel may be null (never cancelled).
    CUploadTestTransfer(IUploadTestReport& report, const CancelFlag* pCancel);

    bool OnProgress(uint32_t total, uint32_t done, double rate, uint32_t secondsLeft,
                    const std::string& timeLeft, const std::string& status) override;

private:
    IUploadTestReport& m_report;
};
