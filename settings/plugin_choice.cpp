/*
 * Turns the installed plug-ins and the project's plug-in names into rows with a tick, and turns
 * those rows back into names. Entries builds the rows, the page changes the ticks, and
 * NamesOnLeaving reads them together with the project's earlier names. The rows point into the
 * installed list, so that list must outlive them.
 */
#include "settings/plugin_choice.h"

#include "platform/ansi_text.h"
#include "project/action_plugin_list.h"

#include <algorithm>

std::vector<CPluginChoice::SEntry> CPluginChoice::Entries(const CActionPluginList& installed,
                                                          const std::vector<std::string>& names,
                                                          const DisplayNameOf& displayNameOf)
{
    std::vector<SEntry> entries;
    for (const auto& plugin : installed.GetPlugins()) {
        SEntry entry;
        entry.m_strDisplayName = displayNameOf ? displayNameOf(*plugin) : plugin->GetPluginName();
        entry.m_pPlugin = plugin.get();
        // The tick compares the stored name, not the display name that is shown and sorted by.
        entry.m_bTicked = std::find(names.begin(), names.end(), plugin->m_strName) != names.end();
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const SEntry& a, const SEntry& b) {
        return AnsiCompareNoCase(a.m_strDisplayName, b.m_strDisplayName) < 0;
    });
    return entries;
}

std::vector<std::string> CPluginChoice::NamesOnLeaving(const std::vector<SEntry>& entries,
                                                       const CActionPluginList& installed,
                                                       const std::vector<std::string>& names)
{
    std::vector<std::string> result;
    for (const SEntry& entry : entries)
        if (entry.m_bTicked && entry.m_pPlugin)
            result.push_back(entry.m_pPlugin->m_strName);
    // Without this step, leaving the page would drop names that have no row. With A ticked, B
    // unticked and C not installed, the result is A, C.
    for (const std::string& name : names)
        if (!installed.FindByName(name))
            result.push_back(name);
    return result;
}

std::string CPluginChoice::AboutHeader(const std::string& displayName, const std::string& fileName,
                                       const std::string& version)
{
    return "Plugin Name: " + displayName + "\r\nFile: " + fileName + "\r\nVersion: " + version;
}
