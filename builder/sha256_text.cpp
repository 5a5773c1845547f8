/*
 * Hashes bytes held in memory through OpenSSL and returns 64 hexadecimal characters; an empty text
 * means the digest or the file read failed.
 */
#include "builder/sha256_text.h"

#include "foundation/atomic_file.h"

#include <cstdio>
#include <openssl/evp.h>

std::string Sha256Text(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    std::string text;
    // Room for two digits and the closing zero; 0x0a becomes "0a".
    char hex[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        text += hex;
    }
    return text;
}

std::string FileSha256Text(const std::string& path)
{
    std::string bytes;
    return ReadFileBytes(path, bytes) ? Sha256Text(bytes) : std::string();
}
