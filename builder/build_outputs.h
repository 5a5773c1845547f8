#pragma once
// Where a build writes its outputs until they are complete: a private folder inside the output
// folder, holding each output under its final file name. Only a finished output is renamed over
// its target, so at every instant each target is the complete old file or the complete new one,
// and a build that stops early leaves the previous outputs as they were. The private folder goes
// when the build ends; one left by a killed build goes with the next build of that folder.
#include "foundation/private_folder.h"

#include <functional>
#include <string>
#include <vector>

class CBuildOutputs {
public:
    static constexpr const char* kStagingPrefix = ".rvbuild-";

    // Removes the leftovers of killed builds in outputFolder (a stored path) and makes the private
    // folder there. False with *error when it cannot be made.
    bool Begin(const std::string& outputFolder, std::string* error);
    bool IsBegun() const { return m_folder.IsCreated(); }
    // Where the output of target (a stored path in the output folder) is written: the private
    // folder plus the target's file name, in stored form.
    std::string Staged(const std::string& target) const;
    // Renames each target's staged output over it, in order. False at the first that fails, with
    // *error naming the file and the system's reason; the targets before it are replaced.
    bool Commit(const std::vector<std::string>& targets, std::string* error);
    // Removes the private folder and whatever is left in it.
    void End() { m_folder.Remove(); }

    // Called just before each rename of an output, in every build of the process. Only tests
    // install one (to kill a build at a rename); the program installs none.
    static void SetBeforeRenameHook(std::function<void()> hook);

private:
    CPrivateFolder m_folder;
};
