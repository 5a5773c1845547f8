/*
 * Loads the table that leads from topic keys to help pages and answers lookups in it. Pages of
 * actions are not in the table: their address is built from the action's name, after the action
 * catalogue confirms where the action comes from.
 */
#include "project/help_topic_map.h"

#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/action_template_list.h"

#include <filesystem>

bool CHelpTopicMap::Load(const std::string& mapFile, const std::string& helpFileName,
                         const std::string& helpFilePath)
{
    // The old topics go before any check, so a failed load leaves an empty map and not the pages
    // of an earlier file.
    m_aTopics.clear();
    m_strHelpFileName = helpFileName;
    m_strHelpFilePath = helpFilePath;
    if (mapFile.empty()) {
        NotifyError("Help topic ID filename is empty");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::exists(ToNativePath(mapFile), ec)) {
        NotifyError("Help topic ID file does not exist: " + mapFile);
        return false;
    }
    CXmlDocument doc;
    if (!doc.LoadFile(mapFile)) {
        NotifyError("Invalid XML file: " + mapFile);
        return false;
    }
    if (!doc.FindElement("RV20TopicIDMap")) {
        NotifyError("Invalid help topic ID file: " + mapFile);
        return false;
    }
    while (doc.FindChildElement("Topic")) {
        doc.IntoElement();
        // A new topic for each element keeps a missing "ID" or "Path" from taking over the text of
        // the one before.
        CHelpTopic topic;
        XMLReadString(doc, "ID", topic.m_strID);
        XMLReadString(doc, "Path", topic.m_strPath);
        m_aTopics.push_back(std::move(topic));
        doc.OutOfElement();
    }
    return true;
}

const CHelpTopic* CHelpTopicMap::FindTopic(const std::string& key) const
{
    // The search runs in file order, so of two topics with the same ID the earlier one wins.
    for (const CHelpTopic& topic : m_aTopics) {
        if (topic.m_strID == key)
            return &topic;
    }
    return nullptr;
}

std::string CHelpTopicMap::GetActionHelpUrl(const std::string& action,
                                            const CActionTemplateList& catalogue) const
{
    const CActionTemplate* definition = catalogue.FindByName(action);
    if (!definition) {
        NotifyError("The action \"" + action + "\" does not have a help topic");
        return {};
    }
    // Only actions defined by the catalogue's own files have a page here; for others the result is
    // empty without a message.
    if (definition->m_nOrigin != kActionOriginFile)
        return {};
    return "/Program_Reference/Actions/" + action + ".htm";
}
