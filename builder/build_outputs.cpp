#include "builder/build_outputs.h"

#include "foundation/native_path.h"
#include "foundation/path_text.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The fault-injection seam of the tests that kill a build at each rename.
void KillAtRenameForTests()
{
    static int renames = 0;
    const char* killAt = std::getenv("RV_TEST_KILL_AT_RENAME");
    if (killAt && std::atoi(killAt) == ++renames)
        std::raise(SIGKILL);
}

} // namespace

bool CBuildOutputs::Begin(const std::string& outputFolder, std::string* error)
{
    const std::filesystem::path folder = ToNativePath(outputFolder);
    CPrivateFolder::RemoveAbandoned(folder, kStagingPrefix);
    return m_folder.Create(folder, kStagingPrefix, error);
}

std::string CBuildOutputs::Staged(const std::string& target) const
{
    return ToStoredPath(m_folder.GetPath() / FileNameOf(target));
}

bool CBuildOutputs::Commit(const std::vector<std::string>& targets, std::string* error)
{
    for (const std::string& target : targets) {
        const std::filesystem::path to = ToNativePath(target);
        KillAtRenameForTests();
        if (std::rename(ToNativePath(Staged(target)).c_str(), to.c_str()) != 0) {
            if (error)
                *error = to.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}
