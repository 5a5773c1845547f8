#pragma once
// What the plug-ins page lists and what it writes back: one entry per installed plug-in, sorted
// by its display name (ignoring case; plug-ins of one name stay in the order found), ticked when
// the project names its file (exact comparison). Leaving the page names the ticked plug-ins in
// the listed order, followed by the names the project had for plug-ins that are not installed
// here, in their order, so a project opened where a plug-in is missing keeps it.
#include <functional>
#include <string>
#include <vector>

class CActionPlugin;
class CActionPluginList;

class CPluginChoice {
public:
    struct SEntry {
        std::string m_strDisplayName;
        const CActionPlugin* m_pPlugin = nullptr; // not owned
        bool m_bTicked = false;
    };
    // The display name of a plug-in; by default its own answer (the library is loaded once).
    using DisplayNameOf = std::function<std::string(const CActionPlugin&)>;

    static std::vector<SEntry> Entries(const CActionPluginList& installed, const std::vector<std::string>& names,
                                       const DisplayNameOf& displayNameOf = {});
    static std::vector<std::string> NamesOnLeaving(const std::vector<SEntry>& entries,
                                                   const CActionPluginList& installed,
                                                   const std::vector<std::string>& names);

    // The header of the "About Plugin" window.
    static std::string AboutHeader(const std::string& displayName, const std::string& fileName,
                                   const std::string& version);
};
