// Reads arbitrary bytes as a project file into the records of a project and writes what was read
// back: any input must end in a result (a project or an error text), never a crash or a hang.
#include "foundation/xml_document.h"
#include "project/client_data.h"
#include "project/global_include_list.h"
#include "project/project_data.h"
#include "project/project_session_var_list.h"
#include "project/rv_doc_serialize_data.h"
#include "project/rv_doc_serializer.h"
#include "project/server_file_data.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_language_map.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterScreenModelKinds();
    CClientData client;
    CServerFileData server;
    CProjectData project;
    std::vector<std::unique_ptr<CVYXLanguageMap>> languages;
    CGlobalIncludeList includes;
    CProjectSessionVarList vars;
    CRVDocSerializeData block;
    block.m_pClientData = &client;
    block.m_pServerData = &server;
    block.m_pProjectData = &project;
    block.m_pLanguages = &languages;
    block.m_pIncludes = &includes;
    block.m_pSessionVars = &vars;

    CXmlDocument doc;
    if (!doc.SetDocumentText(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    CRVDocSerializer serializer;
    serializer.Attach(&block);
    if (!serializer.ReadDocument(doc)) {
        // Every failure names what is wrong.
        if (serializer.GetLastError().empty())
            std::abort();
        return 0;
    }
    CXmlDocument out;
    serializer.WriteDocument(out, true);
    return 0;
}
