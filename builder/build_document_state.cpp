/*
 * Reads the stop state from the document; null means not stopped.
 */
#include "builder/build_document_state.h"

#include "screens/screen_document.h"

bool IsBuildStoppedByDocument(const IScreenDocument* document)
{
    return document && !document->IsBuildRunning();
}
