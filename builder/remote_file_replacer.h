#pragma once
// Puts an uploaded temporary file in the place of a server file so that the server is never worse
// off than before: the temporary's size (and checksum, where the server offers one) is checked
// before anything moves; a server that will not
// rename over an existing file has the old file renamed aside (never deleted), the new one renamed
// in and, when that fails, the old one renamed back; the aside copy goes only once the new file is
// proven. An aside copy that an interrupted publish left behind is put back by the next one.
//
// A rename that did not answer as done may still have been done (a reply lost with the
// connection): the folder is listed again before anything else is decided, and a temporary is
// deleted only while the real name holds a whole file. When neither the new file nor the old one
// can be renamed onto the free name, the bytes are stored under it instead (the new ones, else the
// old ones), so a publish never ends with the name missing while a copy of it exists.
//
// Once the old file has stepped aside, the replacement is one step that a cancel does not split:
// it is finished (the new file renamed in and proven, or the old one put back) before the folder
// hears the cancel again.
#include "builder/uploaded_file_check.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The few operations on the files of one remote folder that replacing needs; names are plain
// file names in that folder.
class IRemoteFolder {
public:
    virtual ~IRemoteFolder() = default;
    virtual bool ListNames(std::vector<std::string>& names) = 0;
    // False when the server cannot tell the size.
    virtual bool FileSize(const std::string& name, uint64_t& size) = 0;
    // The name as the server holds it and the file's size, asked of that one file without a
    // listing (FTP MLST or STAT); false when the server cannot describe it so.
    virtual bool DescribeFile(const std::string& /*name*/, std::string& /*heldName*/, uint64_t& /*size*/)
    {
        return false;
    }
    // The SHA-256 (lower-case hexadecimal) the server computes of a file; false when it offers
    // none.
    virtual bool FileChecksum(const std::string& /*name*/, std::string& /*sha256*/) { return false; }
    virtual bool RenameFile(const std::string& from, const std::string& to) = 0;
    virtual bool DeleteFile(const std::string& name) = 0;
    // Stores the bytes being sent (those of the temporary) under name.
    virtual bool StoreSent(const std::string& name) = 0;
    // Stores the server's bytes of from under to.
    virtual bool StoreCopy(const std::string& from, const std::string& to) = 0;
    // The last failed operation in words.
    virtual std::string LastFailure() const = 0;
    // The SHA-256 of the bytes name held when the publish began, where the publish read them.
    virtual bool ChecksumBefore(const std::string& /*name*/, std::string& /*sha256*/) { return false; }
    // While held, the build's cancel waits: the operations run to their end (each within the
    // location's time-out) and report no cancel.
    virtual void HoldCancel(bool /*hold*/) {}
};

class CRemoteFileReplacer {
public:
    explicit CRemoteFileReplacer(IRemoteFolder& folder) : m_folder(folder) {}

    // The folder's names before this publish sends anything: temporaries are removed, aside
    // copies put back where their real name is missing (removed where it is not). Returns a log
    // line for each; one for what the server would not do goes to failures where given.
    std::vector<std::string> Recover(const std::vector<std::string>& names, const std::string& serverFileName,
                                     std::vector<std::string>* failures = nullptr);
    // Replaces name with tempName, which holds expectedSize bytes; false with GetFailureText when
    // the new file is not in place as sent. The text names every file the server is left holding
    // that is neither the old nor the new file, and where each copy is.
    // sha256: of the bytes sent, checked where the server offers a checksum (empty: not checked).
    bool Replace(const std::string& tempName, const std::string& name, uint64_t expectedSize,
                 const std::string& sha256 = std::string());
    const std::string& GetFailureText() const { return m_strFailure; }

private:
    // What a listing after a rename shows of it.
    enum class EMove { Done, Refused, Unknown };

    // The names of one replacement.
    struct SNames {
        std::string name;
        std::string temp;   // empty once it holds nothing worth keeping
        std::string aside;  // empty while the old file is under name
        bool tempProven = true;
    };

    void RemoveLeftover(const std::string& name, const std::function<void(bool, std::string)>& report);
    EMove Move(const std::string& from, const std::string& to);
    // The temporary renamed onto the name: the replacement's outcome, or none when the server
    // refused. A rename left unsettled is reported with failure, else with its own refusal.
    std::optional<bool> MoveIn(const SNames& names, const std::string* failure = nullptr);
    bool ProveTemporary(const std::string& tempName, const std::string& name);
    bool Prove(const SNames& names);
    bool RollBack(SNames names, std::string failure);
    bool PutBack(const SNames& names, const std::string& failure);
    bool Refill(const SNames& names, const std::string& failure);
    bool CheckPlaced(const std::string& name, const std::string& temp, std::string& failure);
    bool CheckListed(const std::string& name, const std::string& temp, const std::string& heldName,
                     std::string& failure);
    bool TemporaryGone(const std::string& name, const std::string& temp, bool replacing, std::string& failure);
    bool HoldsAsSent(const std::string& name);
    bool HoldsSize(const std::string& name, uint64_t size);
    bool RestoreAside(const std::string& aside, const std::string& name);
    bool Unsettled(const SNames& names, const std::string& failure);
    bool GiveUp(const SNames& names, const std::string& failure);
    bool Discard(const std::string& tempName, const std::string& failure);

    IRemoteFolder& m_folder;
    CUploadedFileCheck m_check;
    std::string m_strFailure;
    uint64_t m_nExpectedSize = 0;
    std::string m_strSha256;
    std::vector<std::string> m_names;  // the last listing Move made
    std::string m_strRefusal;          // the last rename's failure
    // Why the last check failed, where the server did not do what it answered.
    enum class EMisplaced { No, Elsewhere, NotRenamed };
    EMisplaced m_eMisplaced = EMisplaced::No;
};
