#pragma once
// Windows-1252 bytes kept in step with an edit control that holds the same text as UTF-8. The
// control reports each insert and delete with its UTF-8 position and length; the mirror applies
// it to the bytes, so an edit costs in proportion to its size and its distance from the previous
// one, never to the size of the text. The two positions differ only after bytes 0x80-0xFF (two
// or three UTF-8 bytes each): while the text has none, a position is its own offset.
#include "foundation/shared_text.h"

#include <cstddef>
#include <string>
#include <string_view>

class CAnsiTextMirror {
public:
    // The bytes to keep in step (not owned; null: none). They must equal the control's text now.
    // A text shared with undo snapshots is made its own at the first change.
    void Attach(CSharedText* text);
    CSharedText* GetText() const { return m_pText; }
    // The bytes were replaced whole and again equal the control's text.
    void Reset();

    // ansi: the inserted text in Windows-1252, inserted at the control's UTF-8 position.
    void Insert(size_t utf8Position, std::string_view ansi);
    // The same; into an empty text the bytes are taken over, not copied (a large paste).
    void InsertTaken(size_t utf8Position, std::string&& ansi);
    // The control deleted utf8Length bytes at utf8Position.
    void Erase(size_t utf8Position, size_t utf8Length);

    // Makes the text this holder's own and gives it room for bytes more, so that the change that
    // follows takes no memory: the one way an edit can fail for memory (std::bad_alloc), before
    // the control makes it.
    void PrepareChange(size_t bytes);

    // The byte offset of a UTF-8 position of the control (the position of a character start).
    size_t OffsetOf(size_t utf8Position);

    // After an insert of this many bytes or more the text keeps as much room for the typing that
    // follows: the next key then never copies the whole text into a larger buffer.
    static constexpr size_t kRoomAfterLargeInsert = size_t{1} << 20;

    // The number of UTF-8 bytes of a Windows-1252 byte, and of a text.
    static size_t Utf8LengthOf(char ansi);
    static size_t Utf8SizeOf(std::string_view ansi);

private:
    void MoveAnchorTo(size_t utf8Position);
    void KeepRoomAfter(size_t inserted);

    CSharedText* m_pText = nullptr;
    // Bytes 0x80-0xFF in the text.
    size_t m_nHighBytes = 0;
    // A UTF-8 position and its offset, both at a character start: the last place looked up.
    size_t m_nAnchorPosition = 0;
    size_t m_nAnchorOffset = 0;
};
