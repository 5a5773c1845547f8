#include "screens/document_context.h"

namespace {

IDocumentContext* g_document = nullptr;
thread_local CDocumentApart* t_pApart = nullptr;

} // namespace

IDocumentContext* DocumentContext()
{
    if (t_pApart) {
        t_pApart->m_bAsked = true;
        return nullptr;
    }
    return g_document;
}

void SetDocumentContext(IDocumentContext* document) { g_document = document; }

CDocumentApart::CDocumentApart() { t_pApart = this; }

CDocumentApart::~CDocumentApart() { t_pApart = nullptr; }
