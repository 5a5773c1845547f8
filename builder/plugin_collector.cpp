/*
 * Gathers the files of the client's action plug-ins into the build's support files. IncludePlugins
 * looks up each name, appends the plug-in's own file and passes the same list to
 * AddPluginDependencies, which adds what that plug-in names. The first failure ends the walk, and
 * entries appended before it stay in the list.
 */
#include "builder/plugin_collector.h"

#include "builder/build_content.h"
#include "builder/build_log.h"
#include "foundation/file_exists.h"
#include "foundation/native_path.h"
#include "project/action_plugin.h"
#include "project/action_plugin_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

std::vector<std::string> SplitAtBars(const std::string& text)
{
    std::vector<std::string> items;
    size_t begin = 0;
    // The "<=" lets a last empty item through: "a|" gives "a" and "", and an empty text gives one
    // empty item. The caller skips empty items.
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
    return CActionPlugin(pluginPath, {}).GetDependencies();
}

int32_t CPluginCollector::IncludePlugins(const CActionPluginList& plugins)
{
    const CClientData& client = m_content.m_ClientData;
    std::vector<std::string>& supportFiles = m_content.m_aSupportFiles;
    if (client.m_aPluginNames.empty())
        return 0;
    m_log.LogLine("Including Action Plugins...");
    int32_t result = 0;
    for (size_t i = 0; i < client.m_aPluginNames.size() && result == 0; ++i) {
        const std::string& name = client.m_aPluginNames[i];
        const CActionPlugin* plugin = plugins.FindByName(name);
        if (!plugin) {
            m_log.AddError(kPluginNotAvailable, "Error: Plugin \"" + name + "\" is not available");
            return kPluginNotAvailable;
        }
        supportFiles.push_back(plugin->m_strPath);
        m_log.LogLine("> Adding plugin: " + DisplayPath(plugin->m_strPath));
        // The plug-in's own file is already in the list, so a dependency that resolves to the same
        // path is not added again.
        result = AddPluginDependencies(plugin->m_strPath, &supportFiles);
    }
    return result;
}

int32_t CPluginCollector::AddPluginDependencies(const std::string& pluginPath,
                                                std::vector<std::string>* supportFiles)
{
    if (!supportFiles)
        return 0;
    // Returned without a log line, unlike a name that FindByName does not know, which
    // IncludePlugins logs.
    if (!FileExists(pluginPath))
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
        if (!FileExists(path)) {
            m_log.AddError(kSupportFileMissing,
                           "Plugin support file: \"" + DisplayPath(path) + "\" not found.");
            return kSupportFileMissing;
        }
        // Plug-ins may share a support file, and it should travel once. Paths are compared as
        // text, so two spellings of one file count as different.
        if (std::find(supportFiles->begin(), supportFiles->end(), path) != supportFiles->end())
            continue;
        m_log.LogLine("> Adding plugin support file: " + DisplayPath(path));
        supportFiles->push_back(path);
    }
    return 0;
}
