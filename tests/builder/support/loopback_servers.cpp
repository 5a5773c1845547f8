/*
 * Starts throw-away FTP and SSH servers on loopback as child processes, and relays that cut,
 * freeze or delay connections to them. Each server start writes a script into a work folder, runs
 * it through CServerProcess, waits for the port number the script prints first, and then checks by
 * a random greeting or a fresh host key that the port belongs to that very server. The proxy and
 * the relay each run one poll loop on a thread of their own; a pipe wakes that loop when another
 * thread has changed a flag it must look at.
 */
#include "tests/builder/support/loopback_servers.h"

#include "foundation/atomic_file.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <poll.h>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The FTP server: one user whose home is the served folder; after the login the session starts
// in the given folder; greets with a word of its own; prints its port once it listens. Every
// command line but PASS is appended, as the bytes received, to the command log. Variants: FEAT without UTF8, names read in another
// encoding than UTF-8 (or every byte outside ASCII read as "?"), received files cut to half their
// size or to their first bytes (still answered 226), uploads that stall, RNTO refused always or
// onto an existing file, no NLST, HASH (SHA-256) offered, the last byte of every received file
// changed. Quirks of their own: no SIZE (and MLST in FEAT), no listing with sizes at all, listings
// without end, control bytes in listed names, a delay before every reply, uploads and renames
// answered as done and not done, names stored upper-cased.
constexpr char kFtpServerScript[] = R"PY(
import ctypes, sys
ctypes.CDLL(None).prctl(1, 9)  # die with the test process
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, DTPHandler
from pyftpdlib.ioloop import RetryError
from pyftpdlib.servers import FTPServer
import os
(user, password, home, login, perm, refuse_over, list_utf8, encoding, truncate, command_log,
 refuse_rename, cut_after, no_nlst, stall_after, offer_hash, corrupt, greeting) = sys.argv[1:18]
cut_after = int(cut_after)
stall_after = int(stall_after)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, home, perm=perm)
class CuttingDTPHandler(DTPHandler):
    # Stores only the first bytes of an upload, drains the rest and reports success; or stops
    # reading after the first bytes, a transfer that stalls.
    def handle_read(self):
        if stall_after > 0 and self.tot_bytes_received >= stall_after:
            self.del_channel()
            return
        if cut_after == 0:
            return DTPHandler.handle_read(self)
        try:
            chunk = self.recv(self.ac_in_buffer_size)
        except RetryError:
            return
        except OSError:
            self.handle_error()
            return
        self.tot_bytes_received += len(chunk)
        if not chunk:
            self.transfer_finished = True
            return
        room = cut_after - self.file_obj.tell()
        if room > 0:
            self.file_obj.write(chunk[:room])
    handle_read_event = handle_read
class Handler(FTPHandler):
    def on_login(self, username):
        self.fs.cwd = login
    def found_terminator(self):
        line = b"".join(self._in_buffer)
        if not line.upper().startswith(b"PASS"):
            with open(command_log, "ab") as log:
                log.write(line + b"\n")
        return FTPHandler.found_terminator(self)
    def decode(self, data):
        if encoding == "mangle":
            return "".join(chr(b) if b < 0x80 else "?" for b in data)
        return data.decode(encoding, self.unicode_errors)
    def ftp_FEAT(self, line):
        features = " SIZE\r\n" + (" UTF8\r\n" if list_utf8 == "1" else "")
        features += " HASH SHA-256*\r\n" if offer_hash == "1" else ""
        self.push("211-Features supported:\r\n" + features)
        self.respond("211 End FEAT.")
    def ftp_OPTS(self, line):
        if list_utf8 == "1" and line.upper() == "UTF8 ON":
            self.respond("200 Always in UTF8 mode.")
            return
        if offer_hash == "1" and line.upper() == "HASH SHA-256":
            self.respond("200 SHA-256")
            return
        return FTPHandler.ftp_OPTS(self, line)
    def ftp_HASH(self, path):
        import hashlib
        with open(path, "rb") as f:
            data = f.read()
        self.respond("213 SHA-256 0-%d %s %s" % (len(data), hashlib.sha256(data).hexdigest(),
                                                 os.path.basename(path)))
    def ftp_NLST(self, path):
        if no_nlst == "1":
            self.respond("502 Command not implemented.")
            return
        return FTPHandler.ftp_NLST(self, path)
    def on_file_received(self, file):
        if truncate == "1":
            os.truncate(file, os.path.getsize(file) // 2)
        if corrupt == "1" and os.path.getsize(file) > 0:
            with open(file, "r+b") as f:
                f.seek(-1, 2)
                last = f.read(1)
                f.seek(-1, 2)
                f.write(bytes([last[0] ^ 0xFF]))
    def ftp_RNTO(self, path):
        if refuse_rename == "1" or (refuse_over == "1" and self.fs.lexists(path)):
            self._rnfr = None
            self.respond("550 Will not rename over an existing file." if refuse_rename != "1"
                         else "550 Renaming is not allowed here.")
            return
        return FTPHandler.ftp_RNTO(self, path)
import json
quirks = json.loads(sys.argv[18])
# No SIZE: FEAT leaves it out and the command is not answered; FEAT lists MLST where asked.
if quirks["noSize"] or quirks["mlst"]:
    def feat_without_size(self, line):
        features = "" if quirks["noSize"] else " SIZE\r\n"
        features += " UTF8\r\n" if list_utf8 == "1" else ""
        features += " HASH SHA-256*\r\n" if offer_hash == "1" else ""
        features += " MLST type*;size*;modify*;\r\n" if quirks["mlst"] else ""
        self.push("211-Features supported:\r\n" + features)
        self.respond("211 End FEAT.")
    Handler.ftp_FEAT = feat_without_size
if quirks["noSize"]:
    Handler.ftp_SIZE = lambda self, path: self.respond("502 Command not implemented.")
# No size anywhere: no listing that carries sizes is answered, STAT of a file's path included.
if quirks["noListSizes"]:
    for command in ("LIST", "MLSD", "MLST", "STAT"):
        setattr(Handler, "ftp_" + command, lambda self, path: self.respond("502 Command not implemented."))
# A listing without end: every listing command sends names until the client goes away.
if quirks["floodListings"]:
    from pyftpdlib.handlers import BufferedIteratorProducer
    def endless_names():
        block = 0
        while True:
            block += 1
            yield b"".join(b"flood-%08d-%04d.bin\r\n" % (block, i) for i in range(1000))
    def flood(command):
        return lambda self, path: self.push_dtp_data(BufferedIteratorProducer(endless_names()),
                                                     isproducer=True, cmd=command)
    for command in ("NLST", "LIST", "MLSD"):
        setattr(Handler, "ftp_" + command, flood(command))
# Names with control bytes: NLST, and STAT of a file's path, put a terminal's title sequence
# (ESC ... BEL) before each name.
if quirks["controlBytesInNames"]:
    def nlst_with_control_bytes(self, path):
        names = sorted(self.fs.listdir(path))
        data = "".join("\x1b]0;owned\x07" + name + "\r\n" for name in names)
        self.push_dtp_data(data.encode("utf8", self.unicode_errors), cmd="NLST")
    Handler.ftp_NLST = nlst_with_control_bytes
    def stat_with_control_bytes(self, path):
        if not path or not self.fs.isfile(path):
            return FTPHandler.ftp_STAT(self, path)
        self.push("213-Status:\r\n-rw-r--r--   1 owner group %d Jan 01 00:00 \x1b]0;owned\x07%s\r\n"
                  % (os.path.getsize(path), os.path.basename(path)))
        self.respond("213 End of status.")
    Handler.ftp_STAT = stat_with_control_bytes
# Servers that answer as done what they did not do: a received file removed after its 226, an RNTO
# answered 250 that renames nothing.
if quirks["storeNothing"]:
    plain_received = Handler.on_file_received
    def received_then_lost(self, file):
        plain_received(self, file)
        os.remove(file)
    Handler.on_file_received = received_then_lost
if quirks["renameNothing"]:
    def rename_nothing(self, path):
        self._rnfr = None
        self.respond("250 Renaming ok.")
    Handler.ftp_RNTO = rename_nothing
# A server that stores every file name upper-cased and reads the names it is sent the same way
# (folders, without a dot, as sent).
if quirks["upperCaseNames"]:
    from pyftpdlib.filesystems import AbstractedFS
    class UpperCaseFS(AbstractedFS):
        def ftp2fs(self, ftppath):
            head, tail = os.path.split(AbstractedFS.ftp2fs(self, ftppath))
            return os.path.join(head, tail.upper() if "." in tail else tail)
    Handler.abstracted_fs = UpperCaseFS
# A server of the DOS kind: LIST in its form ("12-18-26  10:15AM  8033 name", "<DIR>"), no STAT.
if quirks["dosListings"]:
    import time
    def dos_list(self, path):
        folder = path if self.fs.isdir(path) else os.path.dirname(path)
        names = sorted(self.fs.listdir(path)) if self.fs.isdir(path) else [os.path.basename(path)]
        lines = []
        for name in names:
            full = os.path.join(folder, name)
            stamp = time.strftime("%m-%d-%y  %I:%M%p", time.localtime(os.path.getmtime(full)))
            size = "<DIR>" if os.path.isdir(full) else str(os.path.getsize(full))
            lines.append("%s %20s %s\r\n" % (stamp, size, name))
        self.push_dtp_data("".join(lines).encode("utf8", self.unicode_errors), cmd="LIST")
    Handler.ftp_LIST = dos_list
    Handler.ftp_STAT = lambda self, path: self.respond("502 Command not implemented.")
# A server that requires TLS on the control connection, met without it: the login is refused.
if quirks["requireTls"]:
    Handler.ftp_USER = lambda self, line: self.respond("550 SSL/TLS required on the control channel.")
# A server far away: every reply waits.
if quirks["replyDelayMs"] > 0:
    import time
    plain_respond = Handler.respond
    def late_respond(self, resp, *args, **kwargs):
        time.sleep(quirks["replyDelayMs"] / 1000.0)
        return plain_respond(self, resp, *args, **kwargs)
    Handler.respond = late_respond
if offer_hash == "1":
    Handler.proto_cmds = dict(FTPHandler.proto_cmds)
    Handler.proto_cmds["HASH"] = dict(perm="r", auth=True, arg=True, help="Syntax: HASH <SP> file-name")
if cut_after > 0 or stall_after > 0:
    Handler.dtp_handler = CuttingDTPHandler
# Quirks around renames, replies and uploads: renames onto names that match a pattern refused,
# answered 421 with the connection closed, or done and the connection dropped before the reply; every connection after the first greeted with
# a refusal; PWD naming one folder whatever the current one; uploads ended after their first bytes
# with 552, what came kept.
if (quirks["refuseOnto"] or quirks["loseReplyOnto"] or quirks["closeOnto"] or quirks["greeting"] or
        quirks["pwd"] or quirks["failUploadAfter"] > 0):
    import re
    connections = [0]
    class QuirkHandler(Handler):
        def handle(self):
            connections[0] += 1
            if quirks["greeting"] and connections[0] > 1:
                self.push(quirks["greeting"] + "\r\n")
                self.close_when_done()
                return
            return super().handle()
        def ftp_RNTO(self, path):
            name = os.path.basename(path)
            if self._rnfr and quirks["refuseOnto"] and re.search(quirks["refuseOnto"], name):
                self._rnfr = None
                self.respond("550 Will not rename onto that name.")
                return
            if self._rnfr and quirks["closeOnto"] and re.search(quirks["closeOnto"], name):
                self._rnfr = None
                self.respond("421 Service not available, closing control connection.")
                self.close_when_done()
                return
            if self._rnfr and quirks["loseReplyOnto"] and re.search(quirks["loseReplyOnto"], name):
                source, self._rnfr = self._rnfr, None
                self.run_as_current_user(self.fs.rename, source, path)
                self.close()
                return
            return super().ftp_RNTO(path)
        def ftp_PWD(self, line):
            if quirks["pwd"]:
                self.respond('257 "%s" is the current directory.' % quirks["pwd"])
                return
            return super().ftp_PWD(line)
    class FullDiskDTPHandler(DTPHandler):
        def handle_read(self):
            if self.tot_bytes_received >= quirks["failUploadAfter"]:
                self._resp = ("552 Requested file action aborted: disk full.", lambda *args: None)
                self.close()
                return
            return DTPHandler.handle_read(self)
        handle_read_event = handle_read
    if quirks["failUploadAfter"] > 0:
        QuirkHandler.dtp_handler = FullDiskDTPHandler
    Handler = QuirkHandler
Handler.authorizer = authorizer
Handler.banner = greeting
Handler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)PY";

// Listens on a port of its own in a private mount namespace whose /etc/passwd, /etc/shadow and
// /etc/group are the copies in the given folder, with /run/sshd present; prints the port, then
// serves each connection with sshd in inetd mode.
constexpr char kSshWrapperScript[] = R"PY(
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
def check(result, what):
    if result != 0:
        sys.stderr.write("%s: %s\n" % (what, os.strerror(ctypes.get_errno())))
        sys.exit(3)
check(libc.prctl(1, 9), "prctl")
check(libc.unshare(0x00020000), "unshare")
check(libc.mount(b"none", b"/", None, 0x4000 | (1 << 18), None), "mount private")
if not os.path.isdir("/run/sshd"):
    check(libc.mount(b"tmpfs", b"/run", b"tmpfs", 0, b"mode=755"), "mount /run")
    os.mkdir("/run/sshd", 0o755)
for name in ("passwd", "shadow", "group"):
    source = os.path.join(sys.argv[1], name).encode()
    check(libc.mount(source, ("/etc/" + name).encode(), None, 4096, None), "bind " + name)
import signal, socket
listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(16)
print(listener.getsockname()[1], flush=True)
signal.signal(signal.SIGCHLD, signal.SIG_IGN)
while True:
    connection, _ = listener.accept()
    if os.fork() == 0:
        libc.prctl(1, 9)
        listener.close()
        os.dup2(connection.fileno(), 0)
        os.dup2(connection.fileno(), 1)
        connection.close()
        os.execv(sys.argv[2], sys.argv[2:] + ["-i"])
    connection.close()
)PY";

// An absolute path, because the wrapper script starts it with execv, which does not search PATH,
// and Start looks for it with fs::exists.
constexpr char kSshd[] = "/usr/sbin/sshd";

// Runs a short program to its end; its standard output, or false.
bool RunProgram(const std::vector<std::string>& argv, std::string* out = nullptr)
{
    // Standard error is dropped, so callers that parse the output see nothing but what the program
    // wrote to standard output.
    CChildProcess child;
    std::string captured;
    child.SetOutputSinks([&](std::string_view s) { captured += s; }, [](std::string_view) {});
    if (child.Start(argv, "") != 0)
        return false;
    // This flag stays 0, so the wait has no time limit; use the function just for programs that
    // end by themselves.
    CancelFlag never{0};
    // An exit code other than 0 counts as a failure, and the caller's string is then left as it
    // was.
    if (!child.Wait(&never) || child.GetExitCode() != 0)
        return false;
    if (out)
        *out = captured;
    return true;
}

// Tries each interpreter by importing the module the script needs, so a Python without that module
// counts as not installed. Gives the first one that works, or an empty string.
std::string FindPython(bool needFtpServer)
{
    for (const char* candidate : {"/usr/bin/python3", "python3"}) {
        std::vector<std::string> argv = {candidate, "-c", needFtpServer ? "import pyftpdlib" : "import ctypes"};
        if (RunProgram(argv))
            return candidate;
    }
    return {};
}

bool WriteText(const fs::path& path, const std::string& text)
{
    return WriteFileAtomic(path, text);
}

// Ends the text with a line feed so that a line can be appended to it. Without that, an account
// file whose last line is unfinished would have the new user's entry glued to that line. An empty
// text stays empty, which MakeThrowAwayKey takes as a failure.
std::string ReadText(const fs::path& path)
{
    std::string text;
    ReadFileBytes(path, text);
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    return text;
}

std::string RandomText(size_t length)
{
    // Letters and digits alone, so the text can go into a JSON string, a colon-separated account
    // line or a greeting without quoting. The look-alikes l, I, O, 0 and 1 are left out.
    static const char kChars[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device device;
    std::string text;
    // The array's size counts its closing zero byte, hence 58 - 1 = 57 characters to choose from.
    for (size_t i = 0; i < length; ++i)
        text += kChars[device() % (sizeof kChars - 1)];
    return text;
}

// A user id and name that the account files do not hold yet, tried from a random start so that
// servers started side by side have users of their own.
bool PickUnusedUser(const std::string& passwd, unsigned& uid, std::string& name)
{
    constexpr unsigned kFirst = 61000, kCount = 1000;
    const unsigned start = std::random_device()() % kCount;
    for (unsigned i = 0; i < kCount; ++i) {
        // Wraps around inside the range: from a start of 998 the ids tried are 61998, 61999,
        // 61000, 61001 and so on, each of the 1000 once.
        uid = kFirst + (start + i) % kCount;
        name = "rvsftp" + std::to_string(uid);
        // The colons on both sides keep an id from matching part of a longer number. The name is
        // looked for after a line feed, so the caller must put one in front of the text for the
        // first line to be found too.
        if (passwd.find(":x:" + std::to_string(uid) + ":") == std::string::npos &&
            passwd.find("\n" + name + ":") == std::string::npos)
            return true;
    }
    // The id and name still hold the last candidate here, so the caller must not use them after
    // false.
    return false;
}

// Gives a connected, blocking socket that the caller must close, or -1. Close-on-exec keeps
// programs started meanwhile from inheriting the socket and holding the connection open.
int ConnectToLoopback(unsigned port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// The first line a server on port says to a new connection, without its line end; empty when
// nothing answers within timeout.
std::string FirstLineFrom(unsigned port, std::chrono::milliseconds timeout)
{
    // A refused connection ends the call at once; the timeout covers just the wait for the line.
    int fd = ConnectToLoopback(port);
    if (fd < 0)
        return {};
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        char buffer[256];
        // Waits in slices of 100 ms so that the deadline is looked at between them. A result of -1
        // means nothing was read this time and the loop goes on; 0 means that the server closed
        // the connection.
        ssize_t n = ::poll(&entry, 1, 100) == 1 ? ::recv(fd, buffer, sizeof buffer, 0) : -1;
        if (n == 0)
            break;
        if (n > 0)
            line.append(buffer, size_t(n));
    }
    ::close(fd);
    // Without a line end the search gives npos and substr returns all that came, so a half line is
    // handed back as it is. "220 hi\r\n" gives "220 hi".
    return line.substr(0, line.find_first_of("\r\n"));
}

// The port a server printed as its first line, once it has; 0 when it ended or the time is up.
unsigned WaitForPrintedPort(CServerProcess& process, std::chrono::milliseconds timeout)
{
    // The output mixes both streams of the process, so an error message must not pass for a port:
    // the first character has to be a digit. Waiting for the line feed avoids taking "34" when
    // "34567" is still on its way. The scripts must therefore print the port before anything else.
    auto printed = [](const std::string& out) {
        return !out.empty() && std::isdigit((unsigned char)out[0]) && out.find('\n') != std::string::npos;
    };
    if (!process.WaitForOutput(printed, timeout))
        return 0;
    // The conversion stops at the first character that is no digit, so log text after the first
    // line does no harm: "40211\nlog" gives 40211.
    return unsigned(std::stoul(process.GetOutput()));
}

// A JSON string of the text (the quirks' patterns hold backslashes).
std::string JsonText(const std::string& text)
{
    // Escapes quotes and backslashes and nothing else, so the text must hold no control
    // characters. The pattern \.bak$ becomes "\\.bak$", which the script's JSON reader turns back
    // into \.bak$.
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            json += '\\';
        json += c;
    }
    return json + "\"";
}

// The quirks the server script reads as one JSON object.
std::string QuirksJson(const SFtpServerOptions& options)
{
    auto flag = [](bool on) { return on ? "true" : "false"; };
    // The script looks these keys up by name, and a missing or misspelt one raises a KeyError
    // there, so a new quirk has to be added on both sides. The first piece is made a std::string
    // because + cannot join two character pointers.
    return std::string("{\"noSize\": ") + flag(options.refuseSize) + ", \"mlst\": " + flag(options.offerMlst) +
           ", \"noListSizes\": " + flag(options.refuseListSizes) + ", \"floodListings\": " +
           flag(options.floodListings) + ", \"controlBytesInNames\": " + flag(options.controlBytesInNames) +
           ", \"replyDelayMs\": " + std::to_string(options.replyDelayMs) +
           ", \"refuseOnto\": " + JsonText(options.refuseRenameOnto) +
           ", \"loseReplyOnto\": " + JsonText(options.loseRenameReplyOnto) +
           ", \"closeOnto\": " + JsonText(options.closeOnRenameOnto) +
           ", \"greeting\": " + JsonText(options.refusalGreeting) + ", \"pwd\": " + JsonText(options.pwdFolder) +
           ", \"failUploadAfter\": " + std::to_string(options.failUploadsAfter) +
           ", \"storeNothing\": " + flag(options.storeNothing) + ", \"renameNothing\": " +
           flag(options.renameNothing) + ", \"upperCaseNames\": " + flag(options.upperCaseNames) +
           ", \"dosListings\": " + flag(options.dosListings) + ", \"requireTls\": " +
           flag(options.requireTls) + "}";
}

// Cuts the end alone; spaces in front stay. The password hash needs this, since the line feed that
// openssl prints after it would break the shadow line in two.
std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

// The waiter thread holds this, so the object must stay in place until Stop has joined it.
// Starting again before Stop would assign to a thread that is still joinable, which ends the
// program.
bool CServerProcess::Start(const std::vector<std::string>& argv, std::string* error)
{
    // Both streams go into one text, so that a failure reason that quotes GetOutput shows error
    // messages as well.
    m_child.SetOutputSinks([this](std::string_view s) { Append(s); }, [this](std::string_view s) { Append(s); });
    int rc = m_child.Start(argv, "");
    if (rc != 0) {
        if (error)
            *error = "cannot start " + argv[0] + ": error " + std::to_string(rc);
        return false;
    }
    // Waits on a thread of its own, so that the caller goes on while the server runs and
    // WaitForOutput can notice an early end instead of using up its whole time.
    m_waiter = std::thread([this] {
        m_child.Wait(&m_cancel);
        m_bEnded = true;
    });
    return true;
}

// Asks the given condition about a copy of the output every 10 ms, without holding the lock while
// the condition runs. False means that the time is up, or that the process ended with the
// condition still unmet.
bool CServerProcess::WaitForOutput(const std::function<bool(const std::string&)>& ready,
                                   std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready(GetOutput()))
            return true;
        // The process may have written its last text between the check above and its end, so the
        // output is looked at once more before giving up.
        if (m_bEnded)
            return ready(GetOutput());
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// Returns a copy made under the lock, because the output sinks may append while the caller reads.
std::string CServerProcess::GetOutput() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_output;
}

// May be called more than once, and before any start: without a joinable waiter there is nothing
// to stop.
void CServerProcess::Stop()
{
    if (!m_waiter.joinable())
        return;
    // Set before the join, which would otherwise wait for a server that serves forever.
    m_cancel = 1;
    m_waiter.join();
}

void CServerProcess::Append(std::string_view text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_output += text;
}

EServerStart CLoopbackFtpServer::Start(const fs::path& work, const fs::path& root, const SFtpServerOptions& options,
                                       std::string* reason)
{
    // A name or password left empty is filled in here, in the member alone. The arguments below
    // must therefore take these two from m_options and not from the caller's options.
    m_options = options;
    if (m_options.user.empty())
        m_options.user = "rvftp-" + RandomText(8);
    if (m_options.password.empty())
        m_options.password = "Pw-" + RandomText(12);
    // Random for each start, so that IsOwnServer can tell this server from another one that
    // answers on the same port.
    m_strGreeting = "rvftp-greeting-" + RandomText(12);
    std::string python = FindPython(true);
    if (python.empty()) {
        *reason = "python3 with pyftpdlib is not installed";
        // Unavailable stands for something the machine lacks, Failed for a step that went wrong
        // although what it needs is there.
        return EServerStart::Unavailable;
    }
    fs::path script = work / "ftp_server.py";
    if (!WriteText(script, kFtpServerScript)) {
        *reason = "cannot write " + script.string();
        return EServerStart::Failed;
    }
    m_commandLog = work / "ftp_commands.log";
    // The script takes its arguments by position: 17 values and then the quirks as the 18th, so a
    // new value has to go to the same place in both lists. The value for listNames is turned
    // round, because the script asks whether NLST is missing: true is passed as "0".
    std::vector<std::string> argv = {python, script.string(), m_options.user, m_options.password, root.string(),
                                     options.loginFolder, options.permissions, options.refuseRenameOver ? "1" : "0",
                                     options.listUtf8 ? "1" : "0", options.nameEncoding,
                                     options.truncateUploads ? "1" : "0", m_commandLog.string(),
                                     options.refuseRename ? "1" : "0", std::to_string(options.cutUploadsAfter),
                                     options.listNames ? "0" : "1", std::to_string(options.stallUploadsAfter),
                                     options.offerHash ? "1" : "0", options.corruptUploads ? "1" : "0", m_strGreeting,
                                     QuirksJson(options)};
    if (!m_process.Start(argv, reason))
        return EServerStart::Failed;
    // The port is 0 both when the script ended early and when the time ran out; the output quoted
    // in the reason tells which.
    m_nPort = WaitForPrintedPort(m_process, 30s);
    if (m_nPort == 0) {
        *reason = "the FTP server did not start: " + m_process.GetOutput();
        return EServerStart::Failed;
    }
    return IsOwnServer(reason) ? EServerStart::Started : EServerStart::Failed;
}

bool CLoopbackFtpServer::IsOwnServer(std::string* reason) const
{
    // As the server's first connection, this probe takes the one normal greeting when
    // refusalGreeting is set; the connections after it meet the refusal.
    const std::string greeting = FirstLineFrom(m_nPort, 30s);
    // 220 is the FTP code for a ready service, which the server puts in front of its banner.
    if (greeting == "220 " + m_strGreeting)
        return true;
    *reason = "port " + std::to_string(m_nPort) + " greets with \"" + greeting + "\", not as the FTP server started: " +
              m_process.GetOutput();
    return false;
}

// Reads the log anew on each call, so commands that arrive later show up in the next one. The
// script creates the file with the first command it logs; until then the result is empty.
std::string CLoopbackFtpServer::GetCommands() const
{
    std::ifstream in(m_commandLog, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts the lines that begin with the given text, in the same letter case as received. It is a
// prefix, not a whole word: "MLS" counts MLST and MLSD alike.
size_t CLoopbackFtpServer::CountCommands(const std::string& verb) const
{
    const std::string commands = GetCommands();
    size_t count = 0;
    // Steps from one line start to the next: in "USER a\nPWD\n" the starts are 0 and 7, and 11 is
    // the size and ends the loop.
    for (size_t start = 0; start < commands.size(); start = commands.find('\n', start) + 1) {
        if (commands.compare(start, verb.size(), verb) == 0)
            ++count;
        // An unfinished last line has no line feed to find, and npos + 1 would wrap to 0 and begin
        // the count again.
        if (commands.find('\n', start) == std::string::npos)
            break;
    }
    return count;
}

// Checks first what the machine allows, then makes the host key, the password and the account
// files, and leaves the server itself to Listen. The order matters: the home must belong to the
// new user, and the account files must name that user, before sshd takes a login.
EServerStart CLoopbackSshServer::Start(const fs::path& work, std::string* reason)
{
    // Root is needed to read the shadow file, to give the home folder away and to mount over the
    // account files.
    if (::geteuid() != 0) {
        *reason = "sshd with a throw-away account needs root";
        return EServerStart::Unavailable;
    }
    if (!fs::exists(kSshd) || FindPython(false).empty()) {
        *reason = "sshd or python3 is not installed";
        return EServerStart::Unavailable;
    }
    // The throw-away account lives in a private mount namespace; some containers forbid one.
    if (!RunProgram({"unshare", "--mount", "true"})) {
        *reason = "this machine does not allow a private mount namespace";
        return EServerStart::Unavailable;
    }
    fs::path ssh = work / "sshd";
    fs::create_directories(ssh);
    // The throw-away user must reach its home below the test's folder.
    fs::permissions(work, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    m_strHostKey = MakeThrowAwayKey(ssh, "host_key", m_strHostKeyType);
    std::string hash;
    m_strPassword = "Pw-" + RandomText(12);
    // The option -6 makes a SHA-512 crypt hash, the form a shadow file holds. The plain password
    // stays in the member for the clients to use.
    if (m_strHostKey.empty() || !RunProgram({"openssl", "passwd", "-6", "-salt", RandomText(16), m_strPassword}, &hash)) {
        *reason = "ssh-keygen or openssl is not available";
        return EServerStart::Unavailable;
    }
    std::string passwd = ReadText("/etc/passwd");
    // Started again, the server keeps its user, who owns what the earlier start left in the home.
    if (m_nUid == 0 && !PickUnusedUser("\n" + passwd, m_nUid, m_strUser)) {
        // An id of 0 means that no user has been picked yet, so the last candidate must not stay
        // in the member; a later start would take it for a user of its own.
        m_nUid = 0;
        *reason = "no free user id for the throw-away user";
        return EServerStart::Failed;
    }
    const unsigned uid = m_nUid;
    m_home = work / "home";
    fs::create_directories(m_home);
    if (::chown(m_home.c_str(), uid, uid) != 0) {
        *reason = "cannot hand the home folder to the throw-away user";
        return EServerStart::Failed;
    }
    std::string id = std::to_string(uid);
    // Copies of the machine's account files with one user added, as in
    // "rvsftp61005:x:61005:61005::/tmp/w/home:/bin/sh", where x sends the password check to the
    // shadow file. The wrapper mounts them over those in /etc inside its own mount namespace, so
    // the machine's files stay as they are.
    bool written =
        WriteText(ssh / "passwd", passwd + m_strUser + ":x:" + id + ":" + id + "::" + m_home.string() + ":/bin/sh\n") &&
        WriteText(ssh / "shadow", ReadText("/etc/shadow") + m_strUser + ":" + Trimmed(hash) + ":19000:0:99999:7:::\n") &&
        WriteText(ssh / "group", ReadText("/etc/group") + m_strUser + ":x:" + id + ":\n") &&
        WriteText(ssh / "wrapper.py", kSshWrapperScript);
    if (!written) {
        *reason = "cannot write the server's files";
        return EServerStart::Failed;
    }
    return Listen(work, reason);
}

// Needs what Start left in the folder: the host key, the account copies and the wrapper, as well
// as the user's name in the member.
EServerStart CLoopbackSshServer::Listen(const fs::path& work, std::string* reason)
{
    fs::path ssh = work / "sshd";
    // The copied account files also hold the machine's own users, and AllowUsers keeps those out.
    // With UsePAM off, sshd checks the password against the shadow file itself. The option -P
    // gives the built-in SFTP server a list of requests to refuse, and is left out when there are
    // none.
    std::string config = "HostKey " + (ssh / "host_key").string() + "\n"
                         "UsePAM no\n"
                         "PasswordAuthentication yes\n"
                         "KbdInteractiveAuthentication no\n"
                         "PubkeyAuthentication no\n"
                         "AuthorizedKeysFile none\n"
                         "PermitRootLogin no\n"
                         "AllowUsers " + m_strUser + "\n"
                         "StrictModes no\n"
                         "UseDNS no\n"
                         "PrintMotd no\n"
                         "Subsystem sftp internal-sftp" +
                         (m_strDeniedRequests.empty() ? std::string() : " -P " + m_strDeniedRequests) + "\n";
    if (!WriteText(ssh / "sshd_config", config)) {
        *reason = "cannot write sshd_config";
        return EServerStart::Failed;
    }
    // A new object for each call, because the collected output of an earlier server begins with
    // that server's port, and WaitForPrintedPort would read the old number.
    m_pProcess = std::make_unique<CServerProcess>();
    // The wrapper takes the folder of the account files first and the sshd command after it, to
    // which it adds -i for each connection. The option -e sends sshd's log to standard error,
    // which is not the connection and so ends up in the collected output.
    std::vector<std::string> argv = {FindPython(false), (ssh / "wrapper.py").string(), ssh.string(), kSshd, "-e",
                                     "-f", (ssh / "sshd_config").string()};
    if (!m_pProcess->Start(argv, reason))
        return EServerStart::Failed;
    m_nPort = WaitForPrintedPort(*m_pProcess, 30s);
    if (m_nPort == 0) {
        *reason = "sshd did not start: " + m_pProcess->GetOutput();
        return EServerStart::Failed;
    }
    return IsOwnServer(reason) ? EServerStart::Started : EServerStart::Failed;
}

bool CLoopbackSshServer::IsOwnServer(std::string* reason) const
{
    std::string scanned;
    // A failed scan leaves the text empty, which then differs from the expected line, so the
    // result of the call need not be looked at.
    RunProgram({"ssh-keyscan", "-T", "30", "-t", m_strHostKeyType, "-p", std::to_string(m_nPort), "127.0.0.1"}, &scanned);
    // ssh-keyscan prints a line in the known_hosts form, so address, port, key type and key are
    // compared in one go.
    if (Trimmed(scanned) == GetKnownHostsLine())
        return true;
    *reason = "port " + std::to_string(m_nPort) + " shows the host key \"" + Trimmed(scanned) +
              "\", not the one of the sshd started: " + GetOutput();
    return false;
}

// Port 0 stands for the server's own. Another port gives the line for a client that reaches this
// server by way of a relay, since clients look a key up under the port they connect to.
std::string CLoopbackSshServer::GetKnownHostsLine(unsigned port) const
{
    return "[127.0.0.1]:" + std::to_string(port != 0 ? port : m_nPort) + " " + m_strHostKey;
}

// Returns the public key as type and base64 text, or an empty string when it could not be made.
// The private key, without a passphrase, stays in the folder under the given name, with the public
// one beside it as .pub.
std::string CLoopbackSshServer::MakeThrowAwayKey(const fs::path& folder, const std::string& name,
                                                 const std::string& type)
{
    fs::path key = folder / name;
    if (!RunProgram({"ssh-keygen", "-q", "-t", type, "-N", "", "-C", "", "-f", key.string()}))
        return {};
    std::string text = ReadText(key.string() + ".pub");
    // The type is read from the file because its name there differs from the one given to
    // ssh-keygen: ed25519 becomes ssh-ed25519.
    std::string keyType = text.substr(0, text.find(' '));
    size_t start = text.find(' ');
    if (start == std::string::npos)
        return {};
    std::string base64 = text.substr(start + 1);
    // Drops a comment after the key, and the line feed when there is no comment: "ssh-ed25519
    // AAAAC3 me\n" ends up as "ssh-ed25519 AAAAC3".
    base64 = Trimmed(base64.substr(0, base64.find(' ')));
    return keyType + " " + base64;
}

// Lets ssh-keygen work out the fingerprint, which gives tests a value from outside the program.
// Empty when ssh-keygen fails or prints no SHA256 fingerprint.
std::string SshKeygenSha256(const std::string& knownHostsLine)
{
    const CScratchFolder folder("keygen");
    const std::string file = folder.PathOf("known_hosts");
    std::string out;
    bool ran = WriteText(file, knownHostsLine + "\n") && RunProgram({"ssh-keygen", "-l", "-f", file}, &out);
    size_t start = out.find("SHA256:");
    if (!ran || start == std::string::npos)
        return {};
    // From "256 SHA256:abc host (ED25519)" this takes the 10 characters from position 4 up to the
    // space at 14, which is "SHA256:abc".
    return out.substr(start, out.find(' ', start) - start);
}

// Binds to port 0, for which the system picks a free port, and closes the socket again. The number
// is not reserved after that, so another program may take it. Returns 0 on failure.
unsigned FreeLoopbackPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    unsigned port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

// Listens but does not accept. The kernel completes the connections by itself, so a client gets
// through and then waits for a greeting that does not come.
CSilentListener::CSilentListener()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(m_fd, 8) == 0 && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        m_nPort = ntohs(address.sin_port);
}

CSilentListener::~CSilentListener()
{
    HangUp();
}

void CSilentListener::HangUp()
{
    // The exchange hands the descriptor to one caller alone, so HangUp and the destructor cannot
    // both close it. Closing also resets the connections still waiting in the queue.
    const int fd = m_fd.exchange(-1);
    if (fd >= 0)
        ::close(fd);
}

// A waiting connection makes a listening socket readable, and as none is taken out of the queue,
// the answer needs no record of its own. The zero timeout makes it a look without a wait. After
// HangUp the answer is false.
bool CSilentListener::WasConnected() const
{
    const int fd = m_fd;
    pollfd entry{fd, POLLIN, 0};
    return fd >= 0 && ::poll(&entry, 1, 0) == 1;
}

namespace {

// On success the caller owns the returned socket and port holds the number the system picked; on
// failure the result is -1 and port is left alone.
int ListenOnLoopback(unsigned& port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool WriteAll(int fd, const char* data, size_t length)
{
    while (length > 0) {
        // A send may take just a part, so the loop goes on with the rest. MSG_NOSIGNAL turns a
        // write to a closed connection into an error; the signal sent otherwise would end the
        // whole test process.
        ssize_t n = ::send(fd, data, length, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        length -= size_t(n);
    }
    return true;
}

} // namespace

CCuttableProxy::CCuttableProxy(unsigned targetPort) : m_nTarget(targetPort)
{
    m_listen = ListenOnLoopback(m_nPort);
    if (m_listen < 0 || ::pipe2(m_wake, O_CLOEXEC) != 0)
        return;
    // Started last, when the socket and the pipe that the loop polls exist. If either could not be
    // made there is no thread, and Cut then returns at once.
    m_thread = std::thread([this] { Run(); });
}

CCuttableProxy::~CCuttableProxy()
{
    // The thread polls the pipe, so it must have ended before the pipe's ends are closed.
    Cut();
    for (int fd : m_wake)
        if (fd >= 0)
            ::close(fd);
}

// When this returns, the thread has ended and has closed the relayed connections and the listening
// socket, so a client can no longer get through. A second call finds no thread to join and does
// nothing.
void CCuttableProxy::Cut()
{
    if (!m_thread.joinable())
        return;
    // Set before the wake-up, because Run looks at the flag when a byte has come through the pipe;
    // the other way round it could read the old value and go back to waiting.
    m_bCut = true;
    Wake();
    m_thread.join();
}

void CCuttableProxy::Freeze()
{
    // The connections stay open but are no longer polled, so what either side sends stays in the
    // kernel's buffers. The client sees a silent peer and not a closed connection.
    m_bFrozen = true;
    Wake();
}

void CCuttableProxy::Wake()
{
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(m_wake[1], &byte, 1);
}

void CCuttableProxy::Run()
{
    // Holds each connection twice, client to server and server to client, so one lookup finds the
    // other end whichever side has sent.
    std::map<int, int> partner;
    while (true) {
        // Built anew on each pass: place 0 is the wake-up pipe, place 1 the listening socket, and
        // the relayed sockets follow from place 2. Leaving them out while frozen also keeps their
        // waiting data from waking the loop again and again.
        std::vector<pollfd> fds = {{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        for (const auto& entry : partner)
            if (!m_bFrozen)
                fds.push_back({entry.first, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;
        // Handled before the data, so a cut drops bytes that arrived at the same moment. After a
        // freeze the pass starts over, because the list was built before the flag was set.
        if (fds[0].revents != 0) {
            char byte;
            [[maybe_unused]] ssize_t n = ::read(m_wake[0], &byte, 1);
            if (m_bCut)
                break;
            continue;
        }
        if (fds[1].revents & POLLIN) {
            int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            // When the target does not answer, the client is closed at once and not left waiting.
            int server = client >= 0 ? ConnectToLoopback(m_nTarget) : -1;
            if (server >= 0) {
                partner[client] = server;
                partner[server] = client;
            } else if (client >= 0) {
                ::close(client);
            }
        }
        for (size_t i = 2; i < fds.size(); ++i) {
            // Closing one side earlier in this pass has closed its partner too, which may still
            // stand later in the list. New connections are accepted before this loop closes
            // anything, so a number in the list cannot yet belong to a newer socket.
            if (fds[i].revents == 0 || !partner.count(fds[i].fd))
                continue;
            char buffer[65536];
            ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
            int other = partner[fds[i].fd];
            // A closed or broken connection, or a failed write, falls through and ends both sides.
            // One side ending its sending therefore closes the whole connection.
            if (n > 0 && WriteAll(other, buffer, size_t(n)))
                continue;
            partner.erase(fds[i].fd);
            partner.erase(other);
            ::close(fds[i].fd);
            ::close(other);
        }
    }
    // Each socket is a key exactly once, so this closes both ends of each connection without
    // closing one twice.
    for (const auto& entry : partner) {
        ::shutdown(entry.first, SHUT_RDWR);
        ::close(entry.first);
    }
    ::close(m_listen);
    // Marks the socket as closed, since its number may soon belong to another file.
    m_listen = -1;
}

// One relayed connection: the server's chunks wait here until they are due.
struct CSlowRelay::SPair {
    int client = -1;
    int server = -1;
    bool clientSpoke = false;  // since the server's last chunk
    // The server may end while its last chunks still wait for their time, so the pair outlives the
    // server until the queue is empty.
    bool serverClosed = false;
    // The delay is the same for each chunk, so the due times rise from front to back and the front
    // one is the next to go.
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::string>> toClient;
};

CSlowRelay::CSlowRelay(unsigned targetPort, std::chrono::milliseconds delay) : m_delay(delay), m_nTarget(targetPort)
{
    m_listen = ListenOnLoopback(m_nPort);
    if (m_listen < 0 || ::pipe2(m_wake, O_CLOEXEC) != 0)
        return;
    m_thread = std::thread([this] { Run(); });
}

CSlowRelay::~CSlowRelay()
{
    if (m_thread.joinable()) {
        // Set before the byte is written, because the loop tests the flag after poll has returned
        // and may otherwise sleep again without an end.
        m_bStop = true;
        char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(m_wake[1], &byte, 1);
        m_thread.join();
    }
    // Run leaves the listening socket open, so it is closed here together with the pipe, after the
    // thread has ended.
    for (int fd : {m_wake[0], m_wake[1], m_listen})
        if (fd >= 0)
            ::close(fd);
}

void CSlowRelay::Run()
{
    std::vector<SPair> pairs;
    while (!m_bStop) {
        const auto now = std::chrono::steady_clock::now();
        // Without a waiting chunk, poll sleeps until something arrives.
        int timeout = -1;
        std::vector<pollfd> fds = {{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        for (const SPair& pair : pairs) {
            fds.push_back({pair.client, POLLIN, 0});
            // Poll skips a negative descriptor but keeps its place, so pair i stays at 2 + 2i for
            // the client and 3 + 2i for the server. A closed server polled further would be
            // reported as ready on each pass and keep the loop spinning.
            fds.push_back({pair.serverClosed ? -1 : pair.server, POLLIN, 0});
            if (!pair.toClient.empty()) {
                // Rounded up: a chunk due in 0.4 ms gives a wait of 1 ms, where 0 would make the
                // loop spin until it is due.
                const auto wait = std::chrono::ceil<std::chrono::milliseconds>(pair.toClient.front().first - now);
                // A chunk already due would give a negative number, which poll takes as a wait
                // without end.
                const int ms = int(std::max<int64_t>(wait.count(), 0));
                // The shortest wait of all pairs wins: with chunks due in 20 and 5 ms, poll sleeps
                // for 5.
                timeout = timeout < 0 ? ms : std::min(timeout, ms);
            }
        }
        if (::poll(fds.data(), fds.size(), timeout) < 0)
            continue;
        // Taken before a new connection is added, because that pair has no places in the list
        // polled in this pass.
        const size_t polled = pairs.size();
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client >= 0 ? ConnectToLoopback(m_nTarget) : -1;
            if (server >= 0) {
                SPair& pair = pairs.emplace_back();
                pair.client = client;
                pair.server = server;
            } else if (client >= 0) {
                ::close(client);
            }
        }
        char buffer[65536];
        for (size_t i = 0; i < polled; ++i) {
            SPair& pair = pairs[i];
            bool closed = false;
            if (fds[2 + 2 * i].revents != 0) {
                const ssize_t n = ::recv(pair.client, buffer, sizeof buffer, 0);
                // The client's bytes go on at once; the delay applies to the server's answers
                // alone. The test of n comes first, so a negative count is not turned into a huge
                // length.
                closed = n <= 0 || !WriteAll(pair.server, buffer, size_t(n));
                pair.clientSpoke = pair.clientSpoke || n > 0;
            }
            if (!closed && fds[3 + 2 * i].revents != 0) {
                const ssize_t n = ::recv(pair.server, buffer, sizeof buffer, 0);
                pair.serverClosed = n <= 0;
                if (n > 0) {
                    // Counts a server chunk as a round trip when the client has sent something
                    // since the chunk before it. A command answered in two chunks counts once, and
                    // a greeting sent before the client speaks does not count.
                    m_nRoundTrips += pair.clientSpoke ? 1 : 0;
                    pair.clientSpoke = false;
                    pair.toClient.emplace_back(std::chrono::steady_clock::now() + m_delay,
                                               std::string(buffer, size_t(n)));
                }
            }
            // Read again after the receive, so that with a delay of 0 the chunk just queued goes
            // out in this same pass.
            const auto due = std::chrono::steady_clock::now();
            while (!closed && !pair.toClient.empty() && pair.toClient.front().first <= due) {
                closed = !WriteAll(pair.client, pair.toClient.front().second.data(),
                                   pair.toClient.front().second.size());
                pair.toClient.pop_front();
            }
            // A lost client ends the pair at once and drops what still waits for it; a closed
            // server ends it when the last chunk has been sent.
            if (closed || (pair.serverClosed && pair.toClient.empty())) {
                ::close(pair.client);
                ::close(pair.server);
                // Marks the pair for removal after the loop. Removing it here would shift the
                // pairs behind it away from their places in the polled list.
                pair.client = -1;
            }
        }
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [](const SPair& p) { return p.client < 0; }),
                    pairs.end());
    }
    // Pairs still open when the relay stops are closed without sending the chunks that wait in
    // them.
    for (const SPair& pair : pairs) {
        ::close(pair.client);
        ::close(pair.server);
    }
}
