#pragma once
// What the screen-list reader and writer use besides the document when a whole project is read or
// saved: made by the caller that reads or saves the file and handed down through the records to
// their screen lists. Empty, the lists are read from and written into the document alone, as
// every other reader and writer of records does.
class CScreenListsAhead;
class CScreenPieceSink;
class CScreenPieceSource;

struct SScreenListContext {
    // A build's screens, read from the file only when the reader comes to their placeholders.
    CScreenPieceSource* pPieces = nullptr;
    // The lists read ahead on the thread that parsed the file.
    CScreenListsAhead* pAhead = nullptr;
    // A save's screens, written to the file one at a time.
    CScreenPieceSink* pSink = nullptr;
};
