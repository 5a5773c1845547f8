#pragma once
// The plug-ins step of a build: every action plug-in the client uses travels in the client data
// file, with the support files each plug-in names through its export qmPlg_GetDependencies
// (project/action_plugin_api.h). A plug-in the installation does not have, or a support file
// that is missing, stops the build.
#include <cstdint>
#include <string>
#include <vector>

class CActionPluginList;
class CBuildContent;
class IBuildLog;

class CPluginCollector {
public:
    enum : int32_t {
        kSupportFileMissing = 1033,
        kPluginNotAvailable = 3051,
    };

    // Reports to log and fills the support files of content; both must outlive the collector.
    CPluginCollector(IBuildLog& log, CBuildContent& content)
        : m_log(log), m_content(content)
    {
    }

    // For every plug-in name of the client's working copy, in order: finds it in plugins (the
    // document's, ignoring case) and appends its file and its support files to the support files.
    // Nothing is logged for a client without plug-ins. 0, kPluginNotAvailable or
    // kSupportFileMissing.
    int32_t IncludePlugins(const CActionPluginList& plugins);
    // Appends the support files the plug-in names that the list does not hold yet. 0 for a null
    // list and for a library that does not load or has no dependencies export;
    // kPluginNotAvailable (nothing logged) when the plug-in file is missing; kSupportFileMissing.
    int32_t AddPluginDependencies(const std::string& pluginPath,
                                  std::vector<std::string>* supportFiles);

    // The dependency text of the plug-in ("a.dll|sub\b.dat"), empty when it names none.
    static std::string GetDependencies(const std::string& pluginPath);

private:
    IBuildLog& m_log;
    CBuildContent& m_content;
};
