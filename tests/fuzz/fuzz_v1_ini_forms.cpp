// The INI forms of the version-1.0 records read files from outside: read any bytes as a screen,
// a language, a language table and a list of default language files.
#include "import_v1/default_language_files.h"
#include "import_v1/ini_section_reader.h"
#include "import_v1/lang_id_manager.h"
#include "import_v1/language.h"
#include "import_v1/screen_data.h"

#include "foundation/notifier.h"
#include "tests/support/last_message_notifier.h"
#include "tests/support/scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes each input to one scratch INI file and runs the version-1.0 INI readers over that path in
// turn. The path is made once, on the first call, which also installs the notifier for the rest of
// the process. A language that loads is saved back to the same path, so the readers after it see
// what that save left.
const std::string& IniPath()
{
    static const CScratchFolder folder("fuzz_v1_ini");
    static const std::string path = [] {
        // Static, so the address given to SetNotifier stays valid after this lambda returns.
        static CLastMessageNotifier quiet;
        SetNotifier(&quiet);
        return folder.PathOf("forms.ini");
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = IniPath();
    // The temporary stream closes at the end of this statement, so the bytes are flushed before a
    // reader opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::vector<std::string> list;
    v1::ReadIniSectionNames(&list, path);
    // Loops over a copy because ReadIniSection is handed list itself as its output.
    for (const std::string& section : std::vector<std::string>(list))
        v1::ReadIniSection(&list, path, section);
    v1::CScreenData screen;
    screen.LoadINI(path, true);
    screen.GetText();
    v1::CLanguage language;
    if (language.LoadINI(path, true)) {
        language.SaveINI(path);
        v1::CLanguage again;
        again.LoadINI(path, true);
    }
    v1::CLangIDManager manager;
    manager.m_strFileName = path;
    manager.LoadINI();
    v1::CDefaultLanguageFiles files;
    files.m_strIniPath = path;
    files.LoadINI();
    return 0;
}
