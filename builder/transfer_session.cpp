/*
 * Holds the settings and the single FTP connection of a transfer and passes status texts on to the
 * owner. The connection gets the session as its event listener, so network events come back
 * through OnConnectionStatus and take the same path as the handle messages: text lookup, then the
 * owner, whose refusal sets m_bCancelled. A CTransferFile borrows the session's current connection
 * for each request, so the connection has to be created before Read or Write and the session has
 * to outlive the file.
 */
#include "builder/transfer_session.h"

#include "builder/transfer_session_owner.h"

#include <algorithm>

namespace {
constexpr uint32_t kContextDownload = 5;
} // namespace

CTransferSession::CTransferSession(const std::string& agent, uint32_t context, const std::string& proxy)
    : m_strAgent(agent), m_dwContext(context), m_strProxy(proxy)
{
}

CTransferSession::~CTransferSession()
{
    // Reporting goes off first, so that events raised while the connection is torn down no longer
    // reach the owner.
    m_bStatusEnabled = false;
    m_pConnection.reset();
}

void CTransferSession::SetTimeouts(uint32_t seconds)
{
    m_dwConnectTimeoutMs = seconds * 1000;
    m_dwReceiveTimeoutMs = seconds * 1000;
    m_dwSendTimeoutMs = seconds * 1000;
}

CCurlConnection* CTransferSession::CreateFtpConnection(const std::string& host, unsigned port,
                                                       const std::string& user, const std::string& password,
                                                       bool passive, bool ascii)
{
    SCurlConnectionSettings settings;
    settings.scheme = "ftp";
    settings.host = host;
    settings.port = port;
    settings.user = user;
    settings.password = password;
    // libcurl has one time-out per request phase; the longest of ours serves them all.
    settings.timeoutSeconds = std::max({m_dwConnectTimeoutMs, m_dwReceiveTimeoutMs, m_dwSendTimeoutMs}) / 1000;
    settings.proxy = m_strProxy;
    settings.passive = passive;
    settings.ascii = ascii;
    settings.agent = m_strAgent;
    // A connection from an earlier call is destroyed here, once the new one is built; pointers to
    // it become invalid.
    m_pConnection = std::make_unique<CCurlConnection>(settings, this);
    if (!m_pConnection->IsValid()) {
        // An unusable connection is not kept, so GetConnection returns null and later requests end
        // with CURLE_FAILED_INIT.
        m_pConnection.reset();
        return nullptr;
    }
    OnStatusCallback(m_dwContext, ETransferStatus::HandleCreated);
    // The session keeps ownership; the pointer holds until CloseConnection, the next call of this
    // method or the end of the session.
    return m_pConnection.get();
}

void CTransferSession::CloseConnection()
{
    if (!m_pConnection)
        return;
    // Announced before the reset, so this text comes ahead of any status the closing connection
    // sends.
    OnStatusCallback(m_dwContext, ETransferStatus::HandleClosing);
    m_pConnection.reset();
}

void CTransferSession::OnStatusCallback(uint32_t context, ETransferStatus status)
{
    if (!m_pOwner || !m_bStatusEnabled)
        return;
    std::string text = StatusText(context, status);
    if (text.empty())
        return;
    // A refusal is only recorded here, and a later accepted status does not clear it. Whether a
    // running request stops is asked separately, through ShouldAbort.
    if (!m_pOwner->ReportSessionStatus(text))
        m_bCancelled = true;
}

std::string CTransferSession::StatusText(uint32_t context, ETransferStatus status)
{
    switch (status) {
    case ETransferStatus::Resolving:
        return "Resolving host name.";
    case ETransferStatus::Resolved:
        return "Host name resolved.";
    case ETransferStatus::Connecting:
        return "Connecting to server.";
    case ETransferStatus::Connected:
        return "Connected to server.";
    case ETransferStatus::Closing:
        return "Closing connection to server.";
    case ETransferStatus::Closed:
        return "Connection closed with server.";
    case ETransferStatus::HandleCreated:
        return context == kContextDownload ? "MSG_STATUS_HANDLE_CREATED" : "Creating handle.";
    case ETransferStatus::HandleClosing:
        return context == kContextDownload ? "MSG_STATUS_HANDLE_CLOSING" : "Closing handle.";
    }
    // A value outside the enumerators above gives an empty text, which OnStatusCallback drops.
    return {};
}

void CTransferSession::OnConnectionStatus(ETransferStatus status)
{
    OnStatusCallback(m_dwContext, status);
}

bool CTransferSession::ShouldAbort()
{
    // Without an owner nothing can ask for a stop, so requests run to their end.
    return m_pOwner && m_pOwner->ShouldAbortSession();
}

CTransferFile::CTransferFile(CTransferSession& session, std::string path, bool write)
    : m_session(session), m_strPath(std::move(path)), m_bWrite(write)
{
    // Only a status text goes out here; nothing is sent to the server until Read or Write.
    m_session.OnStatusCallback(m_session.GetContext(), ETransferStatus::HandleCreated);
}

CTransferFile::~CTransferFile()
{
    m_session.OnStatusCallback(m_session.GetContext(), ETransferStatus::HandleClosing);
}

CURLcode CTransferFile::Read(CCurlConnection::DataSink sink, bool sizeFirst)
{
    CCurlConnection* connection = m_session.GetConnection();
    return connection ? connection->Download(m_strPath, std::move(sink), sizeFirst) : CURLE_FAILED_INIT;
}

CURLcode CTransferFile::Write(CCurlConnection::DataSource source)
{
    CCurlConnection* connection = m_session.GetConnection();
    return connection ? connection->Upload(m_strPath, std::move(source)) : CURLE_FAILED_INIT;
}

bool CTransferFile::WasOpened() const
{
    CCurlConnection* connection = m_session.GetConnection();
    // Also false once the session has dropped its connection, even if the file had been opened
    // before.
    return connection && connection->WasOpened();
}
