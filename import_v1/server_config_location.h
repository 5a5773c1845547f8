#pragma once
// One place from which a version-1.0 client fetched its server file: a local file, an HTTP site
// or an FTP server. The body stores m_bOption last, after the port.
#include "import_v1/text_loss.h"
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

namespace v1 {

class CServerConfigLocation : public CSerialObject {
    RV_DECLARE_SERIAL(CServerConfigLocation)
public:
    enum EType : uint32_t { LocalFile = 0, Http = 1, Ftp = 2 };

    void Serialize(CArchive& ar) override;
    // One line naming the kind and its settings; empty for an unknown kind.
    std::string GetDescription() const;

    uint32_t m_nType = LocalFile;
    std::string m_strAddress;
    std::string m_strCondition;
    std::string m_strRemoteDir;
    std::string m_strFileName;
    std::string m_strUserName;
    std::string m_strPassword;
    std::string m_strAccount;
    uint32_t m_bOption = 1;
    std::string m_strTimeout = "30";
    std::string m_strPort;
    // What the texts lost when the record was read.
    STextLoss m_TextLoss;
};

} // namespace v1
