#pragma once
// A message id ("IDS_HEADER_TEXT"). The tables of a project hold hundreds of thousands of
// messages but only a few hundred different ids, so every id is kept once for the whole process
// (interned) and a message holds only a pointer to it: copies and moves cost nothing, and no
// message allocates for its id. The ids interned stay until the process ends; they are a
// vocabulary, not data, and a table that dies does not free them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string_view>

class CMessageId {
public:
    CMessageId() = default;
    explicit CMessageId(std::string_view id) : m_pszId(Intern(id)) {}
    // Copies keep the pointer; a moved-from id is empty, as a moved-from text is.
    CMessageId(const CMessageId& other) = default;
    CMessageId(CMessageId&& other) noexcept : m_pszId(other.m_pszId) { other.m_pszId = kEmpty; }
    CMessageId& operator=(const CMessageId& other) = default;
    CMessageId& operator=(CMessageId&& other) noexcept;
    ~CMessageId() = default;

    std::string_view View() const { return {m_pszId, size()}; }
    operator std::string_view() const { return View(); }
    // Terminated; an id holding a zero byte ends there for c_str, not for View.
    const char* c_str() const { return m_pszId; }
    size_t size() const;
    bool empty() const { return size() == 0; }

    friend bool operator==(const CMessageId& id, std::string_view other) { return id.View() == other; }

private:
    // The interned copy of id: its characters, terminated, with its length in the four bytes
    // before them. Safe to call from any thread.
    static const char* Intern(std::string_view id);

    // The empty id: a length of 0, then the terminator.
    static constexpr char kEmptyEntry[sizeof(uint32_t) + 1] = {};
    static constexpr const char* kEmpty = kEmptyEntry + sizeof(uint32_t);

    const char* m_pszId = kEmpty;
};

inline size_t CMessageId::size() const
{
    uint32_t length;
    std::memcpy(&length, m_pszId - sizeof length, sizeof length);
    return length;
}

std::ostream& operator<<(std::ostream& out, const CMessageId& id);
