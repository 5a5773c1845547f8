#include "tests/builder/support/loopback_server_pair.h"

#include <filesystem>

CLoopbackServerPair::CLoopbackServerPair()
{
    const std::filesystem::path root = m_ftpWork.Path() / "ftp" / "root";
    std::filesystem::create_directories(root);
    m_ftpStarted = m_ftp.Start(m_ftpWork.Path() / "ftp", root, SFtpServerOptions(), &m_strFtpReason);
    // The SSH server makes its own folder readable for its user, not the folders above it.
    m_sshStarted = m_ssh.Start(m_sshWork.Path(), &m_strSshReason);
}
