// Drives arbitrary bytes as a project file through a whole headless build, as "/BUILD" runs it,
// into a private temporary folder: the output folder and local publishing folders are moved
// below it, programs the project would start become /bin/true, and the network is off (a
// network namespace of its own where the system allows one; otherwise remote locations point at
// a closed loopback port and signing asks no time-stamp server). Every failed build names its
// error.
#include "builder/build_log_notifier.h"
#include "builder/build_mode_host.h"
#include "builder/unattended_builder.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "tests/project/build_running_scope.h"
#include "project/upload_location.h"
#include "screens/screen_model_kinds.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <sched.h>

namespace fs = std::filesystem;

namespace {

bool g_bNetworkOff = false;

CDesignDoc& Document()
{
    static CDesignDoc* doc = [] {
        CFuzzScratch& scratch = CFuzzScratch::Get();
        scratch.InstallAppContext();
        g_bNetworkOff = ::unshare(CLONE_NEWNET) == 0;
        RegisterScreenModelKinds();
        static CBuildModeHost host;
        return new CTestDesignDoc; // lives as long as the process, like the program's document
    }();
    return *doc;
}

std::string ReplacedProgram(const std::string& program)
{
    return program.empty() ? program : "/bin/true";
}

void Confine(CRVBuildData& build, const fs::path& root)
{
    build.m_strCliFolder = (root / "out").string();
    build.m_strPreBuildProg = ReplacedProgram(build.m_strPreBuildProg);
    build.m_strPostBuildProg = ReplacedProgram(build.m_strPostBuildProg);
    CCodeSigningData& signing = build.m_CodeSigningData;
    signing.SetCodeSignLocation(ReplacedProgram(signing.GetCodeSignLocation()));
    if (!g_bNetworkOff)
        signing.SetTimeStampURL("");
    int index = 0;
    for (const auto& location : build.m_aUploadLocations) {
        const bool remote = location->m_nUploadMethod == CUploadLocation::MethodFTP ||
                            location->m_nUploadMethod == CUploadLocation::MethodSFTP;
        if (!remote) {
            location->m_strLocation = (root / "publish" / std::to_string(index++)).string();
        } else if (!g_bNetworkOff) {
            location->m_strLocation = "127.0.0.1/updates";
            location->m_nPort = 9;
            location->m_nTimeout = 1;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDesignDoc& doc = Document();
    CFuzzScratch& scratch = CFuzzScratch::Get();
    const fs::path root = scratch.Root() / "build";
    fs::remove_all(root);
    const std::string path = scratch.Write(
        "build/project/Fuzz Product.rv2", std::string_view(reinterpret_cast<const char*>(data), size)).string();
    if (!doc.OnOpenDocument(path))
        return 0;
    CRVBuildData& build = doc.ProjectData().m_BuildData;
    Confine(build, root);

    CUnattendedBuilder builder;
    builder.SetBuildDocument(&doc);
    CBuildLogNotifier notifier(builder);
    builder.SetProjectBuildData(&build);
    int32_t result = 0;
    {
        const CBuildRunningScope running(doc);
        result = builder.Build(doc, &build);
    }
    if (result != 0 && builder.GetErrorCount() == 0)
        std::abort();  // a failure must be reported, never pass as a quiet build
    return 0;
}
