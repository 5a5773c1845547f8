#pragma once
// The SHA-256 digest of bytes as lower-case hexadecimal text, as an FTP server's HASH reply
// gives it.
#include <string>

std::string Sha256Text(const std::string& bytes);
// Empty when the file cannot be read.
std::string FileSha256Text(const std::string& path);
