#pragma once
// A test run's own home: HOME and every XDG base folder (settings, data, cache, state) point below
// a scratch folder for as long as this lives, so that nothing a test writes through them (settings,
// recent files, caches) reaches the account running the tests or a later run.
#include "tests/support/scratch_folder.h"

#include <filesystem>

class CIsolatedHome {
public:
    CIsolatedHome();
    CIsolatedHome(const CIsolatedHome&) = delete;
    CIsolatedHome& operator=(const CIsolatedHome&) = delete;

    const std::filesystem::path& Root() const { return m_folder.Path(); }
    // Points the XDG base folders at fresh, empty folders below `folder` (made as needed).
    static void UseXdgFoldersBelow(const std::filesystem::path& folder);

private:
    CScratchFolder m_folder{"home"};
};
