#pragma once
// The screens of a project file written to the file one at a time while the rest of the file is
// built as one document: the saving side of CScreenPieceSource. The screen list writer handed a
// sink for the document (see SScreenListContext) hands it each screen; the sink leaves a placeholder
// "<Screen/>" in the document and writes the file up to it, then the screen's element, made in a
// small document of its own, where the placeholder stands. The file's bytes are those of the
// document holding every screen, but the text and element table of all the screens are never
// held at once: a save touches the memory of one screen rather than that of the whole file.
//
// The rest of the file goes to it as the document grows (CXmlFileStream), so meanwhile the
// document may only grow at its end, as the project's writers build it; Finish checks that it did.
#include "foundation/xml_document.h"
#include "foundation/xml_file_stream.h"

class CVYXScreenBase;

class CScreenPieceSink {
public:
    // Writes through fd (not owned, a new empty file) the text that doc is built into.
    CScreenPieceSink(int fd, CXmlDocument& doc);
    CScreenPieceSink(const CScreenPieceSink&) = delete;
    CScreenPieceSink& operator=(const CScreenPieceSink&) = delete;
    virtual ~CScreenPieceSink() = default;

    // What CVYXScreenBase::SaveXML(doc, true) does, the screen's element going to the file.
    void WriteScreen(CXmlDocument& doc, CVYXScreenBase& screen);
    // Writes the rest of the document. False, with errno set, when the file could not be written
    // or synced, or the document changed before what was already written.
    bool Finish();

private:
    CXmlFileStream m_stream;
    CXmlDocument m_piece;
};
