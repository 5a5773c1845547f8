#pragma once
// The session of one transfer operation, or of a series of them that keeps its connection: it
// holds the settings every connection of the session shares (agent, proxy, time-outs), owns the
// FTP connection while there is one, remembers what was done on it once for all its operations
// (folders made and checked, the checksum chosen), and turns the connection's network events into
// status texts for the engine's progress callback.
#include "builder/curl_connection.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class ITransferSessionOwner;

class CTransferSession final : public ICurlConnectionEvents {
public:
    CTransferSession(const std::string& agent, uint32_t context, const std::string& proxy);
    ~CTransferSession() override;
    CTransferSession(const CTransferSession&) = delete;
    CTransferSession& operator=(const CTransferSession&) = delete;

    // Connect, receive and send time-outs in milliseconds (0 leaves libcurl's).
    void SetTimeouts(uint32_t seconds);
    uint32_t GetConnectTimeoutMs() const { return m_dwConnectTimeoutMs; }
    uint32_t GetReceiveTimeoutMs() const { return m_dwReceiveTimeoutMs; }
    uint32_t GetSendTimeoutMs() const { return m_dwSendTimeoutMs; }

    // The operation's context number; the size lookup runs with its own.
    uint32_t GetContext() const { return m_dwContext; }
    void SetContext(uint32_t context) { m_dwContext = context; }

    // Makes the FTP connection's handle (not yet connected); null when libcurl has no memory.
    CCurlConnection* CreateFtpConnection(const std::string& host, unsigned port, const std::string& user,
                                         const std::string& password, bool passive, bool ascii);
    CCurlConnection* GetConnection() const { return m_pConnection.get(); }
    // Says goodbye to the server and closes the connection (its sockets still report).
    void CloseConnection();

    void SetStatusCallbackEnabled(bool enabled) { m_bStatusEnabled = enabled; }
    // Reports a status text to the owner; a refusal marks the session cancelled.
    void OnStatusCallback(uint32_t context, ETransferStatus status);

    // The text of a status, or empty when the status is not reported.
    static std::string StatusText(uint32_t context, ETransferStatus status);

    ITransferSessionOwner* m_pOwner = nullptr;
    bool m_bCancelled = false;
    std::set<std::string> m_madeFolders;    // MKD sent on this connection
    std::set<std::string> m_checkedFolders; // found by CWD where PWD names them
    bool m_bHashChosen = false;             // OPTS HASH SHA-256 taken
    bool m_bStatRefused = false;            // STAT of a path answered as not implemented

private:
    void OnConnectionStatus(ETransferStatus status) override;
    bool ShouldAbort() override;

    std::string m_strAgent;
    uint32_t m_dwContext;
    std::string m_strProxy;
    uint32_t m_dwConnectTimeoutMs = 0;
    uint32_t m_dwReceiveTimeoutMs = 0;
    uint32_t m_dwSendTimeoutMs = 0;
    bool m_bStatusEnabled = true;
    std::unique_ptr<CCurlConnection> m_pConnection;
};

// The remote file of one operation: its absolute path on the server and the request that moves
// its bytes. The server opens it when the transfer starts (its preliminary reply to RETR or STOR).
class CTransferFile {
public:
    CTransferFile(CTransferSession& session, std::string path, bool write);
    ~CTransferFile();
    CTransferFile(const CTransferFile&) = delete;
    CTransferFile& operator=(const CTransferFile&) = delete;

    const std::string& GetPath() const { return m_strPath; }
    bool IsWrite() const { return m_bWrite; }
    CURLcode Read(CCurlConnection::DataSink sink, bool sizeFirst = true);
    CURLcode Write(CCurlConnection::DataSource source);
    // True once the server accepted the RETR or STOR.
    bool WasOpened() const;

private:
    CTransferSession& m_session;
    std::string m_strPath;
    bool m_bWrite;
};
