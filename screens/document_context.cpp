/*
 * Chooses the document a caller sees: an apart scope on the thread wins with null, then the
 * thread's own document, then the shared one.
 */
#include "screens/document_context.h"

namespace {

IDocumentContext* g_document = nullptr;
thread_local CDocumentApart* t_pApart = nullptr;
thread_local IDocumentContext* t_pOwnDocument = nullptr;

} // namespace

IDocumentContext* DocumentContext()
{
    if (t_pApart) {
        t_pApart->m_bAsked = true;
        return nullptr;
    }
    return t_pOwnDocument ? t_pOwnDocument : g_document;
}

void SetDocumentContext(IDocumentContext* document) { g_document = document; }

CDocumentApart::CDocumentApart() { t_pApart = this; }

CDocumentApart::~CDocumentApart() { t_pApart = nullptr; }

// Keeping the previous pointer lets these scopes nest, provided they end in reverse order.
CDocumentOnThread::CDocumentOnThread(IDocumentContext& document) : m_pPrevious(t_pOwnDocument)
{
    t_pOwnDocument = &document;
}

CDocumentOnThread::~CDocumentOnThread() { t_pOwnDocument = m_pPrevious; }
