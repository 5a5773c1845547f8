#include "builder/build_document_state.h"

#include "screens/document_context.h"

bool IsBuildStoppedByDocument()
{
    IDocumentContext* document = DocumentContext();
    return document && !document->IsBuildRunning();
}
