#pragma once
// Puts an uploaded temporary file in the place of a server file so that the server is never worse
// off than before: the temporary's size (and checksum, where the server offers one) is checked
// before anything moves; a server that will not
// rename over an existing file has the old file renamed aside (never deleted), the new one renamed
// in and, when that fails, the old one renamed back; the aside copy goes only once the new file is
// proven. An aside copy that an interrupted publish left behind is put back by the next one.
#include "builder/uploaded_file_check.h"

#include <cstdint>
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
    // The SHA-256 (lower-case hexadecimal) the server computes of a file; false when it offers
    // none.
    virtual bool FileChecksum(const std::string& /*name*/, std::string& /*sha256*/) { return false; }
    virtual bool RenameFile(const std::string& from, const std::string& to) = 0;
    virtual bool DeleteFile(const std::string& name) = 0;
    // The last failed operation in words.
    virtual std::string LastFailure() const = 0;
};

class CRemoteFileReplacer {
public:
    explicit CRemoteFileReplacer(IRemoteFolder& folder) : m_folder(folder) {}

    // The folder's names before this publish sends anything: temporaries are removed, aside
    // copies put back where their real name is missing (removed where it is not). Returns a log
    // line for each.
    std::vector<std::string> Recover(const std::vector<std::string>& names, const std::string& serverFileName);
    // Replaces name with tempName, which holds expectedSize bytes; false with GetFailureText when
    // name still holds what it held before (or, when the server replaced it itself on the rename,
    // the file that failed its check).
    // sha256: of the bytes sent, checked where the server offers a checksum (empty: not checked).
    bool Replace(const std::string& tempName, const std::string& name, uint64_t expectedSize,
                 const std::string& sha256 = std::string());
    const std::string& GetFailureText() const { return m_strFailure; }

private:
    bool Prove(const std::string& name, uint64_t expectedSize, const std::string& tempName,
               const std::string& asideName);
    bool Discard(const std::string& tempName, const std::string& failure);

    IRemoteFolder& m_folder;
    CUploadedFileCheck m_check;
    std::string m_strFailure;
};
