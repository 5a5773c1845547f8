#include "builder/build_document_state.h"

#include "screens/document_context.h"

bool IsBuildStoppedByDocument(const IDocumentContext* document)
{
    return document && !document->IsBuildRunning();
}
