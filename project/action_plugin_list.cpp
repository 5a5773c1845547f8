#include "project/action_plugin_list.h"

#include "platform/ansi_text.h"
#include "foundation/file_info_array.h"
#include "foundation/native_path.h"

namespace {

// The folder as the search writes it in front of every path it finds: native, one trailing "/".
std::string FolderPrefix(const std::string& folder)
{
    std::string native = ToNativePath(folder).string();
    while (!native.empty() && native.back() == '/')
        native.pop_back();
    return native + "/";
}

// The stored form of a path below the folder, without separators at either end.
std::string RelativeName(const std::string& path, const std::string& prefix)
{
    std::string name = ToStoredPath(path.substr(prefix.size()));
    size_t first = name.find_first_not_of('\\');
    if (first == std::string::npos)
        return {};
    return name.substr(first, name.find_last_not_of('\\') - first + 1);
}

} // namespace

void CActionPluginList::Scan(const std::string& folder)
{
    Clear();
    if (folder.empty())
        return; // not "/": an unset folder must not search the whole file system
    std::string prefix = FolderPrefix(folder);
    CFileInfoArray files;
    files.FindFiles(prefix, "*.lmd", true, 0, false);
    for (const CFileInfo& file : files) {
        if (file.m_strPath.size() <= prefix.size() || file.m_strPath.compare(0, prefix.size(), prefix))
            continue;
        m_aPlugins.push_back(
            std::make_unique<CActionPlugin>(file.m_strPath, RelativeName(file.m_strPath, prefix)));
    }
}

const CActionPlugin* CActionPluginList::FindByName(const std::string& name) const
{
    for (const auto& plugin : m_aPlugins) {
        if (AnsiEqualNoCase(plugin->m_strName, name))
            return plugin.get();
    }
    return nullptr;
}
