#include "project/screen_lists_ahead.h"

#include "project/client_data.h"
#include "project/rv_doc_serializer.h"
#include "project/screen_list_data.h"
#include "project/server_file_data.h"
#include "screens/screen_model_kinds.h"

CScreenListsAhead::CScreenListsAhead(const CXmlDocument& doc) : m_Doc(doc) {}

CScreenListsAhead::~CScreenListsAhead() = default;

std::unique_ptr<CXmlPreloadResult> CScreenListsAhead::Read(const CXmlDocument& doc)
{
    // The document registers the kinds when it is made, maybe after this read has begun.
    RegisterScreenModelKinds();
    std::unique_ptr<CScreenListsAhead> ahead(new CScreenListsAhead(doc));
    ahead->ReadLists(CClientData::kElement, CClientData::kScreenListsElement);
    ahead->ReadLists(CServerFileData::kElement, CServerFileData::kScreenListsElement);
    if (ahead->m_aRead.empty())
        return nullptr;
    return ahead;
}

// As the open goes: from the root to the record's first element, to its first lists element.
void CScreenListsAhead::ReadLists(const char* record, const char* element)
{
    CXmlDocument cursor(m_Doc);
    if (!CRVDocSerializer::GoToRoot(cursor))
        return;
    if (!cursor.FindFirstChildElement(record) || !cursor.IntoElement() || !cursor.FindFirstChildElement(element))
        return;
    SRead read;
    read.iElement = cursor.GetChildPosition();
    XMLReadScreenLists(cursor, &read.lists, element, &read.problems);
    m_aRead.push_back(std::move(read));
}

bool CScreenListsAhead::Take(const CXmlDocument& doc, CScreenListVector& lists, std::vector<std::string>* pProblems)
{
    SRead* read = Find(doc);
    if (!read)
        return false;
    read->bTaken = true;
    lists = std::move(read->lists);
    if (pProblems)
        pProblems->insert(pProblems->end(), read->problems.begin(), read->problems.end());
    return true;
}

CScreenListsAhead::SRead* CScreenListsAhead::Find(const CXmlDocument& doc)
{
    // Copies of a document share its text: the same text object is the same parsed document.
    if (&doc.GetDocumentText() != &m_Doc.GetDocumentText())
        return nullptr;
    for (SRead& read : m_aRead) {
        if (read.iElement == doc.GetChildPosition() && !read.bTaken)
            return &read;
    }
    return nullptr;
}
