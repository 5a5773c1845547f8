#pragma once
// The screens of a project file written to the file one at a time while the rest of the file is
// built as one document: the saving side of CScreenPieceSource. While a sink is active for a
// document, the screen list writer hands it each screen; the sink leaves a placeholder
// "<Screen/>" in the document and writes the file up to it, then the screen's element, made in a
// small document of its own, where the placeholder stands. The file's bytes are those of the
// document holding every screen, but the text and element table of all the screens are never
// held at once: a save touches the memory of one screen rather than that of the whole file.
//
// What comes before a placeholder is written as the placeholder is added, so meanwhile the
// document may only grow at its end, as the project's writers build it; Finish checks that it
// did.
//
// The file is made durable in the background as it grows (CDataSyncAhead), so that the atomic
// save's closing fsync waits only for the tail of a large project.
#include "foundation/data_sync_ahead.h"
#include "foundation/xml_document.h"

#include <cstddef>
#include <string>

class CVYXScreenBase;

class CScreenPieceSink {
public:
    // Writes through fd (not owned, a new empty file) the text that doc is built into.
    CScreenPieceSink(int fd, const CXmlDocument& doc);
    CScreenPieceSink(const CScreenPieceSink&) = delete;
    CScreenPieceSink& operator=(const CScreenPieceSink&) = delete;
    virtual ~CScreenPieceSink() = default;

    // What CVYXScreenBase::SaveXML(doc, true) does, the screen's element going to the file.
    void WriteScreen(CXmlDocument& doc, CVYXScreenBase& screen);
    // Writes the rest of the document. False, with errno set, when the file could not be written
    // or synced, or the document changed before what was already written.
    bool Finish();

    // The sink the screen list writer hands the screens written into doc, or null.
    static CScreenPieceSink* ActiveFor(const CXmlDocument& doc);

    // Makes a sink the active one for its lifetime.
    class CActiveScope {
    public:
        explicit CActiveScope(CScreenPieceSink& sink);
        ~CActiveScope();
        CActiveScope(const CActiveScope&) = delete;
        CActiveScope& operator=(const CActiveScope&) = delete;

    private:
        CScreenPieceSink* m_pWas;
    };

private:
    void PassDocumentUpTo(size_t nEnd);
    void Put(std::string_view text);
    bool Flush();

    int m_fd;
    const CXmlDocument& m_doc;
    CXmlDocument m_piece;
    // The document's text up to where it has been written, placeholders included.
    std::string m_strPassed;
    std::string m_strBuffer;
    CDataSyncAhead m_syncAhead;
    size_t m_nUnsynced = 0; // bytes written since a background sync was last asked for
    int m_nError = 0; // errno of the first failed write; nothing is written after it
};
