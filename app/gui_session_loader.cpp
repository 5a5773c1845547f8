// The program's side of the design environment: the module with the windows is opened here, at
// the first run that needs it, so that a build never maps the toolkit's libraries.
#include "app/gui_module_entry.h"
#include "app/gui_session.h"
#include "foundation/xml_file_preload.h"
#include "project/screen_lists_ahead.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace {

// Beside the program in a build tree; in the installed library folder otherwise.
std::filesystem::path FindGuiModule()
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    const std::filesystem::path besides = folder / kGuiModuleFileName;
    if (std::filesystem::exists(besides, ec))
        return besides;
    return folder / RV_GUI_MODULE_FOLDER / kGuiModuleFileName;
}

} // namespace

int RunGuiSession(const CAppCommandLine& commandLine, int argc, char** argv)
{
    // A named project is read, parsed and its screen lists read while the module loads and the
    // toolkit starts; the open in the design environment takes it, which then starts no second.
    std::optional<CXmlFilePreload> preload;
    if (commandLine.m_bProjectGiven)
        preload.emplace(commandLine.m_strProjectPath, &CScreenListsAhead::Read);
    const std::string path = FindGuiModule().string();
    // The module takes the program's own core code, which the program exports; nothing of it is
    // loaded twice.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto entry = module ? reinterpret_cast<GuiModuleEntry>(::dlsym(module, kGuiModuleEntryName)) : nullptr;
    if (!entry) {
        const char* why = ::dlerror();
        std::fprintf(stderr, "ravolin: the design environment cannot be loaded: %s\n", why ? why : path.c_str());
        return 1;
    }
    // The module stays loaded to the end of the process: its windows' code runs until exit.
    return entry(&commandLine, argc, argv);
}
