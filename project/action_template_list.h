#pragma once
// The action catalogue: every action the script editor offers, read from the definition files of
// the program's actions folder ("*.xml", root "ActionTemplates") and from the action XML of the
// plug-ins a project uses. The catalogue is read-only; names need not be unique, and every
// lookup finds the first definition of a name.
//
// Order: definition files as the folder lists them (by name), each file's "Action" elements in
// order, then plug-in definitions.
#include "project/action_template.h"

#include <memory>
#include <string>
#include <vector>

class CActionPluginList;
class CXmlDocument;

class CActionTemplateList {
public:
    CActionTemplateList() = default;
    virtual ~CActionTemplateList() = default;
    CActionTemplateList(const CActionTemplateList&) = delete;
    CActionTemplateList& operator=(const CActionTemplateList&) = delete;
    CActionTemplateList(CActionTemplateList&&) = default;
    CActionTemplateList& operator=(CActionTemplateList&&) = default;

    // Replaces the whole catalogue with the definition files of folder (stored or native form;
    // not its subfolders). False when the folder is missing or a file cannot be read, does not
    // parse or lacks the "ActionTemplates" root; the files after such a file are not read, the
    // definitions read before it stay.
    bool LoadFolder(const std::string& folder);
    // Replaces the plug-in definitions with those of the plug-ins named in projectPlugins (each
    // name once), found in plugins by name; a plug-in that is not installed is passed over
    // silently, one whose action XML is unusable gets a message box and is passed over.
    void LoadPluginActions(const std::vector<std::string>& projectPlugins,
                           const CActionPluginList& plugins);
    // Appends the definitions of a document whose root is "ActionTemplates", with that origin and
    // plug-in name; "Action" elements without "Name" are left out. False when there is no such
    // root.
    bool AppendFromXml(CXmlDocument& doc, int nOrigin, const std::string& pluginName);

    // The first definition with exactly that name (with case), or null.
    const CActionTemplate* FindByName(const std::string& name) const;
    int GetCount() const { return static_cast<int>(m_aTemplates.size()); }
    const std::vector<std::unique_ptr<CActionTemplate>>& GetTemplates() const { return m_aTemplates; }
    void RemoveAll() { m_aTemplates.clear(); }

    // True with the action's name when a one-line text calls a catalogue action, as in
    // "result = Dialog.Message(a)".
    bool GetCalledActionName(const std::string& line, std::string& name) const;

    // An example call: "Type = Name (" with "" for each string argument (the type part left out
    // for "nil" and empty return types), or "Unknown" for a name not in the catalogue.
    std::string GetSampleCall(const std::string& name) const;
    // Every name on a line of its own and the total.
    std::string GetNameList() const;
    // The whole catalogue as plain text and as an HTML page.
    std::string GetTextReport() const;
    std::string GetHtmlReport() const;

private:
    bool LoadFile(const std::string& path);

    std::vector<std::unique_ptr<CActionTemplate>> m_aTemplates;
};
