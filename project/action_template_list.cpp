/*
 * Fills a catalogue of action definitions from XML and answers lookups and reports from it.
 * LoadFolder and LoadPluginActions both end in AppendFromXml, which tags each definition with its
 * origin; that tag lets the plug-in part be replaced while the file part stays. Since LoadFolder
 * empties the whole list, plug-in actions have to be loaded again after it. Lookups scan the list
 * from the front, so its order decides which of two definitions with one name is found.
 */
#include "project/action_template_list.h"

#include "foundation/file_info_array.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/xml_document.h"
#include "project/action_plugin.h"
#include "project/action_plugin_list.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace {

constexpr const char* kRoot = "ActionTemplates";
constexpr const char* kPluginErrorCaption = "Error Reading Plugin Actions";

std::string Trimmed(const std::string& text)
{
    // A line feed is not in this set; GetCalledActionName has already refused texts that contain
    // one.
    constexpr const char* kBlanks = " \t\r\v\f";
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    // At least one character is not blank here, so the search from the end succeeds: "  a b "
    // gives first 2 and last 4, hence a length of 3.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string CountLine(const char* format, int count)
{
    char text[64];
    // format must take exactly one int; snprintf would cut a text longer than the buffer rather
    // than overrun it.
    std::snprintf(text, sizeof text, format, count);
    return text;
}

// " (* Default=... * Easy Mode Default=...)" as both reports write it after the description.
std::string DefaultParts(const CActionArgument& argument)
{
    // The brackets are written even with nothing inside: defaults "5" and "3" give " (* Default=5
    // * Easy Mode Default=3)", no defaults give " ()".
    std::string text = " (";
    if (!argument.m_strDefault.empty())
        text += "* Default=" + argument.m_strDefault;
    if (!argument.m_strEasyDefault.empty())
        text += " * Easy Mode Default=" + argument.m_strEasyDefault;
    return text + ")";
}

std::string Required(const CActionArgument& argument)
{
    return argument.m_nRequired ? " (Required)" : "";
}

// Texts of definitions come from files and plug-ins: in the HTML report they are text, never markup.
std::string Html(const std::string& text)
{
    return CXmlDocument::EscapeText(text, false);
}

} // namespace

bool CActionTemplateList::LoadFolder(const std::string& folder)
{
    // Clearing comes before the folder check, so a missing folder leaves an empty catalogue, not
    // the previous one.
    RemoveAll();
    std::error_code ec;
    if (!std::filesystem::is_directory(ToNativePath(folder), ec))
        return false;
    CFileInfoArray files;
    files.FindFiles(folder, "*.xml", false, 0, false);
    for (const CFileInfo& file : files) {
        if (!LoadFile(file.m_strPath))
            return false;
    }
    return true;
}

bool CActionTemplateList::LoadFile(const std::string& path)
{
    CXmlDocument doc;
    return doc.LoadFile(path) && AppendFromXml(doc, kActionOriginFile, {});
}

bool CActionTemplateList::AppendFromXml(CXmlDocument& doc, int nOrigin, const std::string& pluginName)
{
    // The document may arrive positioned anywhere; going back to the start lets the root be found.
    doc.SetPosition(0, 0, 0);
    if (!doc.FindElement(kRoot))
        return false;
    while (doc.FindChildElement("Action")) {
        auto definition = std::make_unique<CActionTemplate>();
        // A definition that does not load is dropped alone: the loop goes on to the next element
        // and the result is still true.
        if (!definition->LoadXML(doc))
            continue;
        definition->m_nOrigin = nOrigin;
        definition->m_strPluginName = pluginName;
        m_aTemplates.push_back(std::move(definition));
    }
    return true;
}

void CActionTemplateList::LoadPluginActions(const std::vector<std::string>& projectPlugins,
                                            const CActionPluginList& plugins)
{
    // Only file definitions survive, so calling this again for another project does not pile up
    // the old plug-in actions. Pointers to plug-in definitions obtained from FindByName end here.
    std::erase_if(m_aTemplates, [](const auto& definition) {
        return definition->m_nOrigin != kActionOriginFile;
    });
    std::set<std::string> seen;
    for (const std::string& name : projectPlugins) {
        // insert reports false for a name met before, so a plug-in listed twice shows its message
        // once at most.
        if (!seen.insert(name).second)
            continue;
        const CActionPlugin* plugin = plugins.FindByName(name);
        if (!plugin)
            continue;
        CXmlDocument doc;
        if (!doc.SetDocumentText(plugin->GetPluginActionXML())) {
            Notifier().Show(kPluginErrorCaption,
                            "Failed to read XML from plugin: " + plugin->GetPluginName() + "\n");
            continue;
        }
        if (!AppendFromXml(doc, kActionOriginPlugin, name))
            Notifier().Show(kPluginErrorCaption, "Failed to find main XML tag from plugin: " +
                                                     plugin->GetPluginName() + "\n");
    }
}

const CActionTemplate* CActionTemplateList::FindByName(const std::string& name) const
{
    // The definitions are held by unique_ptr, so the returned pointer stays valid while the vector
    // grows and ends when its definition is removed.
    for (const auto& definition : m_aTemplates) {
        if (definition->m_strName == name)
            return definition.get();
    }
    return nullptr;
}

bool CActionTemplateList::GetCalledActionName(const std::string& line, std::string& name) const
{
    if (line.find('\n') != std::string::npos)
        return false;
    size_t paren = line.find('(');
    if (paren == std::string::npos)
        return false;
    std::string called = Trimmed(line.substr(0, paren));
    // "result = Dialog.Message(a)" was cut at the bracket to "result = Dialog.Message"; the part
    // after the first "=" is then "Dialog.Message". Without "=" the whole text before the bracket
    // is taken as the name.
    size_t equals = called.find('=');
    if (equals != std::string::npos)
        called = Trimmed(called.substr(equals + 1));
    if (!FindByName(called))
        return false;
    // Written only on success; every false return leaves the caller's string untouched.
    name = called;
    return true;
}

std::string CActionTemplateList::GetSampleCall(const std::string& name) const
{
    const CActionTemplate* definition = FindByName(name);
    if (!definition)
        return "Unknown";
    std::string text;
    const std::string& type = definition->m_strReturnValueType;
    if (!type.empty() && type != "nil")
        text = type + " = ";
    text += definition->m_strName + " (";
    // Each argument adds its own separator, so with arguments the text reaches CloseArgumentList
    // still ending in ", "; an argument that is not a string contributes the separator alone.
    for (const CActionArgument& argument : definition->m_aArguments)
        text += (argument.m_strType == "string" ? "\"\"" : "") + std::string(", ");
    return CloseArgumentList(std::move(text));
}

std::string CActionTemplateList::GetNameList() const
{
    std::string text;
    for (const auto& definition : m_aTemplates)
        text += definition->m_strName + "\r\n";
    return text + "\r\n\r\nTOTAL: " + CountLine("%d\r\n", GetCount());
}

std::string CActionTemplateList::GetTextReport() const
{
    std::string text;
    for (const auto& definition : m_aTemplates) {
        text += "Action: " + definition->m_strName + "\r\n\r\n" + definition->GetPrototype() +
                "\r\n\r\nDescription: " + definition->m_strDescription + "\r\nArguments:\r\n";
        for (const CActionArgument& argument : definition->m_aArguments) {
            text += argument.m_strType + " " + argument.m_strName + Required(argument) + ": " +
                    argument.m_strDescription + DefaultParts(argument) + "\r\n";
        }
        text += std::string(66, '-') + "\r\n";
    }
    return text + "\r\n\r\nTOTAL: " + CountLine("%d\r\n", GetCount());
}

std::string CActionTemplateList::GetHtmlReport() const
{
    std::string text = "<!doctype html public \"-//W3C//DTD HTML 3.2 Final//EN\">\r\n"
                       "<html>\r\n<head>\r\n"
                       "<title>Quillmere Corporation - Ravolin Actions Report</title>\r\n"
                       "</head>\r\n<body>\r\n";
    for (const auto& definition : m_aTemplates) {
        text += "<h2>" + Html(definition->m_strName) + "</h2>\r\n<code>" +
                Html(definition->GetPrototype()) + "</code><br><b>Description:</b> " +
                Html(definition->m_strDescription) + "<br>\r\n<b>Arguments:</b>\r\n<br>";
        for (const CActionArgument& argument : definition->m_aArguments) {
            // Required returns fixed text and is written as it is; what comes from the definition
            // passes through Html, including the defaults DefaultParts has joined.
            text += Html(argument.m_strType) + " <b>" + Html(argument.m_strName) + " </b>" +
                    Required(argument) + ": " + Html(argument.m_strDescription) +
                    Html(DefaultParts(argument)) + "<br>";
        }
        text += "<hr>";
    }
    return text + "<br><b>TOTAL: " + CountLine("%d</b>\r\n", GetCount()) + "</body></html>\r\n";
}
