#pragma once
// A private temporary folder per fuzzer process, removed when it exits. Readers that take a path
// get their input written there (plain writes, nothing synced), and HOME, the XDG folders and
// TMPDIR point below it, so nothing a reader or a build writes lands anywhere else. Message boxes
// go nowhere: their texts would only fill the fuzzer's log.
#include "tests/support/last_message_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "foundation/app_context.h"
#include "foundation/notifier.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

class CFuzzScratch {
public:
    static CFuzzScratch& Get()
    {
        static CFuzzScratch scratch;
        return scratch;
    }

    const std::filesystem::path& Root() const { return m_root; }
    // The last message a person would have seen.
    const std::string& LastMessage() const { return m_quiet.m_strLast; }
    void ForgetLastMessage() { m_quiet.m_strLast.clear(); }

    // Ends the run as a crash, saying which property failed and the last message a person would
    // have seen, so a failure in CI can be understood from its log alone.
    [[noreturn]] void Fail(const std::string& why) const
    {
        std::fprintf(stderr, "fuzz property failed: %s\nlast message: %s\n", why.c_str(),
                     m_quiet.m_strLast.c_str());
        std::abort();
    }

    // Writes bytes to a file below the root (folders made as needed) and returns its path.
    std::filesystem::path Write(const std::string& name, std::string_view bytes) const
    {
        return m_scratch.Write(name, bytes);
    }

    // A copy of the source tree's data folder below the root, as an installation has it; made on
    // first use.
    const std::filesystem::path& ProgramFolder()
    {
        if (m_program.empty()) {
            m_program = m_root / "prog" / "data";
            std::filesystem::create_directories(m_program.parent_path());
            std::filesystem::copy(TestSourceDir() + "/data", m_program,
                                  std::filesystem::copy_options::recursive);
        }
        return m_program;
    }

    // Installs an application context whose settings folder lies below the root and whose
    // installation is ProgramFolder().
    void InstallAppContext()
    {
        m_context.SetSettingsFolder((m_root / "settings").string());
        m_context.SetInstallFolder(ProgramFolder().string());
        SetAppContext(&m_context);
    }

    ~CFuzzScratch()
    {
        SetAppContext(nullptr);
        SetNotifier(nullptr);
    }
    CFuzzScratch(const CFuzzScratch&) = delete;
    CFuzzScratch& operator=(const CFuzzScratch&) = delete;

private:
    CFuzzScratch()
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_CONFIG_DIRS", "TMPDIR"}) {
            const std::filesystem::path folder = m_root / "env" / name;
            std::filesystem::create_directories(folder);
            ::setenv(name, folder.c_str(), 1);
        }
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        SetNotifier(&m_quiet);
    }


    CScratchFolder m_scratch{"fuzz"};
    const std::filesystem::path m_root = m_scratch.Path();
    std::filesystem::path m_program;
    CLastMessageNotifier m_quiet;
    CAppContext m_context;
};
