#include "builder/remote_file_replacer.h"

#include "builder/publish_temp_name.h"
#include "foundation/native_path.h"

#include <algorithm>
#include <optional>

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
        } else if (const std::string refusal = m_folder.LastFailure(); RestoreAside(name, realName)) {
            m_check.NoteExisting(realName);
            lines.push_back("Put back " + DisplayPath(realName) + " by storing the bytes of " + DisplayPath(name) +
                            ", left aside by an interrupted publish (renaming it was refused: " + refusal + ")");
        } else {
            lines.push_back("Could not put back " + DisplayPath(realName) + " from " + DisplayPath(name) + ": " +
                            refusal);
        }
    }
    return lines;
}

bool CRemoteFileReplacer::Replace(const std::string& tempName, const std::string& name, uint64_t expectedSize,
                                  const std::string& sha256)
{
    m_strFailure.clear();
    m_nExpectedSize = expectedSize;
    m_strSha256 = sha256;
    uint64_t size = 0;
    if (m_folder.FileSize(tempName, size) && size != expectedSize)
        return Discard(tempName, "The server holds " + DisplayPath(name) + " with " + std::to_string(size) +
                                     " bytes, not the " + std::to_string(expectedSize) +
                                     " bytes sent; nothing was replaced");
    std::string held;
    if (!sha256.empty() && m_folder.FileChecksum(tempName, held) && held != sha256)
        return Discard(tempName, "The server holds " + DisplayPath(name) + " with other bytes than were sent "
                                     "(SHA-256 " + held + ", not " + sha256 + "); nothing was replaced");
    SNames names{name, tempName, std::string()};
    if (const std::optional<bool> moved = MoveIn(names))
        return *moved;
    // Some servers will not rename over an existing file: the old one steps aside, not away.
    const std::string refusal = m_strRefusal;
    if (!Holds(m_names, name))
        return Discard(tempName, refusal);
    names.aside = PublishAsideName(name);
    switch (Move(name, names.aside)) {
    case EMove::Done:
        break;
    case EMove::Unknown:
        return Unsettled(names, m_strRefusal);
    case EMove::Refused:
        names.aside.clear();
        return Holds(m_names, name) ? Discard(tempName, refusal) : Unsettled(names, refusal);
    }
    if (const std::optional<bool> moved = MoveIn(names))
        return *moved;
    const std::string failure = m_strRefusal;
    return PutBack(names, failure);
}

// A rename the server did not confirm is judged by a fresh listing (on a fresh connection): when
// the reply was lost, the rename may well have been done.
std::optional<bool> CRemoteFileReplacer::MoveIn(const SNames& names, const std::string* failure)
{
    switch (Move(names.temp, names.name)) {
    case EMove::Done:
        return Prove(names);
    case EMove::Unknown:
        return Unsettled(names, failure ? *failure : m_strRefusal);
    case EMove::Refused:
        break;
    }
    return std::nullopt;
}

CRemoteFileReplacer::EMove CRemoteFileReplacer::Move(const std::string& from, const std::string& to)
{
    if (m_folder.RenameFile(from, to))
        return EMove::Done;
    m_strRefusal = m_folder.LastFailure();
    if (!m_folder.ListNames(m_names))
        return EMove::Unknown;
    return Holds(m_names, to) && !Holds(m_names, from) ? EMove::Done : EMove::Refused;
}

// The server must list the name sent with the bytes sent; until it does, an aside copy stays, and
// when it does not, the old file goes back.
bool CRemoteFileReplacer::Prove(const SNames& names)
{
    if (std::string failure; !CheckPlaced(names.name, failure))
        return RollBack(names, failure);
    if (!names.aside.empty())
        m_folder.DeleteFile(names.aside);
    return true;
}

// The new file under the name failed its proof: it goes to the temporary's name and the old one
// comes back. The failure is a copy: the checks that follow overwrite the texts it may come from.
bool CRemoteFileReplacer::RollBack(SNames names, std::string failure)
{
    m_strFailure = failure;
    if (names.aside.empty())
        return false;
    names.tempProven = false;
    switch (Move(names.name, names.temp)) {
    case EMove::Done:
        return PutBack(names, failure);
    case EMove::Unknown:
        return Unsettled(names, failure);
    case EMove::Refused:
        break;
    }
    names.temp.clear();
    return Refill(names, failure);
}

// The name is free and the old file is under its aside name.
bool CRemoteFileReplacer::PutBack(const SNames& names, const std::string& failure)
{
    switch (Move(names.aside, names.name)) {
    case EMove::Done:
        return Discard(names.temp, failure);
    case EMove::Unknown:
        return Unsettled(names, failure);
    case EMove::Refused:
        break;
    }
    return Refill(names, failure + "; putting the old file back was refused too: " + m_strRefusal);
}

// Neither file could be renamed onto the name: the replacement is finished another way, the new
// file renamed in once more, else its bytes stored under the name, else the old file's.
bool CRemoteFileReplacer::Refill(const SNames& names, const std::string& failure)
{
    if (names.tempProven) {
        if (const std::optional<bool> moved = MoveIn(names, &failure))
            return *moved;
    }
    if (m_folder.StoreSent(names.name) && HoldsAsSent(names.name)) {
        if (!names.aside.empty())
            m_folder.DeleteFile(names.aside);
        return Discard(names.temp, failure + "; the new file was stored under " + DisplayPath(names.name) +
                                       " directly and checked");
    }
    if (!names.aside.empty() && RestoreAside(names.aside, names.name))
        return Discard(names.temp, failure + "; the old file's bytes were stored under " +
                                       DisplayPath(names.name) + " again");
    m_strFailure = failure + "; " + DisplayPath(names.name) + " could not be filled again: it is missing or " +
                   "incomplete";
    if (!names.aside.empty())
        m_strFailure += "; the old file is kept as " + DisplayPath(names.aside);
    if (!names.temp.empty())
        m_strFailure += std::string("; the ") + (names.tempProven ? "new" : "failed") + " file is kept as " +
                        DisplayPath(names.temp);
    return false;
}

// The server shows that it holds name with the size sent: by describing that one file, its own
// spelling of the name compared byte for byte, where it can; else by its listing, which also names
// what it holds in the file's place. The size is asked before the listing: after it an FTP
// connection is in ASCII mode, where SIZE needs a TYPE command first.
bool CRemoteFileReplacer::CheckPlaced(const std::string& name, std::string& failure)
{
    std::string heldName;
    uint64_t size = 0;
    bool placed = false;
    if (m_folder.DescribeFile(name, heldName, size) && heldName == name) {
        placed = m_check.CheckHeld(name, m_nExpectedSize, true, size);
    } else {
        const bool sizeKnown = m_folder.FileSize(name, size);
        std::vector<std::string> listing;
        if (!m_folder.ListNames(listing)) {
            failure = m_folder.LastFailure();
            return false;
        }
        placed = m_check.Check(name, m_nExpectedSize, listing, sizeKnown, size);
    }
    failure = placed ? std::string() : m_check.GetFailureText();
    return placed;
}

bool CRemoteFileReplacer::HoldsAsSent(const std::string& name)
{
    if (std::string failure; !CheckPlaced(name, failure))
        return false;
    std::string held;
    return m_strSha256.empty() || !m_folder.FileChecksum(name, held) || held == m_strSha256;
}

bool CRemoteFileReplacer::HoldsSize(const std::string& name, uint64_t size)
{
    std::vector<std::string> listing;
    uint64_t held = 0;
    return m_folder.ListNames(listing) && Holds(listing, name) && m_folder.FileSize(name, held) && held == size;
}

// The old file's bytes stored under its name; the aside copy goes only once the name holds as
// many bytes as it.
bool CRemoteFileReplacer::RestoreAside(const std::string& aside, const std::string& name)
{
    uint64_t size = 0;
    if (!m_folder.FileSize(aside, size) || !m_folder.StoreCopy(aside, name) || !HoldsSize(name, size))
        return false;
    m_folder.DeleteFile(aside);
    return true;
}

// The server's state is not known (a reply lost and the folder not listed again): nothing is
// changed or deleted, and the message says where each copy may be.
bool CRemoteFileReplacer::Unsettled(const SNames& names, const std::string& failure)
{
    m_strFailure = failure + "; the folder could not be listed afterwards (" + m_folder.LastFailure() +
                   "), so nothing more was changed";
    if (!names.aside.empty())
        m_strFailure += "; the old file is under " + DisplayPath(names.name) + " or " + DisplayPath(names.aside);
    if (!names.temp.empty())
        m_strFailure += std::string("; the ") + (names.tempProven ? "new" : "failed") + " file is under " +
                        DisplayPath(names.temp) + " or " + DisplayPath(names.name);
    return false;
}

bool CRemoteFileReplacer::Discard(const std::string& tempName, const std::string& failure)
{
    m_strFailure = failure;
    if (!tempName.empty())
        m_folder.DeleteFile(tempName);
    return false;
}
