/*
 * Learns which host key types an SSH server offers from the unencrypted start of a handshake,
 * without logging in. ProbeSshHostKeyTypes connects, exchanges identification lines, reads one
 * packet and takes the second name list from it. One deadline spans the reads, and any failure
 * gives an empty list.
 */
#include "builder/ssh_host_key_probe.h"

#include <chrono>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr uint8_t kKexInit = 20;
constexpr size_t kMaxPacket = 64u * 1024;

class CSocket {
public:
    explicit CSocket(int fd) : m_fd(fd) {}
    ~CSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

int Connect(const std::string& host, unsigned port)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    // Tries the addresses in turn; a failed connect sets fd back to -1, which keeps the loop
    // going.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    return fd;
}

// Reads exactly length bytes before the deadline.
bool ReadExactly(int fd, char* buffer, size_t length, std::chrono::steady_clock::time_point deadline)
{
    while (length > 0) {
        // Worked out anew for each read, so a server that sends byte by byte cannot stretch the
        // deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd entry{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&entry, 1, int(left.count())) != 1)
            return false;
        ssize_t n = ::recv(fd, buffer, length, 0);
        if (n <= 0)
            return false;
        buffer += n;
        length -= size_t(n);
    }
    return true;
}

uint32_t BigEndian(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The name-list at offset in payload ("a,b,c" after its length), offset moved past it.
bool ReadNameList(const std::string& payload, size_t& offset, std::vector<std::string>& names)
{
    if (offset + 4 > payload.size())
        return false;
    uint32_t length = BigEndian(reinterpret_cast<const unsigned char*>(payload.data() + offset));
    offset += 4;
    // Compared with what is left, because adding a length the server chose to offset could
    // overflow.
    if (length > payload.size() - offset)
        return false;
    std::string list = payload.substr(offset, length);
    offset += length;
    names.clear();
    // For "a,b" the second round starts at 2 and finds no comma, so b is the last name; an empty
    // list gives none.
    for (size_t start = 0; start <= list.size() && !list.empty();) {
        size_t comma = list.find(',', start);
        names.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return true;
}

} // namespace

std::vector<std::string> ProbeSshHostKeyTypes(const std::string& host, unsigned port, unsigned timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    CSocket socket(Connect(host, port));
    static const char kBanner[] = "SSH-2.0-HostKeyProbe\r\n";
    if (socket.Get() < 0 || ::send(socket.Get(), kBanner, sizeof kBanner - 1, MSG_NOSIGNAL) < 0)
        return {};
    // The server's identification line ends with LF; lines before it are free text.
    std::string line;
    // Ends at the LF of a line that starts with "SSH-" and drops earlier lines. Reading single
    // bytes leaves the packet behind it untouched.
    for (char c = 0; line.compare(0, 4, "SSH-") != 0 || c != '\n';) {
        if (c == '\n')
            line.clear();
        if (!ReadExactly(socket.Get(), &c, 1, deadline) || line.size() > 255)
            return {};
        line += c;
    }
    unsigned char header[5];
    if (!ReadExactly(socket.Get(), reinterpret_cast<char*>(header), sizeof header, deadline))
        return {};
    const uint32_t packetLength = BigEndian(header);
    // Keeps the subtraction below from wrapping and limits the memory a server can make this
    // allocate.
    if (packetLength < 2 || packetLength > kMaxPacket || header[4] >= packetLength)
        return {};
    // The length counts the padding-length byte, the payload and the padding: 1000 with 10 bytes
    // of padding leaves a payload of 989.
    std::string payload(packetLength - 1 - header[4], '\0');
    if (!ReadExactly(socket.Get(), payload.data(), payload.size(), deadline) || payload.empty() ||
        uint8_t(payload[0]) != kKexInit)
        return {};
    size_t offset = 1 + 16;  // message number, cookie
    std::vector<std::string> kex, hostKeys;
    // The lists have no index, so the key-exchange list must be read first to reach the host key
    // types.
    if (!ReadNameList(payload, offset, kex) || !ReadNameList(payload, offset, hostKeys))
        return {};
    return hostKeys;
}
