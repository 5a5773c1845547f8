// Opens arbitrary bytes as a project file through the document, as File > Open does, with the
// upgrade of old exit calls. A project that opens is saved, opened again and saved again: both
// saves give the same file. A project saved by an old version keeps no old exit call.
#include "foundation/atomic_file.h"
#include "foundation/version_string.h"
#include "project/design_doc.h"
#include "screens/screen_model_kinds.h"
#include "screens/qm_event.h"
#include "screens/vyx_screen_base.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

CDesignDoc& Document()
{
    static CDesignDoc* doc = [] {
        CFuzzScratch::Get().InstallAppContext();
        RegisterScreenModelKinds();
        return new CDesignDoc;  // lives as long as the process, like the program's document
    }();
    return *doc;
}

void ExpectUpgraded(CDesignDoc& doc)
{
    if (CompareVersionStrings(doc.m_ProjectData.m_strProjFileSavedVer,
                              CDesignDoc::kLastExitCallVersion) > 0)
        return;
    doc.ForEachProjectScreen([](CVYXScreenBase& screen) {
        for (const auto& event : screen.m_aEvents)
            if (event->m_strScript.find("Application.Exit()") != std::string::npos)
                CFuzzScratch::Get().Fail("an old exit call survived the upgrade in screen \"" +
                                         screen.m_strName + "\"");
    });
}

std::string Saved(CDesignDoc& doc, const std::string& path)
{
    std::string bytes;
    if (!doc.OnSaveDocument(path))
        CFuzzScratch::Get().Fail("a project that opened could not be saved to " + path);
    if (!ReadFileBytes(path, bytes))
        CFuzzScratch::Get().Fail("the saved project cannot be read back");
    return bytes;
}

// The first line where two saves differ, for the failure message.
std::string FirstDifference(const std::string& first, const std::string& again)
{
    size_t at = 0;
    while (at < first.size() && at < again.size() && first[at] == again[at])
        ++at;
    const size_t line = first.rfind('\n', at) == std::string::npos ? 0 : first.rfind('\n', at) + 1;
    return "at byte " + std::to_string(at) + ": \"" + first.substr(line, at - line + 40) +
           "\" then \"" + again.substr(line, at - line + 40) + "\"";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDesignDoc& doc = Document();
    CFuzzScratch& scratch = CFuzzScratch::Get();
    const std::string path = scratch.Write(
        "project/Fuzz.rv2", std::string_view(reinterpret_cast<const char*>(data), size)).string();
    if (!doc.OnOpenDocument(path))
        return 0;
    // An empty file opens as a new project, which has nothing to upgrade.
    if (size != 0)
        ExpectUpgraded(doc);
    const std::string first = Saved(doc, (scratch.Root() / "project/First.rv2").string());
    const std::string again = (scratch.Root() / "project/Again.rv2").string();
    if (!doc.OnOpenDocument((scratch.Root() / "project/First.rv2").string()))
        scratch.Fail("a saved project does not open again");
    const std::string second = Saved(doc, again);
    if (second != first)
        scratch.Fail("two saves differ " + FirstDifference(first, second));
    return 0;
}
