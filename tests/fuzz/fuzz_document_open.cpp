// Opens arbitrary bytes as a project file through the document, as File > Open does, with the
// upgrade of old exit calls. A project that opens is saved (or, when the open said that the file
// holds a character no saved project can, its save refused by name, writing nothing), opened again
// and saved again: both saves give the same file. A project saved by an old version keeps no old
// exit call.
#include "foundation/atomic_file.h"
#include "foundation/scoped_service.h"
#include "foundation/version_string.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/screen_model_kinds.h"
#include "screens/qm_event.h"
#include "screens/vyx_screen_base.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/support/recording_notifier.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

CDesignDoc& Document()
{
    static CDesignDoc* doc = [] {
        CFuzzScratch::Get().InstallAppContext();
        RegisterScreenModelKinds();
        return new CTestDesignDoc; // lives as long as the process, like the program's document
    }();
    return *doc;
}

void ExpectUpgraded(CDesignDoc& doc)
{
    if (CompareVersionStrings(doc.ProjectData().m_strProjFileSavedVer,
                              CDesignDoc::kLastExitCallVersion) > 0)
        return;
    doc.ForEachProjectScreen([](CVYXScreenBase& screen) {
        for (const auto& event : screen.m_aEvents)
            if (event->m_strScript.Get().find("Application.Exit()") != std::string::npos)
                CFuzzScratch::Get().Fail("an old exit call survived the upgrade in screen \"" +
                                         screen.m_strName + "\"");
    });
}

// Opens the file; true when it opened. warned: the open said the file holds a character no XML
// file can hold.
bool Open(CDesignDoc& doc, const std::string& path, bool& warned)
{
    CRecordingNotifier seen;
    const ScopedService<INotifier> scope(seen);
    const bool opened = doc.OnOpenDocument(path);
    warned = std::any_of(seen.m_shownMessages.begin(), seen.m_shownMessages.end(), [](const auto& m) {
        return m.text.find("cannot be stored in an XML file.\nIt is on line ") != std::string::npos;
    });
    return opened;
}

// A project read with a character no XML file can hold (a raw control character) opens with a
// notice, but its save is refused naming the character, and writes nothing: nothing is dropped
// silently.
bool RefusedByName(const std::string& path)
{
    CFuzzScratch& scratch = CFuzzScratch::Get();
    if (scratch.LastMessage().find("cannot be stored in an XML file") == std::string::npos)
        return false;
    if (std::filesystem::exists(path))
        scratch.Fail("a refused save wrote " + path);
    return true;
}

// The saved file's bytes; nothing when the save was refused by name (allowed only where
// mayRefuse).
std::optional<std::string> Saved(CDesignDoc& doc, const std::string& path, bool mayRefuse)
{
    CFuzzScratch& scratch = CFuzzScratch::Get();
    std::filesystem::remove(path);
    scratch.ForgetLastMessage();
    std::string bytes;
    if (!doc.OnSaveDocument(path)) {
        if (mayRefuse && RefusedByName(path))
            return std::nullopt;
        scratch.Fail("a project that opened could not be saved to " + path);
    }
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
    bool warned = false;
    if (!Open(doc, path, warned))
        return 0;
    // An empty file opens as a new project, which has nothing to upgrade.
    if (size != 0)
        ExpectUpgraded(doc);
    const std::optional<std::string> first = Saved(doc, (scratch.Root() / "project/First.rv2").string(), warned);
    if (!first)
        return 0;
    const std::string again = (scratch.Root() / "project/Again.rv2").string();
    if (!Open(doc, (scratch.Root() / "project/First.rv2").string(), warned) || warned)
        scratch.Fail("a saved project does not open again without a word");
    const std::string second = *Saved(doc, again, false);
    if (second != *first)
        scratch.Fail("two saves differ " + FirstDifference(*first, second));
    return 0;
}
