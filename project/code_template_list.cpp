/*
 * Walks the templates of a file and keeps those that load, numbering them as it goes.
 */
#include "project/code_template_list.h"

#include "foundation/xml_document.h"

void CCodeTemplateList::Load(std::string_view path)
{
    m_aTemplates.clear();
    CXmlDocument doc;
    if (!doc.LoadFile(path) || !doc.FindElement("QMCodeTemplates"))
        return;
    while (doc.FindChildElement("Template")) {
        auto codeTemplate = std::make_unique<CCodeTemplate>();
        if (!codeTemplate->LoadXML(doc))
            continue;
        // Taken before push_back, so skipped templates leave no gap: if the second of three fails,
        // the third gets 20001.
        codeTemplate->m_nCommandID = kFirstCommandID + static_cast<int>(m_aTemplates.size());
        m_aTemplates.push_back(std::move(codeTemplate));
    }
}
