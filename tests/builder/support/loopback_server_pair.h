#pragma once
// An FTP server and an SSH server on loopback for a whole test suite, each working below a scratch
// folder of its own (the FTP server serves "ftp/root" below its folder). A server that could not
// start keeps its state and reason, so only the tests that need it skip or fail.
#include "tests/builder/support/loopback_servers.h"
#include "tests/support/scratch_folder.h"

#include <string>

class CLoopbackServerPair {
public:
    CLoopbackServerPair();

    // The folders go after the servers that work in them have stopped.
    CScratchFolder m_ftpWork;
    CScratchFolder m_sshWork;
    CLoopbackFtpServer m_ftp;
    CLoopbackSshServer m_ssh;
    EServerStart m_ftpStarted = EServerStart::Failed;
    EServerStart m_sshStarted = EServerStart::Failed;
    std::string m_strFtpReason;
    std::string m_strSshReason;
};
