/*
 * Adds the plug-ins a client uses, and the files those plug-ins depend on, to the build's support
 * files. IncludePlugins looks up each name and adds the library's path, then AddPluginDependencies
 * asks the library itself what else it needs. That question loads the library, calls its export
 * and closes it again, and the answer comes back as one text split at bars. The first failure ends
 * the collection, and paths added until then stay in the list.
 */
#include "build/plugin_collector.h"

#include "build/build_content.h"
#include "build/project_builder.h"
#include "foundation/native_path.h"
#include "project/action_plugin_api.h"
#include "project/action_plugin_list.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kFirstBufferSize = 100;

bool IsFile(const std::filesystem::path& path)
{
    // With an error code the check doesn't throw: a missing or unreadable path simply counts as no
    // file, as a folder does.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// A plug-in library opened for one question and closed again.
class CLoadedPlugin {
public:
    explicit CLoadedPlugin(const std::string& path)
    {
        // A path without a separator would make dlopen search the system's library folders.
        std::string file = path.find('/') == std::string::npos ? "./" + path : path;
        // RTLD_NOW makes unresolved symbols fail here, as a null handle, instead of during the
        // later call; RTLD_LOCAL keeps the plug-in's symbols from serving libraries loaded
        // afterwards.
        m_handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    ~CLoadedPlugin()
    {
        if (m_handle)
            ::dlclose(m_handle);
    }
    // A copy would hold the same handle and close it a second time.
    CLoadedPlugin(const CLoadedPlugin&) = delete;
    CLoadedPlugin& operator=(const CLoadedPlugin&) = delete;

    qmPlg_GetDependencies_t FindDependencies() const
    {
        if (!m_handle)
            return nullptr;
        // Null when the library lacks the export, which callers treat like a library that didn't
        // load. The pointer is valid only while this object lives.
        return reinterpret_cast<qmPlg_GetDependencies_t>(::dlsym(m_handle, "qmPlg_GetDependencies"));
    }

private:
    void* m_handle = nullptr;
};

// The export's buffer protocol: when the text does not fit, it answers -1 with the length it
// needs, and one more call gets a buffer of that size plus one; a second -1 means no text.
std::string CallDependencies(qmPlg_GetDependencies_t function)
{
    std::vector<char> buffer(kFirstBufferSize, '\0');
    int size = kFirstBufferSize;
    if (function(buffer.data(), &size) == -1) {
        // The length comes from the plug-in, so it is bounded before it sizes an allocation. An
        // answer of 250 leads to a buffer of 251 bytes, and size then tells the plug-in 251.
        if (size < 0 || size >= RV_PLUGIN_MAX_TEXT)
            return {};
        buffer.assign(static_cast<size_t>(size) + 1, '\0');
        size = static_cast<int>(buffer.size());
        if (function(buffer.data(), &size) == -1)
            return {};
    }
    // A text without its NUL ends with the buffer.
    return std::string(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
}

std::vector<std::string> SplitAtBars(const std::string& text)
{
    std::vector<std::string> items;
    size_t begin = 0;
    // The comparison includes the end so that the last item is taken: "a|b" gives "a" and "b",
    // "a|" gives "a" and an empty item, and an empty text gives one empty item.
    while (begin <= text.size()) {
        size_t bar = text.find('|', begin);
        size_t end = bar == std::string::npos ? text.size() : bar;
        items.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return items;
}

} // namespace

std::string CPluginCollector::GetDependencies(const std::string& pluginPath)
{
    // Must outlive the call below; the result is copied into a string before the library closes.
    CLoadedPlugin library(pluginPath);
    qmPlg_GetDependencies_t function = library.FindDependencies();
    return function ? CallDependencies(function) : std::string();
}

int32_t CPluginCollector::IncludePlugins(const CActionPluginList& plugins)
{
    const CClientData& client = m_content.m_ClientData;
    std::vector<std::string>& supportFiles = m_content.m_aSupportFiles;
    if (client.m_aPluginNames.empty())
        return 0;
    m_builder.LogLine("Including Action Plugins...");
    int32_t result = 0;
    for (size_t i = 0; i < client.m_aPluginNames.size() && result == 0; ++i) {
        const std::string& name = client.m_aPluginNames[i];
        const CActionPlugin* plugin = plugins.FindByName(name);
        if (!plugin) {
            m_builder.AddError(kPluginNotAvailable, "Error: Plugin \"" + name + "\" is not available");
            return kPluginNotAvailable;
        }
        supportFiles.push_back(plugin->m_strPath);
        m_builder.LogLine("> Adding plugin: " + plugin->m_strPath);
        result = AddPluginDependencies(plugin->m_strPath, &supportFiles);
    }
    return result;
}

int32_t CPluginCollector::AddPluginDependencies(const std::string& pluginPath,
                                                std::vector<std::string>* supportFiles)
{
    if (!supportFiles)
        return 0;
    if (!IsFile(pluginPath))
        return kPluginNotAvailable;
    const std::string dependencies = GetDependencies(pluginPath);
    if (dependencies.empty())
        return 0;
    const std::filesystem::path folder = std::filesystem::path(pluginPath).parent_path();
    for (const std::string& item : SplitAtBars(dependencies)) {
        if (item.empty())
            continue;
        // Plug-ins name their files as Windows paths relative to their folder.
        const std::string path = (folder / ToNativePath(item)).string();
        if (!IsFile(path)) {
            m_builder.AddError(kSupportFileMissing, "Plugin support file: \"" + path + "\" not found.");
            return kSupportFileMissing;
        }
        // Plug-ins in one folder may share a file, which is listed once. Paths are compared as
        // text, after the check that the file exists.
        if (std::find(supportFiles->begin(), supportFiles->end(), path) != supportFiles->end())
            continue;
        m_builder.LogLine("> Adding plugin support file: " + path);
        supportFiles->push_back(path);
    }
    return 0;
}
