#include "screens/document_context.h"

namespace {

IDocumentContext* g_document = nullptr;

} // namespace

IDocumentContext* DocumentContext() { return g_document; }

void SetDocumentContext(IDocumentContext* document) { g_document = document; }
