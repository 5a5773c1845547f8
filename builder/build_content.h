#pragma once
// What one build works on besides its log: the working copies of the open project that the build
// steps change instead of the document, and the collections the steps fill for the client data
// file. A builder owns one for the length of a build; the steps receive it.
#include "foundation/embedded_font_list.h"
#include "foundation/image_info_list.h"
#include "project/client_data.h"
#include "project/global_include_list.h"
#include "project/project_session_var_list.h"
#include "project/server_file_data.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_language_map.h"

#include <memory>
#include <string>
#include <vector>

class CBuildContent {
public:
    CBuildContent() = default;
    CBuildContent(const CBuildContent&) = delete;
    CBuildContent& operator=(const CBuildContent&) = delete;

    // The copies back to their defaults, every list and collection emptied.
    void Reset();

    // Working copies, read from the document's binary form at the start of a build.
    CClientData m_ClientData;   // EncryptionKey and ShortFileName come from the build settings
    CServerFileData m_ServerData;
    std::vector<std::unique_ptr<CVYXLanguageMap>> m_aProjectLanguages;
    CProjectSessionVarList m_SessionVars;
    CGlobalIncludeList m_IncludeList;

    // Collections the content steps fill.
    std::vector<std::unique_ptr<CVYXLanguageFile>> m_aLanguageFiles;
    CEmbeddedFontList m_EmbeddedFonts;
    CImageInfoList m_Images;
    // Full paths zipped into the client data file and deleted afterwards (prepared images).
    std::vector<std::string> m_aTempFiles;
    // Full paths zipped into the client data file and kept (plug-ins, scroll texts, the icon).
    std::vector<std::string> m_aSupportFiles;
    // The folder of the project file (native form), against which the project's relative paths
    // are read; empty for a project never saved.
    std::string m_strProjectFolder;
};
