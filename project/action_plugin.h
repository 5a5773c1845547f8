#pragma once
// One action plug-in file (project/action_plugin_api.h describes what it exports). Every question
// opens the library, calls one export and closes the library again before returning, so nothing
// stays loaded and a replaced file is seen by the next question. A file that does not load, or
// lacks the export, answers with an empty text or false and no message: the callers decide what
// to show.
#include <string>

class CActionPlugin {
public:
    CActionPlugin() = default;
    CActionPlugin(std::string path, std::string name)
        : m_strPath(std::move(path)), m_strName(std::move(name))
    {
    }
    virtual ~CActionPlugin() = default;

    std::string GetPluginName() const;
    std::string GetPluginVersion() const;
    std::string GetPluginActionXML() const;
    std::string GetAuthorInfo() const;
    // The support files the build ships with the plug-in, "|"-separated; empty without them.
    std::string GetDependencies() const;
    // parent: the main window's native handle, or null.
    bool ShowHelpForPlugin(void* parent = nullptr) const;
    bool ShowHelpForAction(const std::string& action, void* parent = nullptr) const;

    // The full native path of the ".lmd" file.
    std::string m_strPath;
    // The path below the plug-ins folder in stored form ("Sub\Example.lmd"): the name under which
    // projects list the plug-in.
    std::string m_strName;

private:
    std::string AskText(const char* exportName, int firstSize) const;
    std::string GetFolder() const;
};
