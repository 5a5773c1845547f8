/*
 * Asks for the document at each call, so the names follow whichever project is open then.
 */
#include "project/document_variable_source.h"

#include "project/design_doc.h"

void CDocumentVariableSource::GetVariableNames(std::vector<std::string>& names)
{
    if (CDesignDoc* doc = m_Document ? m_Document() : nullptr)
        doc->GetVariableNames(names);
}
