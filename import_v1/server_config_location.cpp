/*
 * Stores or loads a server location and describes it in one line. All fields are archived whatever
 * the type, while the description shows just those its type uses.
 */
#include "import_v1/server_config_location.h"

#include "import_v1/record_fields.h"

namespace v1 {

RV_IMPLEMENT_SERIAL(CServerConfigLocation)

void CServerConfigLocation::Serialize(CArchive& ar)
{
    CTextLossScope loss(ar, m_TextLoss);
    // The order here is the archive layout, so fields must keep their places for existing records
    // to load.
    SerializeBody(ar, m_nType, m_strAddress, m_strCondition, m_strRemoteDir, m_strFileName,
                  m_strUserName, m_strPassword, m_strAccount, m_strTimeout, m_strPort, m_bOption);
    // Runs after the body so that, on loading, it receives the password just read rather than the
    // member's earlier value.
    m_TextLoss.MarkSecret(m_strPassword);
}

std::string CServerConfigLocation::GetDescription() const
{
    switch (m_nType) {
    case LocalFile:
        return "Local File (Filename = " + m_strAddress + ", Condition = " + m_strCondition + ")";
    case Http:
        return "HTTP (Site = " + m_strAddress + ", Connection Timeout = " + m_strTimeout +
               ",Port = " + m_strPort + ", Condition = " + m_strCondition + ")";
    case Ftp:
        return "FTP (Host name = " + m_strAddress + ", Remote Dir = " + m_strRemoteDir +
               ", File name = " + m_strFileName + ", User name = " + m_strUserName +
               ", Password = " + m_strPassword + ", Account = " + m_strAccount +
               ",Connection Timeout = " + m_strTimeout + ",Port = " + m_strPort +
               ", Condition = " + m_strCondition + ")";
    default:
        return {};
    }
}

} // namespace v1
