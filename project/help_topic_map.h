#pragma once
// The map from help topic keys ("CONTENTS", "CODE_SIGNING", "UPLOAD", ...) to the pages of the
// help file, read from the topic map file "Data/_help_map.xml": root "RV20TopicIDMap" with one
// "Topic" per key, each holding "ID" (the key) and "Path" (the page, beginning with "/"). Dialogs
// name keys, never pages; the UI's help viewer opens the page a key maps to.
#include <string>
#include <vector>

class CActionTemplateList;

struct CHelpTopic {
    std::string m_strID;
    std::string m_strPath;
};

class CHelpTopicMap {
public:
    CHelpTopicMap() = default;
    virtual ~CHelpTopicMap() = default;

    // Replaces the map with the topics of the map file, in file order ("Topic" elements without
    // "ID" or "Path" give entries with that text empty). The help file's bare name and full path
    // are kept first, whatever happens. A missing, unreadable or malformed map file, or one
    // without the root, gets an "Error" message box and false.
    bool Load(const std::string& mapFile, const std::string& helpFileName,
              const std::string& helpFilePath);

    // The first topic whose ID equals key exactly (with case), or null: a missing key shows
    // nothing and says nothing.
    const CHelpTopic* FindTopic(const std::string& key) const;

    // The help page of a built-in action, "/Program_Reference/Actions/<name>.htm"; empty for a
    // plug-in action. An action not in the catalogue gets an "Error" message box and an empty text.
    std::string GetActionHelpUrl(const std::string& action, const CActionTemplateList& catalogue) const;

    const std::vector<CHelpTopic>& GetTopics() const { return m_aTopics; }
    const std::string& GetHelpFileName() const { return m_strHelpFileName; }
    const std::string& GetHelpFilePath() const { return m_strHelpFilePath; }

private:
    std::vector<CHelpTopic> m_aTopics;
    std::string m_strHelpFileName;
    std::string m_strHelpFilePath;
};
