#pragma once
// Where a document that is written to a file while it is built sends the large texts it is given
// (see CXmlDocument::SetTextOutlet): the text goes to the file in pieces, escaped from the
// caller's own string, and the document holds the element empty in its place, so that neither
// the text nor an escaped copy of it is ever held whole.
#include <cstddef>
#include <string_view>

class IXmlTextOutlet {
public:
    virtual ~IXmlTextOutlet() = default;
    // Writes the document's text from where it was last written up to nEnd. What comes before
    // nEnd does not change afterwards.
    virtual void WriteDocumentUpTo(size_t nEnd) = 0;
    // Counts the document's text up to nEnd as written: the bytes put before stand for it.
    virtual void PassDocumentUpTo(size_t nEnd) = 0;
    // Writes bytes of the file that the document does not hold.
    virtual void Put(std::string_view bytes) = 0;
};
