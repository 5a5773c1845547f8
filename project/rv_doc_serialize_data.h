#pragma once
// The records that take part in one write or read of a project file. The document fills a block
// on the stack with pointers to its own members for every save, autosave, open and template
// load; nothing here is owned by the block.
#include <memory>
#include <string>
#include <vector>

class CClientData;
class CGlobalIncludeList;
class CProjectData;
class CProjectSessionVarList;
class CServerFileData;
class CVYXLanguageMap;

struct CRVDocSerializeData {
    CClientData* m_pClientData = nullptr;
    CServerFileData* m_pServerData = nullptr;
    CProjectData* m_pProjectData = nullptr; // holds the build settings
    std::vector<std::unique_ptr<CVYXLanguageMap>>* m_pLanguages = nullptr;
    CGlobalIncludeList* m_pIncludes = nullptr;
    CProjectSessionVarList* m_pSessionVars = nullptr;
    // The version of the environment written as "ProductVersion" ("%d.%d.%d.%d").
    std::string m_strProductVersion;
};
