#pragma once
// Asks an SSH server which host key types it can prove its identity with: the list its first
// key-exchange message names (RFC 4253, 7.1), read before any key is exchanged. Used to name the
// types when a handshake fails because the library supports none of them.
#include <cstdint>
#include <string>
#include <vector>

// The server's host key algorithms in its order; empty when it cannot be reached or does not
// answer as an SSH server within timeoutSeconds.
std::vector<std::string> ProbeSshHostKeyTypes(const std::string& host, unsigned port, unsigned timeoutSeconds);
