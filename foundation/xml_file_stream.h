#pragma once
// A document written to a file while it is built: the part of its text that can no longer change
// goes to the file as the document grows, and its large texts go there from their callers' own
// strings (the document's text outlet, see CXmlDocument::SetTextOutlet). The file's bytes are
// those of the document that would be built without it.
//
// The document may only grow at its end meanwhile, as writers that build a file's document do;
// Finish checks that what was written still stands in it.
//
// The file is made durable in the background as it grows (CDataSyncAhead), so that an atomic
// save's closing fsync waits only for its tail.
#include "foundation/data_sync_ahead.h"
#include "foundation/xml_text_outlet.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CXmlDocument;

class CXmlFileStream : public IXmlTextOutlet {
public:
    // Writes through fd (not owned, a new empty file) the text that doc is built into, and is the
    // document's text outlet while it lives.
    CXmlFileStream(int fd, CXmlDocument& doc);
    CXmlFileStream(const CXmlFileStream&) = delete;
    CXmlFileStream& operator=(const CXmlFileStream&) = delete;
    ~CXmlFileStream() override;

    const CXmlDocument& Document() const { return m_doc; }
    void WriteDocumentUpTo(size_t nEnd) override;
    void PassDocumentUpTo(size_t nEnd) override;
    void Put(std::string_view bytes) override;
    // Writes the rest of the document. False, with errno set, when the file could not be written
    // or synced, would be larger than a document may be, or the document changed before what
    // was already written.
    bool Finish();

private:
    // Counts the document's text up to nEnd as passed; false when it is before what was passed.
    bool Pass(size_t nEnd, std::string_view& passed);
    void Flush();
    void WriteOut(std::string_view bytes);

    int m_fd;
    CXmlDocument& m_doc;
    size_t m_nPassed = 0;           // how much of the document's text was written or stood for
    unsigned long m_nPassedCrc = 0; // the CRC-32 of that text
    uint64_t m_nWritten = 0;        // bytes of the file, the buffer's included
    std::string m_strBuffer;
    CDataSyncAhead m_syncAhead;
    size_t m_nUnsynced = 0; // bytes written since a background sync was last asked for
    int m_nError = 0;       // errno of the first failure; nothing is written after it
};
