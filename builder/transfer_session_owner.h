#pragma once
// The transfer a session works for, as the session sees it: it hears the session's status texts
// and says when a running request is to stop. CInternetTransfer implements it.
#include <string>

class ITransferSessionOwner {
public:
    virtual ~ITransferSessionOwner() = default;

    // Reports a status text of the session; false cancels the session.
    virtual bool ReportSessionStatus(const std::string& text) = 0;
    // True when the running request is to end as cancelled.
    virtual bool ShouldAbortSession() = 0;
};
