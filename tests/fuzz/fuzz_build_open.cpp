// Opens arbitrary bytes as a project file twice: as File > Open does, and as a build does, which
// reads the screens from the file one at a time. Both must open or fail alike, with the same last
// message, and an opened project must save to the same bytes either way.
#include "builder/build_mode_host.h"
#include "foundation/atomic_file.h"
#include "foundation/notifier.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/screen_model_kinds.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/support/last_message_notifier.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Fixture {
    CLastMessageNotifier messages; // in place of the scratch folder's notifier
    CDesignDoc* doc = nullptr;
};

Fixture& TheFixture()
{
    static Fixture* fixture = [] {
        CFuzzScratch::Get().InstallAppContext();
        RegisterScreenModelKinds();
        auto* made = new Fixture; // lives as long as the process, like the program's document
        SetNotifier(&made->messages);
        made->doc = new CTestDesignDoc;
        return made;
    }();
    return *fixture;
}

struct Opened {
    bool bOpened = false;
    std::string message; // the last message shown, empty when none was
    std::string saved;   // the project saved again, when it opened
};

Opened Open(const std::string& path, bool bBuildMode)
{
    Fixture& fixture = TheFixture();
    fixture.messages.m_strLast.clear();
    Opened opened;
    {
        // A build installs its host for the open, as the command line does.
        std::optional<CBuildModeHost> build;
        if (bBuildMode)
            build.emplace();
        opened.bOpened = fixture.doc->OnOpenDocument(path);
    }
    opened.message = fixture.messages.m_strLast;
    // A failed open leaves a new project, whose keys are drawn at random.
    if (!opened.bOpened)
        return opened;
    // So are the keys a file lacks; both opens read those outside the screens the same way.
    fixture.doc->ClientData().m_strEncryptionKey = "key";
    fixture.doc->ProjectData().m_BuildData.m_strEncKey = "key";
    const std::string saved = (CFuzzScratch::Get().Root() / "project/Saved.rv2").string();
    if (!fixture.doc->SaveProject(saved, false) || !ReadFileBytes(saved, opened.saved))
        CFuzzScratch::Get().Fail("a project that opened could not be saved");
    return opened;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty file opens as a new project, whose keys are drawn at random, without reading it.
    if (size == 0)
        return 0;
    CFuzzScratch& scratch = CFuzzScratch::Get();
    const std::string path = scratch.Write(
        "project/Fuzz.rv2", std::string_view(reinterpret_cast<const char*>(data), size)).string();
    const Opened ordinary = Open(path, false);
    const Opened build = Open(path, true);
    if (build.bOpened != ordinary.bOpened)
        scratch.Fail(build.bOpened ? "only a build opens the file" : "only a build fails");
    if (build.message != ordinary.message)
        scratch.Fail("a build says \"" + build.message + "\" where the open says \"" +
                     ordinary.message + "\"");
    if (build.saved != ordinary.saved)
        scratch.Fail("a build reads other records than the open");
    return 0;
}
