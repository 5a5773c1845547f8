#pragma once
// Where a transfer of the upload test reports: lines of the test's log and how much of the test
// file has gone. CUploadTester implements it; its FTP transfer sees only this.
#include <cstdint>
#include <string>

class IUploadTestReport {
public:
    virtual ~IUploadTestReport() = default;

    // A line of the test's log; the test hides the location's password in it.
    virtual void LogLine(const std::string& text) = 0;
    // done of total bytes of the test file sent.
    virtual void ReportTransferred(uint64_t done, uint64_t total) = 0;
};
