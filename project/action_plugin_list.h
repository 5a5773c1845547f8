#pragma once
// The action plug-ins of the installation: one entry per ".lmd" file below the plug-ins folder,
// found once when the document is made (plug-ins added later are seen after a restart).
#include "project/action_plugin.h"

#include <memory>
#include <string>
#include <vector>

class CActionPluginList {
public:
    CActionPluginList() = default;
    virtual ~CActionPluginList() = default;
    CActionPluginList(const CActionPluginList&) = delete;
    CActionPluginList& operator=(const CActionPluginList&) = delete;

    // Rebuilds the list from the ".lmd" files of folder (stored or native form) and of all its
    // subfolders, the files of each subfolder before those of the folder itself. A missing folder
    // gives an empty list.
    void Scan(const std::string& folder);
    // The first entry whose name equals name in any letter case, or null.
    const CActionPlugin* FindByName(const std::string& name) const;
    void Clear() { m_aPlugins.clear(); }

    const std::vector<std::unique_ptr<CActionPlugin>>& GetPlugins() const { return m_aPlugins; }

private:
    std::vector<std::unique_ptr<CActionPlugin>> m_aPlugins;
};
