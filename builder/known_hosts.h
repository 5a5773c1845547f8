#pragma once
// The SSH host keys this program trusts, in a file of OpenSSH's known-hosts form. libcurl checks
// a server's key against it; a new key is added only when the author has accepted it.
#include <string>
#include <vector>

// A server's host key as the SSH handshake presented it.
struct SHostKey {
    std::string host;
    unsigned port = 22;
    std::string type;  // "ssh-ed25519", "ecdsa-sha2-nistp256", "ssh-rsa", ...
    std::string blob;  // the key in the SSH wire form

    // The key type named at the start of an SSH key blob; empty when the blob is malformed.
    static std::string TypeOfBlob(const std::string& blob);
    // "host", or "[host]:port" for a port other than 22.
    std::string HostPattern() const;
    // "MD5:" and the key's MD5 digest as colon-separated pairs of hexadecimal digits.
    std::string Fingerprint() const;
    // "SHA256:" and the Base64 of the key's SHA-256 digest without padding, as ssh-keygen -l
    // prints it.
    std::string Sha256Fingerprint() const;
    // "<pattern> <type> <base64 of the blob>".
    std::string KnownHostsLine() const;
};

class CKnownHosts {
public:
    // "known_hosts" in the settings folder of the application context.
    static std::string DefaultPath();

    explicit CKnownHosts(std::string path) : m_strPath(std::move(path)) {}
    const std::string& GetPath() const { return m_strPath; }

    // Appends the key's line, creating the folder and the file when missing; the file is
    // replaced as a whole, so a failure leaves it as it was. False with *error on failure.
    bool Add(const SHostKey& key, std::string* error) const;

    // The key types of the plain (not hashed) lines whose host patterns name this pattern
    // ("host" or "[host]:port"), in file order; empty when the file is missing.
    std::vector<std::string> RecordedTypes(const std::string& hostPattern) const;

private:
    std::string m_strPath;
};
