/*
 * Reads and writes host keys as lines of a known-hosts file. SHostKey turns one key into text: its
 * host pattern, its two fingerprints and the finished line. CKnownHosts keeps only a path and
 * opens the file afresh on each call, so nothing is cached between Add and RecordedTypes. Both
 * sides rely on the same pattern form: the pattern that HostPattern writes through Add is the one
 * to pass to RecordedTypes to find that line again.
 */
#include "builder/known_hosts.h"

#include "foundation/app_context.h"
#include "foundation/atomic_file.h"
#include "foundation/md5_digest.h"
#include "foundation/xml_document.h"

#include <openssl/evp.h>

#include <algorithm>
#include <sstream>
#include <filesystem>
#include <system_error>

std::string SHostKey::TypeOfBlob(const std::string& blob)
{
    // The blob starts with a four-byte big-endian length, then the type name. This test must come
    // first: it keeps the four index reads in range and blob.size() - 4 below from wrapping round.
    if (blob.size() < 4)
        return {};
    size_t length = (size_t((unsigned char)blob[0]) << 24) | (size_t((unsigned char)blob[1]) << 16) |
                    (size_t((unsigned char)blob[2]) << 8) | size_t((unsigned char)blob[3]);
    // For example 00 00 00 0B followed by "ssh-ed25519" gives length 11, which passes if at least
    // 11 bytes follow the prefix.
    if (length == 0 || length > 64 || length > blob.size() - 4)
        return {};
    std::string type = blob.substr(4, length);
    // Blanks and control characters are refused, as a blank inside the type would split it into
    // two fields of a known-hosts line.
    bool printable = std::all_of(type.begin(), type.end(), [](char c) { return c > ' ' && c < 0x7F; });
    return printable ? type : std::string();
}

std::string SHostKey::HostPattern() const
{
    return port == 22 ? host : "[" + host + "]:" + std::to_string(port);
}

std::string SHostKey::Fingerprint() const
{
    CMD5Digest digest;
    std::string hex = digest.HashBuffer(blob.data(), blob.size());
    std::string text = "MD5";
    // Digits "0a1b" become "MD5:0a:1b". Testing i + 1 means a lone last digit would be left out
    // rather than read as half a pair.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        text += ":" + hex.substr(i, 2);
    return text;
}

std::string SHostKey::Sha256Fingerprint() const
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(blob.data(), blob.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return "SHA256:?";
    std::string encoded = CXmlDocument::EncodeBase64(digest, length);
    // A 32-byte digest encodes to 44 characters ending in one "=", so 43 remain after this.
    encoded.erase(std::remove_if(encoded.begin(), encoded.end(),
                                 [](char c) { return c == '\r' || c == '\n' || c == '='; }),
                  encoded.end());
    return "SHA256:" + encoded;
}

std::string SHostKey::KnownHostsLine() const
{
    std::string encoded = CXmlDocument::EncodeBase64(reinterpret_cast<const unsigned char*>(blob.data()), blob.size());
    // Only line breaks go, since the entry must stay on one line. Unlike in the fingerprint, the
    // "=" padding stays, being part of the encoded key.
    encoded.erase(std::remove_if(encoded.begin(), encoded.end(), [](char c) { return c == '\r' || c == '\n'; }),
                  encoded.end());
    return HostPattern() + " " + type + " " + encoded;
}

std::string CKnownHosts::DefaultPath()
{
    return (std::filesystem::path(AppContext().GetSettingsFolder()) / "known_hosts").string();
}

bool CKnownHosts::Add(const SHostKey& key, std::string* error) const
{
    std::filesystem::path path(m_strPath);
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    std::string content;
    // An existing file that cannot be read ends the call here. Going on with empty content would
    // replace all recorded keys with the new one.
    if (std::filesystem::exists(path, ec) && !ReadFileBytes(path, content, error))
        return false;
    // A file whose last line lacks its line break would otherwise have the new entry joined to
    // that line.
    if (!content.empty() && content.back() != '\n')
        content += '\n';
    content += key.KnownHostsLine() + "\n";
    return WriteFileAtomic(path, content, error);
}

std::vector<std::string> CKnownHosts::RecordedTypes(const std::string& hostPattern) const
{
    std::vector<std::string> types;
    std::string content;
    std::error_code ec;
    if (!std::filesystem::exists(m_strPath, ec) || !ReadFileBytes(m_strPath, content, nullptr))
        return types;
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string patterns, type;
        // Comment lines and hashed entries, which start with "|", are passed over, as are lines
        // with fewer than two fields.
        if (!(fields >> patterns >> type) || patterns.empty() || patterns[0] == '#' || patterns[0] == '|')
            continue;
        std::istringstream names(patterns);
        std::string name;
        // The first field may hold several names: "alpha,beta ssh-rsa ..." matches both "alpha"
        // and "beta". Names are compared exactly, with no wildcards. The break records a line's
        // type once, though two matching lines of one type give it twice.
        while (std::getline(names, name, ','))
            if (name == hostPattern) {
                types.push_back(type);
                break;
            }
    }
    return types;
}
