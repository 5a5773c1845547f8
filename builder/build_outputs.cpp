/*
 * Stages a build's outputs in a private folder and moves them over their targets at the end. The
 * order is Begin, writing to the Staged paths, Commit, then End.
 */
#include "builder/build_outputs.h"

#include "foundation/native_path.h"
#include "foundation/path_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

std::function<void()> g_beforeRename;

} // namespace

void CBuildOutputs::SetBeforeRenameHook(std::function<void()> hook)
{
    g_beforeRename = std::move(hook);
}

bool CBuildOutputs::Begin(const std::string& outputFolder, std::string* error)
{
    const std::filesystem::path folder = ToNativePath(outputFolder);
    CPrivateFolder::RemoveAbandoned(folder, kStagingPrefix);
    return m_folder.Create(folder, kStagingPrefix, error);
}

std::string CBuildOutputs::Staged(const std::string& target) const
{
    // The target's folder is dropped, so the targets of one build need distinct file names.
    return ToStoredPath(m_folder.GetPath() / FileNameOf(target));
}

bool CBuildOutputs::Commit(const std::vector<std::string>& targets, std::string* error)
{
    for (const std::string& target : targets) {
        const std::filesystem::path to = ToNativePath(target);
        if (g_beforeRename)
            g_beforeRename();
        // The private folder lies inside the output folder, so the rename needs no copying. A
        // staged file that was not written fails here too.
        if (std::rename(ToNativePath(Staged(target)).c_str(), to.c_str()) != 0) {
            if (error)
                *error = to.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}
