#pragma once
// The screens of a project file, read from the file one at a time while the rest of the file is
// read as one document (see CProjectSkeletonReader). In that document each screen's element is a
// placeholder, "<Screen BuildPiece="N"/>"; the screen list reader handed a source (see
// SScreenListContext) asks it for the screen a placeholder stands for and reads that instead, in a small document of its
// own, so that the text of all the screens is never held at once.
#include "foundation/unique_fd.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class CXmlDocument;

class CScreenPieceSource {
public:
    static constexpr const char* kPlaceholderAttribute = "BuildPiece";

    // Where one screen's element lies in the file.
    struct Piece {
        uint64_t nOffset = 0;
        uint64_t nLength = 0;
    };

    // Opens the file (stored or native path) read-only. It stays open until the source goes: a
    // project saved over meanwhile is a new file, and the pieces keep coming from the one scanned.
    explicit CScreenPieceSource(const std::string& path);
    CScreenPieceSource(const CScreenPieceSource&) = delete;
    CScreenPieceSource& operator=(const CScreenPieceSource&) = delete;
    virtual ~CScreenPieceSource() = default;

    // The open file, or -1 when it could not be opened.
    int GetFd() const { return m_fd.Get(); }
    // Adds a piece; its index is the count before.
    void AddPiece(const Piece& piece)
    {
        m_aPieces.push_back(piece);
        m_nPiecesEnd = std::max(m_nPiecesEnd, piece.nOffset + piece.nLength);
    }
    size_t GetPieceCount() const { return m_aPieces.size(); }
    static std::string PlaceholderMarkup(size_t nPiece);
    // The size of the document a piece is read into.
    static uint64_t DocumentSize(const Piece& piece);

    // Whether the element at doc's child position is one of this source's placeholders.
    bool IsPlaceholder(const CXmlDocument& doc) const;
    // Reads the placeholder's screen into piece, with the screen's element as piece's child
    // position, as the placeholder is doc's. False, marking the source failed, when the file cannot
    // be read there or no longer holds a screen's element there.
    bool Open(const CXmlDocument& doc, CXmlDocument& piece);
    // Whether a screen could not be read: what was read then lacks it.
    bool HasFailed() const { return m_bFailed; }

private:
    bool ReadPiece(size_t nPiece, std::string& text);
    // The piece's bytes into out: from the read-ahead when it holds them past what it gave
    // already, else from the file, which also reads ahead over the pieces that follow.
    bool ReadPieceBytes(const Piece& where, char* out);
    bool Fail();

    CUniqueFd m_fd;
    std::vector<Piece> m_aPieces;
    uint64_t m_nPiecesEnd = 0; // where the last piece in the file ends
    // The bytes of the file from m_nAheadStart on, read ahead of the pieces that lie in them:
    // pieces are asked for in file order, and one read of many saves a call for each.
    std::string m_strAhead;
    uint64_t m_nAheadStart = 0;
    // Bytes of the read-ahead before this offset were handed out; asked for again, they are read
    // again, so that a piece asked for twice comes from the file as it is then.
    uint64_t m_nAheadGiven = 0;
    std::string m_strText; // the document a piece is read into, its storage used again
    bool m_bFailed = false;
};
