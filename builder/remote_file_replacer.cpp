#include "builder/remote_file_replacer.h"

#include "builder/publish_temp_name.h"
#include "foundation/native_path.h"

#include <algorithm>

namespace {

bool Holds(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::vector<std::string> CRemoteFileReplacer::Recover(const std::vector<std::string>& names,
                                                      const std::string& serverFileName)
{
    std::vector<std::string> lines;
    for (const std::string& name : names) {
        std::string realName;
        if (IsPublishTempName(name, serverFileName)) {
            m_folder.DeleteFile(name);
            lines.push_back("Removed " + DisplayPath(name) + ", left by an interrupted publish");
        } else if (!IsPublishAsideName(name, serverFileName, &realName)) {
            m_check.NoteExisting(name);
        } else if (Holds(names, realName)) {
            // The new file was renamed in before the publish stopped; the aside copy is the old one.
            m_folder.DeleteFile(name);
            lines.push_back("Removed " + DisplayPath(name) + ", left by an interrupted publish");
        } else if (m_folder.RenameFile(name, realName)) {
            m_check.NoteExisting(realName);
            lines.push_back("Put back " + DisplayPath(realName) + ", left aside as " + DisplayPath(name) +
                            " by an interrupted publish");
        } else {
            lines.push_back("Could not put back " + DisplayPath(realName) + " from " + DisplayPath(name) + ": " +
                            m_folder.LastFailure());
        }
    }
    return lines;
}

bool CRemoteFileReplacer::Replace(const std::string& tempName, const std::string& name, uint64_t expectedSize,
                                  const std::string& sha256)
{
    m_strFailure.clear();
    uint64_t size = 0;
    if (m_folder.FileSize(tempName, size) && size != expectedSize)
        return Discard(tempName, "The server holds " + DisplayPath(name) + " with " + std::to_string(size) +
                                     " bytes, not the " + std::to_string(expectedSize) +
                                     " bytes sent; nothing was replaced");
    std::string held;
    if (!sha256.empty() && m_folder.FileChecksum(tempName, held) && held != sha256)
        return Discard(tempName, "The server holds " + DisplayPath(name) + " with other bytes than were sent "
                                     "(SHA-256 " + held + ", not " + sha256 + "); nothing was replaced");
    if (m_folder.RenameFile(tempName, name))
        return Prove(name, expectedSize, tempName, std::string());
    // Some servers will not rename over an existing file: the old one steps aside, not away.
    const std::string refusal = m_folder.LastFailure();
    std::vector<std::string> names;
    if (!m_folder.ListNames(names) || !Holds(names, name))
        return Discard(tempName, refusal);
    const std::string asideName = PublishAsideName(name);
    if (!m_folder.RenameFile(name, asideName))
        return Discard(tempName, refusal);
    if (!m_folder.RenameFile(tempName, name)) {
        const std::string failure = m_folder.LastFailure();
        m_folder.RenameFile(asideName, name);
        return Discard(tempName, failure);
    }
    return Prove(name, expectedSize, tempName, asideName);
}

// The server must list the name sent with the bytes sent; until it does, an aside copy stays, and
// when it does not, the old file goes back.
bool CRemoteFileReplacer::Prove(const std::string& name, uint64_t expectedSize, const std::string& tempName,
                                const std::string& asideName)
{
    std::vector<std::string> names;
    uint64_t size = 0;
    const bool listed = m_folder.ListNames(names);
    const bool sizeKnown = listed && m_folder.FileSize(name, size);
    if (!listed) {
        m_strFailure = m_folder.LastFailure();
    } else if (m_check.Check(name, expectedSize, names, sizeKnown, size)) {
        if (!asideName.empty())
            m_folder.DeleteFile(asideName);
        return true;
    } else {
        m_strFailure = m_check.GetFailureText();
    }
    if (!asideName.empty() && m_folder.RenameFile(name, tempName) && m_folder.RenameFile(asideName, name))
        m_folder.DeleteFile(tempName);
    return false;
}

bool CRemoteFileReplacer::Discard(const std::string& tempName, const std::string& failure)
{
    m_strFailure = failure;
    m_folder.DeleteFile(tempName);
    return false;
}
