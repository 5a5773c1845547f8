#pragma once
// Font files and a private font environment for the font tests.
#include "tests/support/scratch_folder.h"

#include <cstdint>
#include <filesystem>
#include <string>

// A scratch folder that HOME and the XDG folders point into while it lives, so that
// fontconfig's user folders and cache and our fonts folder are the test's own.
class CFontTestHome {
public:
    explicit CFontTestHome(const std::string& name);
    ~CFontTestHome();
    const std::filesystem::path& GetFolder() const { return m_scratch.Path(); }

private:
    CScratchFolder m_scratch;
};

// The installed DejaVu Sans Mono file.
std::filesystem::path DejaVuSansMonoFile();

// Writes a copy of DejaVu Sans Mono whose family is family16 (exactly 16 characters, the length of
// "DejaVu Sans Mono") and whose OS/2 fsType is fsType, table checksums fixed.
void WriteRenamedFont(const std::filesystem::path& target, const std::string& family16,
                      uint16_t fsType);

// Adds a font file to this process's fonts.
bool AddApplicationFont(const std::filesystem::path& file);
// Removes every font AddApplicationFont added, so later tests see the installed fonts only (and
// fontconfig frees what it kept for them).
void ClearApplicationFonts();
