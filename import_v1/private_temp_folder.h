#pragma once
// A folder of our own below a shared temporary folder (made with mkdtemp, so two imports at once
// never share a file), removed with everything in it when this object goes.
#include <string>

class CPrivateTempFolder {
public:
    // Makes "<parent>/rv1imp_XXXXXX"; parent empty means the system's temporary folder.
    explicit CPrivateTempFolder(const std::string& parent);
    ~CPrivateTempFolder();
    CPrivateTempFolder(const CPrivateTempFolder&) = delete;
    CPrivateTempFolder& operator=(const CPrivateTempFolder&) = delete;

    // Empty when the folder could not be made; GetError tells why.
    const std::string& GetPath() const { return m_strPath; }
    const std::string& GetError() const { return m_strError; }

private:
    std::string m_strPath;
    std::string m_strError;
};
