/*
 * Finds out whether signing needs a password by trying to open the key files without one.
 * IsPasswordNeeded first rules out the cases that need no file, then expands the paths and hands
 * the record to IsProtected, which picks the check by signing tool. The checks parse the file from
 * memory and clear OpenSSL's error queue afterwards, since failed attempts are normal here.
 */
#include "builder/signing_file_check.h"

#include "builder/client_executable_steps.h"
#include "foundation/native_path.h"
#include "foundation/regular_file.h"
#include "project/code_signing_data.h"
#include "project/design_doc.h"
#include "project/rv_build_data.h"
#include "screens/session_var_list.h"

#include <cstdlib>
#include <memory>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace {

using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;

// The file's bytes; none for a file that cannot be read, or that is not a regular file (a pipe
// there must not hang the window that asks).
std::string ReadFile(const std::string& path)
{
    std::string bytes;
    if (!ReadRegularFile(ToNativePath(path), bytes))
        bytes.clear();
    return bytes;
}

// The BIO reads from bytes without copying them, so the string must outlive it.
BioPtr MemoryBio(const std::string& bytes)
{
    return BioPtr(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())), &BIO_free);
}

// Answers no password, recording that one was asked for.
int RecordAsked(char*, int, int, void* asked)
{
    *static_cast<bool*>(asked) = true;
    return -1;
}

// OpenSSL's free functions accept null, so both run after a failed parse too.
bool OpensWith(PKCS12* p12, const char* password)
{
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    const bool opened = PKCS12_parse(p12, password, &key, &cert, nullptr) == 1;
    EVP_PKEY_free(key);
    X509_free(cert);
    return opened;
}

bool PemKeyAsksPassword(const std::string& bytes)
{
    // Parsing uses up a BIO, so each attempt makes its own from the same bytes.
    BioPtr bio = MemoryBio(bytes);
    bool asked = false;
    EVP_PKEY_free(PEM_read_bio_PrivateKey(bio.get(), nullptr, RecordAsked, &asked));
    return asked;
}

bool IsEncryptedPkcs8Der(const std::string& bytes)
{
    BioPtr bio = MemoryBio(bytes);
    // Only the outer structure is parsed; nothing is decrypted, so no password is needed to
    // recognize it.
    X509_SIG* encrypted = d2i_PKCS8_bio(bio.get(), nullptr);
    X509_SIG_free(encrypted);
    return encrypted != nullptr;
}

bool PvkAsksPassword(const std::string& bytes)
{
    BioPtr bio = MemoryBio(bytes);
    bool asked = false;
    EVP_PKEY_free(b2i_PVK_bio(bio.get(), RecordAsked, &asked));
    return asked;
}

} // namespace

bool CSigningFileCheck::IsPasswordNeeded(const CDesignDoc& doc, const CRVBuildData& buildData)
{
    if (!buildData.m_CodeSigningData.GetCodeSignSetups())
        return false;
    const char* variable = std::getenv(CClientExecutableSteps::kPasswordVariable);
    // A variable that is set but empty counts as not set.
    if (variable && *variable)
        return false;
    CSessionVarList constants;
    doc.BuildConstants(constants);
    // A copy, so that expanding the paths leaves the build settings as they are.
    CCodeSigningData record = buildData.m_CodeSigningData;
    record.ExpandVariables(&constants);
    return IsProtected(record);
}

bool CSigningFileCheck::IsProtected(const CCodeSigningData& record)
{
    switch (record.GetCodeSigningTool()) {
    case 0: return IsProtectedPkcs12(record.GetSPCFilename());
    case 1: return IsProtectedKey(record.GetPVKFilename());
    default: return false;
    }
}

bool CSigningFileCheck::IsProtectedPkcs12(const std::string& path)
{
    if (path.empty())
        return false;
    const std::string bytes = ReadFile(path);
    BioPtr bio = MemoryBio(bytes);
    PKCS12* p12 = d2i_PKCS12_bio(bio.get(), nullptr);
    if (!p12) {
        ERR_clear_error();
        return false;
    }
    // PKCS#12 derives different keys from an empty and a missing password, so both are tried.
    const bool open = OpensWith(p12, "") || OpensWith(p12, nullptr);
    PKCS12_free(p12);
    ERR_clear_error();
    return !open;
}

bool CSigningFileCheck::IsProtectedKey(const std::string& path)
{
    if (path.empty())
        return false;
    const std::string bytes = ReadFile(path);
    const bool result = PemKeyAsksPassword(bytes) || IsEncryptedPkcs8Der(bytes) || PvkAsksPassword(bytes);
    ERR_clear_error();
    return result;
}
