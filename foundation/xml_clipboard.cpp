#include "foundation/xml_clipboard.h"

#include "foundation/clipboard.h"
#include "foundation/notifier.h"
#include "foundation/xml_document.h"

bool CopyXmlToClipboard(const CXmlDocument& doc)
{
    if (doc.GetLeftOutCharacter()) {
        NotifyError(doc.LeftOutMessage() + " Nothing was copied.");
        return false;
    }
    CopyTextToClipboard(doc.GetDocumentText(), true);
    return true;
}
