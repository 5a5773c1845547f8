#pragma once
// Puts a manifest file into a program file as its manifest resource (type 24, id 1, US English),
// in place of the one it has; the program's other resources are kept.
#include <string>

class CManifestWriter {
public:
    CManifestWriter() = default;
    virtual ~CManifestWriter() = default;

    // False when either file is missing or cannot be read, or the executable cannot be written;
    // the executable is then unchanged and GetLastError tells why.
    bool InsertManifest(const std::string& executable, const std::string& manifest);
    const std::string& GetLastError() const { return m_strLastError; }

private:
    std::string m_strLastError;
};
