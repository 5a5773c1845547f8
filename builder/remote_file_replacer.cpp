#include "builder/remote_file_replacer.h"

#include "builder/publish_temp_name.h"
#include "foundation/native_path.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

namespace {

bool Holds(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The folder's cancel held for one scope.
class CCancelHold {
public:
    explicit CCancelHold(IRemoteFolder& folder) : m_folder(folder) { m_folder.HoldCancel(true); }
    ~CCancelHold() { m_folder.HoldCancel(false); }
    CCancelHold(const CCancelHold&) = delete;
    CCancelHold& operator=(const CCancelHold&) = delete;

private:
    IRemoteFolder& m_folder;
};

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

std::string NotRenamedText(const std::string& name, const std::string& temp)
{
    return "The server still holds " + DisplayPath(temp) + " after answering its rename to " + DisplayPath(name) +
           " as done: the rename was not done";
}

} // namespace

std::vector<std::string> CRemoteFileReplacer::Recover(const std::vector<std::string>& names,
                                                      const std::string& serverFileName,
                                                      std::vector<std::string>* failures)
{
    std::vector<std::string> lines;
    const auto report = [&](bool done, std::string line) {
        (done || !failures ? lines : *failures).push_back(std::move(line));
    };
    for (const std::string& name : names) {
        std::string realName;
        if (IsPublishTempName(name, serverFileName)) {
            RemoveLeftover(name, report);
        } else if (!IsPublishAsideName(name, serverFileName, &realName)) {
            m_check.NoteExisting(name);
        } else if (Holds(names, realName)) {
            // The new file was renamed in before the publish stopped; the aside copy is the old one.
            RemoveLeftover(name, report);
        } else if (m_folder.RenameFile(name, realName)) {
            m_check.NoteExisting(realName);
            report(true, "Put back " + DisplayPath(realName) + ", left aside as " + DisplayPath(name) +
                             " by an interrupted publish");
        } else if (const std::string refusal = m_folder.LastFailure(); RestoreAside(name, realName)) {
            m_check.NoteExisting(realName);
            report(true, "Put back " + DisplayPath(realName) + " by storing the bytes of " + DisplayPath(name) +
                             ", left aside by an interrupted publish (renaming it was refused: " + refusal + ")");
        } else {
            report(false, "Could not put back " + DisplayPath(realName) + " from " + DisplayPath(name) + ": " +
                              refusal);
        }
    }
    return lines;
}

// The log line says what the server did: a refused removal is no removal.
void CRemoteFileReplacer::RemoveLeftover(const std::string& name, const std::function<void(bool, std::string)>& report)
{
    if (m_folder.DeleteFile(name))
        report(true, "Removed " + DisplayPath(name) + ", left by an interrupted publish");
    else
        report(false, "Could not remove " + DisplayPath(name) + ", left by an interrupted publish: " +
                          m_folder.LastFailure());
}

bool CRemoteFileReplacer::Replace(const std::string& tempName, const std::string& name, uint64_t expectedSize,
                                  const std::string& sha256)
{
    m_strFailure.clear();
    m_nExpectedSize = expectedSize;
    m_strSha256 = sha256;
    if (!ProveTemporary(tempName, name))
        return false;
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
    // From the rename aside on, a cancel would leave the name empty: it waits for the end.
    const CCancelHold hold(m_folder);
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

// The uploaded temporary is shown to hold the bytes sent before anything moves: by the size the
// server tells of it, else by its description of that one file, else by its listing. A server
// that shows it does not hold the temporary failed the upload (it may have answered the upload as
// done all the same); only a server that can tell nothing of it lets it go on unproven.
bool CRemoteFileReplacer::ProveTemporary(const std::string& tempName, const std::string& name)
{
    uint64_t size = 0;
    std::string heldName;
    const bool told = m_folder.FileSize(tempName, size) ||
                      (m_folder.DescribeFile(tempName, heldName, size) && heldName == tempName);
    if (told && size != m_nExpectedSize)
        return Discard(tempName, "The server holds " + DisplayPath(name) + " with " + std::to_string(size) +
                                     " bytes, not the " + std::to_string(m_nExpectedSize) +
                                     " bytes sent; nothing was replaced");
    std::vector<std::string> listing;
    if (told || !m_folder.ListNames(listing) || Holds(listing, tempName))
        return true;
    m_strFailure = "The server does not hold " + DisplayPath(name) + " after its upload (" + DisplayPath(tempName) +
                   " is not in its folder although the upload was answered as done); nothing was replaced";
    return false;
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

// The server must list the name sent with the bytes sent, and no longer the temporary; until it
// does, an aside copy stays, and when it does not, the old file goes back. A file the server put
// under another spelling of the name is renamed back and dropped: the name still holds the old one.
bool CRemoteFileReplacer::Prove(const SNames& names)
{
    m_eMisplaced = EMisplaced::No;
    if (std::string failure; !CheckPlaced(names.name, names.temp, failure)) {
        if (!names.aside.empty())
            return RollBack(names, failure);
        if (m_eMisplaced == EMisplaced::NotRenamed ||
            (m_eMisplaced == EMisplaced::Elsewhere && Move(names.name, names.temp) == EMove::Done))
            return Discard(names.temp, failure + "; nothing was replaced");
        return RollBack(names, failure);
    }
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

// The server shows that it holds name as sent and no longer holds temp (empty: nothing was renamed
// onto name), as a server that answers a rename it did not do still holds the temporary: by its
// checksum of name where it offers one, which proves the bytes at once; else by describing that
// one file, its own spelling of the name compared byte for byte, where it can; else by its
// listing, which also names what it holds in the file's place. The size is asked before the
// listing: after it an FTP connection is in ASCII mode, where SIZE needs a TYPE command first.
bool CRemoteFileReplacer::CheckPlaced(const std::string& name, const std::string& temp, std::string& failure)
{
    failure.clear();
    const bool replacing = m_check.Knows(name);
    if (std::string held; !m_strSha256.empty() && m_folder.FileChecksum(name, held)) {
        if (held == m_strSha256)
            return m_check.CheckHeld(name, m_nExpectedSize, false, 0);
        failure = "The server holds " + DisplayPath(name) + " with other bytes than were sent (SHA-256 " + held +
                  ", not " + m_strSha256 + ")";
        return false;
    }
    std::string heldName;
    uint64_t size = 0;
    if (m_folder.DescribeFile(name, heldName, size) && heldName == name) {
        if (!m_check.CheckHeld(name, m_nExpectedSize, true, size)) {
            failure = m_check.GetFailureText();
            return false;
        }
        return TemporaryGone(name, temp, replacing, failure);
    }
    return CheckListed(name, temp, heldName, failure);
}

// The listing's proof: the name listed with the size sent, neither the temporary nor another
// spelling of the name the server described (heldName) beside it.
bool CRemoteFileReplacer::CheckListed(const std::string& name, const std::string& temp, const std::string& heldName,
                                      std::string& failure)
{
    uint64_t size = 0;
    const bool sizeKnown = m_folder.FileSize(name, size);
    std::vector<std::string> listing;
    if (!m_folder.ListNames(listing)) {
        failure = m_folder.LastFailure();
        return false;
    }
    // A server that reads names without their case may have put the file beside the name, under
    // the spelling it described.
    if (heldName != name && SameIgnoringCase(heldName, name) && Holds(listing, heldName)) {
        m_eMisplaced = EMisplaced::Elsewhere;
        failure = "The server holds " + DisplayPath(name) + " as " + DisplayPath(heldName) +
                  ", a name the clients do not ask for";
        return false;
    }
    if (!m_check.Check(name, m_nExpectedSize, listing, sizeKnown, size)) {
        failure = m_check.GetFailureText();
        return false;
    }
    if (temp.empty() || !Holds(listing, temp))
        return true;
    m_eMisplaced = EMisplaced::NotRenamed;
    failure = NotRenamedText(name, temp);
    return false;
}

// The temporary described still after its rename was not renamed. Where the name held no file
// before, or held the very bytes sent, the name's file of the size sent proves the rename alone.
bool CRemoteFileReplacer::TemporaryGone(const std::string& name, const std::string& temp, bool replacing,
                                        std::string& failure)
{
    std::string before, heldName;
    uint64_t size = 0;
    if (temp.empty() || !replacing || (m_folder.ChecksumBefore(name, before) && before == m_strSha256) ||
        !m_folder.DescribeFile(temp, heldName, size))
        return true;
    m_eMisplaced = EMisplaced::NotRenamed;
    failure = NotRenamedText(name, temp);
    return false;
}

bool CRemoteFileReplacer::HoldsAsSent(const std::string& name)
{
    std::string failure;
    return CheckPlaced(name, std::string(), failure);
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
