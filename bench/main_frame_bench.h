// The main frame with a project open, as the program shows it, for the benchmarks that time
// windows; and the main() they share.
#pragma once

#include "foundation/main_frame_command_table.h"
#include "foundation/ui/wx_clipboard.h"
#include "project/design_doc.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct SMainFrameBench {
    CWxClipboard clipboard;
    ScopedService<IClipboard> clipboardScope{clipboard};
    CWxDesignDocHost host;
    ScopedService<IDesignDocHost> hostScope{host};
    CMainFrameCommandTable commands;
    std::unique_ptr<CDesignDoc> doc;
    CMainFrame* frame = nullptr;

    // A copy of the sample project, made at copy, open in a shown main frame; false when it
    // cannot be opened or the frame is not shown within a minute.
    bool OpenSample(const std::filesystem::path& copy);
    // The frame closed without a question about changes.
    void Close();
};

// main() of a window benchmark: without a display it says so and succeeds; otherwise it gives the
// program a home of its own, starts openbox and the wx application, and calls rows inside an
// active event loop. The result is rows' exit code.
int RunWindowBench(int argc, char** argv, const char* name, const std::function<int()>& rows);
