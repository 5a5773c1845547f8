/*
 * Finishes a built client executable in place: it embeds a permissions manifest, stamps version
 * texts and an icon, compresses the file with UPX and signs it. The steps do not call one another;
 * each takes the executable's path, logs its own trouble and returns 0 or an error code. A
 * manifest failure is only a warning, a stamping failure is a warning or an error as the
 * constructor's flag says, and compression and signing failures are errors. Signing has to come
 * last, because a later change to the bytes would invalidate the signature. The steps share the
 * log, that flag and the signing password, which is fetched only when the signing tool is about to
 * run.
 */
#include "builder/client_executable_steps.h"

#include "project/upx_locator.h"

#include "builder/build_log.h"
#include "builder/build_runner_callback.h"
#include "builder/manifest_writer.h"
#include "builder/process_runner.h"
#include "builder/resource_replacer.h"
#include "foundation/command_line.h"
#include "foundation/file_exists.h"
#include "foundation/native_path.h"
#include "foundation/process_launcher.h"
#include "project/code_signing_data.h"
#include "project/rv_resource_stamp_data.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// The pattern must hold exactly two %lld: the parameters widen the callers' 32-bit codes to match.
// Text beyond 159 characters is cut.
std::string Format(const char* pattern, long long a, long long b)
{
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// A file the program ships in its data folder. The folder's own name is matched without regard
// to case as well, as the build names it "data" while the installation holds "Data".
std::filesystem::path FindDataFile(const std::string& dataFolder, const std::string& name)
{
    std::string folder = dataFolder;
    // A path ending in a separator has an empty filename(), which would lose the folder's name
    // below. "/opt/app/data/" thus splits into "/opt/app" and "data", and both "data" and the file
    // name are then matched without regard to case. A lone "/" is kept.
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    std::filesystem::path native = ToNativePath(folder);
    return ResolvePathNoCase(native.parent_path(), native.filename().string() + "/" + name);
}

// A password handed to the signing tool through a file only its owner can read, in a folder of
// its own, removed when the run is over: never on a command line that other users can list.
class CPasswordFile {
public:
    // Each failure simply returns with m_path empty, and BuildSigningArguments then leaves the
    // password option out.
    explicit CPasswordFile(const std::string& password)
    {
        if (password.empty())
            return;
        std::error_code ec;
        std::string folder = (std::filesystem::temp_directory_path(ec) / "rv_sign_XXXXXX").string();
        // mkdtemp writes the unique name over the X characters in place, hence the writable
        // buffer, and creates the folder for its owner alone.
        if (ec || !::mkdtemp(folder.data()))
            return;
        // Recorded before the file is made, so the destructor removes the folder even when a later
        // step fails.
        m_folder = folder;
        std::string path = folder + "/pass";
        // O_EXCL insists on a new file, and O_CLOEXEC keeps the descriptor out of the programs
        // started later.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        bool written = ::write(fd, password.data(), password.size()) ==
                       static_cast<ssize_t>(password.size());
        // close comes first in the test so that the descriptor is released after a short write
        // too. The path is published only when the whole password is on disk, as a partial one
        // would be a wrong one.
        if (::close(fd) == 0 && written)
            m_path = path;
    }
    // The error code overload keeps a failed removal from throwing out of the destructor.
    ~CPasswordFile()
    {
        std::error_code ec;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ec);
    }
    // A copy would remove the folder on its own destruction while the other object still relied on
    // it.
    CPasswordFile(const CPasswordFile&) = delete;
    CPasswordFile& operator=(const CPasswordFile&) = delete;

    // Empty without a password, or when the file could not be written.
    const std::string& GetPath() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
};

} // namespace

CClientExecutableSteps::CClientExecutableSteps(IBuildLog& log, bool suppressStampErrors)
    : m_log(log), m_bSuppressStampErrors(suppressStampErrors)
{
}

// ---- manifest ----

int32_t CClientExecutableSteps::WriteManifest(int32_t privilegeLevel, const std::string& executable,
                                              const std::string& dataFolder)
{
    CManifestWriter writer;
    bool known = privilegeLevel >= 0 && privilegeLevel < 3;
    // The range test comes first in the condition, so kManifestFiles is indexed only with 0, 1 or
    // 2. An unknown level gets the same warning as a failed insertion, and the build goes on.
    if (!known ||
        !writer.InsertManifest(executable,
                               FindDataFile(dataFolder, kManifestFiles[privilegeLevel]).string()))
        m_log.AddWarning(kWarningManifestFailed,
                         "Warning: Failed to write permissions manifest to update.");
    return 0;
}

// ---- version resource and icon ----

int32_t CClientExecutableSteps::StampResources(const std::string& executable,
                                               const CRVResourceStampData& record)
{
    std::filesystem::path exePath = ToNativePath(executable);
    VersionStampBlock block{};
    // The block starts from what the executable already carries, so fields that FillVersionBlock
    // does not set keep their present values when the block is written back.
    ReadVersionInfo(exePath, block);
    FillVersionBlock(record, block);
    std::string error;
    if (int code = ReplaceVersionResources(exePath, block, error); code != 0) {
        // With stamp errors suppressed this gives 0 and the icon is still tried; otherwise the
        // icon is left alone.
        if (int32_t result = ReportStampFailure(code, error); result != 0)
            return result;
    }
    if (!record.GetUseCustomIcon())
        return 0;
    if (int code = ReplaceIconResource(exePath, ToNativePath(record.GetIconFile()),
                                       kIconResourceId, error);
        code != 0)
        return ReportStampFailure(code, error);
    return 0;
}

// Without the stamping option only the private build text changes, and the early return leaves the
// other texts and the product version as they were read.
void CClientExecutableSteps::FillVersionBlock(const CRVResourceStampData& record,
                                              VersionStampBlock& block)
{
    if (!record.GetStampExecutable()) {
        SetStampText(block.privateBuild, "PrivateBuild", record.GetPrivateBuild());
        return;
    }
    SetStampText(block.comments, "Comments", "Created with Ravolin");
    SetStampText(block.companyName, "CompanyName", record.GetCompanyName());
    SetStampText(block.fileDescription, "FileDescription", record.GetFileDescription());
    SetStampText(block.internalName, "InternalName", record.GetInternalName());
    SetStampText(block.legalCopyright, "LegalCopyright", record.GetCopyright());
    SetStampText(block.legalTrademarks, "LegalTrademarks", record.GetTrademarks());
    SetStampText(block.productName, "ProductName", record.GetProductName());
    SetStampText(block.privateBuild, "PrivateBuild", record.GetPrivateBuild());
    SetStampText(block.specialBuild, "SpecialBuild", record.GetSpecialBuild());

    // Split at "." with empty parts kept; the first four parts count, missing ones are 0.
    uint32_t parts[4] = {0, 0, 0, 0};
    const std::string& version = record.GetProductVersion();
    std::size_t start = 0;
    // "5.2..7" gives 5, 2, 0 and 7. The test allows start to equal the size, so the empty part
    // after a final "." is read as 0; one past the size means the last part is done, and substr
    // would throw there.
    for (int i = 0; i < 4 && start <= version.size(); ++i) {
        std::size_t dot = version.find('.', start);
        std::size_t end = dot == std::string::npos ? version.size() : dot;
        parts[i] = ReadVersionPart(version.substr(start, end - start));
        start = end + 1;
    }
    // Two 16-bit parts share each word, the earlier one in the upper half: 5.2 becomes 0x00050002.
    // ReadVersionPart masks its result, so a large second part cannot spill into the first.
    block.productVersionMS = parts[0] << 16 | parts[1];
    block.productVersionLS = parts[2] << 16 | parts[3];
}

void CClientExecutableSteps::SetStampText(char (&field)[VersionStampBlock::kTextSize],
                                          const char* name, const std::string& text)
{
    if (!SetVersionStampText(field, text))
        m_log.AddWarning(kWarningStampValueCut,
                         std::string("Version text ") + name + " is longer than 254 characters; "
                         "only its first 254 characters are stamped.");
}

// Text after the digits is ignored, and a part without leading digits counts as 0 with no warning.
// An oversized part keeps its low 16 bits: 70000 is stamped as 4464 and -1 as 65535, each with a
// warning.
uint32_t CClientExecutableSteps::ReadVersionPart(const std::string& part)
{
    // Read as a decimal integer from its start, as atoi would, without overflowing.
    long long value = std::strtoll(part.c_str(), nullptr, 10);
    uint32_t stamped = static_cast<uint32_t>(value) & 0xFFFF;
    if (value < 0 || value > 0xFFFF)
        m_log.AddWarning(kWarningStampValueCut,
                         "Product version part " + part +
                             " does not fit 16 bits; it is stamped as " +
                             std::to_string(stamped) + ".");
    return stamped;
}

// Decides for both stamping calls whether a failure counts: a result of 0 tells StampResources to
// carry on.
int32_t CClientExecutableSteps::ReportStampFailure(int code, const std::string& error)
{
    if (m_bSuppressStampErrors) {
        m_log.AddWarning(kWarningStampFailed,
                         "Failed to resource stamp runtime engine. (" + std::to_string(code) +
                             ") " + error);
        return 0;
    }
    m_log.AddError(kStampFailed, "Failed to resource stamp runtime engine (" +
                                     std::to_string(code) + ") " + error);
    return kStampFailed;
}

// ---- compression ----

std::string CClientExecutableSteps::FindUpx(const std::string& dataFolder)
{
    const std::string found = CUpxLocator::Find(dataFolder);
    // The fallback path is returned whether or not a file is there; CompressWithUpx does the check
    // and reports a missing one.
    return found.empty() ? FindDataFile(dataFolder, kUpxFile).string() : found;
}

int32_t CClientExecutableSteps::CompressWithUpx(const std::string& executable,
                                                const std::string& upxPath)
{
    if (!StoredFileExists(upxPath)) {
        m_log.AddError(kUpxNotFound, "Error UPX executable not found");
        return kUpxNotFound;
    }
    CProcessLauncher launcher;
    // The launch waits for UPX to end, which can take long on a large file; pumping keeps the
    // log's messages moving meanwhile.
    launcher.SetMessagePump([this] { m_log.PumpMessages(); });
    // Quoted so that the launcher's splitting gives the path back as one argument, whatever it holds.
    std::string arguments =
        "--best " + CProcessRunner::JoinArguments({ToNativePath(executable).string()});
    uint32_t exitCode = 0;
    uint32_t result = launcher.Launch(upxPath, arguments, "", true, 0, &exitCode);
    // The launch and the tool can fail separately, so the message shows both: "0 (1)" means that
    // UPX ran and ended with exit code 1.
    if (result != 0 || exitCode != 0) {
        m_log.AddError(kUpxFailed, Format("Error UPX compression failed - %lld (%lld)", result,
                                          exitCode));
        return kUpxFailed;
    }
    return 0;
}

// ---- code signing ----

std::vector<std::string> CClientExecutableSteps::BuildSigningArguments(
    const CCodeSigningData& record, const std::string& input, const std::string& output,
    const std::string& passwordFile)
{
    // Tool 0 takes one PKCS#12 file, tool 1 a certificate and a separate key file; another number
    // yields an empty list.
    int32_t tool = record.GetCodeSigningTool();
    if (tool != 0 && tool != 1)
        return {};
    std::vector<std::string> args{"sign"};
    // Drops the option together with an empty value; an option left alone would swallow the next
    // argument as its value.
    auto add = [&args](const char* option, const std::string& value) {
        if (!value.empty())
            args.insert(args.end(), {option, value});
    };
    auto native = [](const std::string& stored) {
        return stored.empty() ? stored : ToNativePath(stored).string();
    };
    if (tool == 0) {
        add("-pkcs12", native(record.GetSPCFilename()));
    } else {
        add("-spc", native(record.GetSPCFilename()));
        add("-key", native(record.GetPVKFilename()));
    }
    add("-readpass", passwordFile);
    add("-n", record.GetDescription());
    add("-i", record.GetDescriptionURL());
    add("-t", record.GetTimeStampURL());
    // The user's extra arguments are split into separate ones and placed before the input and
    // output, which stay at the end.
    for (std::string& extra : SplitCommandLine(record.GetArguments()))
        args.push_back(std::move(extra));
    args.insert(args.end(), {"-in", input, "-out", output});
    return args;
}

int32_t CClientExecutableSteps::CodeSignClient(const std::string& executable,
                                               const CCodeSigningData& record)
{
    if (!record.GetCodeSignSetups())
        return 0;
    if (int32_t result = CheckSigningFiles(executable, record); result != 0)
        return result;
    return RunSigningTool(executable, record);
}

// Stops at the first problem, before a password file is written or the tool is started.
int32_t CClientExecutableSteps::CheckSigningFiles(const std::string& executable,
                                                  const CCodeSigningData& record)
{
    auto fail = [this](int32_t code, const std::string& text) {
        m_log.AddError(code, text + "\r\n");
        return code;
    };
    const std::string& tool = record.GetCodeSignLocation();
    if (!StoredFileExists(tool))
        return fail(kSignToolMissing, "Code sign tool executable does not exist: " + tool);
    // The extra arguments may name the certificate or key themselves, so an empty field is an
    // error only when there are none. A path that is filled in must exist either way.
    bool noExtra = record.GetArguments().empty();
    const std::string& certificate = record.GetSPCFilename();
    if (!certificate.empty() && !StoredFileExists(certificate))
        return fail(kSignCertificateMissing,
                    "Code signing certificate file does not exist: " + certificate);
    if (certificate.empty() && noExtra)
        return fail(kSignCertificateMissing, "Code signing certificate not defined.");
    const std::string& key = record.GetPVKFilename();
    // The key is checked for tool 1 only, since tool 0 is never given one.
    if (record.GetCodeSigningTool() == 1 && !key.empty() && !StoredFileExists(key))
        return fail(kSignKeyMissing, "Code sign private key file does not exist: " + key);
    if (record.GetCodeSigningTool() == 1 && key.empty() && noExtra)
        return fail(kSignKeyMissing, "Code sign private key not defined.");
    if (!StoredFileExists(executable))
        return fail(kSignOutputMissing, "Code sign output file does not exist: " + executable);
    return 0;
}

int32_t CClientExecutableSteps::RunSigningTool(const std::string& executable,
                                               const CCodeSigningData& record)
{
    std::filesystem::path exePath = ToNativePath(executable);
    // The tool writes to a file beside the executable, so the final rename stays within one folder
    // and the original remains intact until signing has succeeded.
    std::filesystem::path signedPath = exePath;
    signedPath += ".signing";
    std::error_code ec;
    // A leftover from an earlier run must go first: if the tool wrote nothing, the rename below
    // would put that old file in place of the executable.
    std::filesystem::remove(signedPath, ec);

    // Has to outlive the run, because the tool reads the file by its path and the destructor
    // deletes it.
    CPasswordFile password(GetSigningPassword().Get());
    CBuildRunnerCallback callback(m_log);
    CProcessRunner runner;
    uint32_t exitCode = 0;
    uint32_t result = runner.Run(
        callback, record.GetCodeSignLocation(),
        BuildSigningArguments(record, exePath.string(), signedPath.string(), password.GetPath()),
        "", &exitCode, nullptr);
    // Only a signed file that is there replaces the executable; a tool that wrote nothing fails.
    if (result == 0 && exitCode == 0) {
        std::filesystem::rename(signedPath, exePath, ec);
        // Carries a failed rename into the common error path below. On Linux a missing output file
        // appears there as "2 (0)".
        if (ec)
            result = static_cast<uint32_t>(ec.value());
    }
    if (result == 0 && exitCode == 0)
        return 0;
    std::filesystem::remove(signedPath, ec);
    m_log.AddError(kSignFailed,
                   Format("Execute program error executing code signing tool - %lld (%lld)\r\n",
                          result, exitCode));
    return kSignFailed;
}

// A password set on this object wins over the environment variable. With neither the result is
// empty and no password file is made; the null test is needed because a string_view cannot be
// built from a null pointer.
CSecretText CClientExecutableSteps::GetSigningPassword() const
{
    CSecretText password;
    const char* variable = std::getenv(kPasswordVariable);
    password.Assign(!m_SigningPassword.IsEmpty() ? std::string_view(m_SigningPassword.Get())
                                                 : std::string_view(variable ? variable : ""));
    return password;
}
