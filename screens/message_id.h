#pragma once
// A message id ("IDS_HEADER_TEXT"). An id of up to kMostKeptInside characters, as every id the
// screen kinds make, is kept inside the message: the tables of a project hold tens of thousands
// of messages, which would otherwise take an allocation for each id. Longer ids go on the heap.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string_view>

class CMessageId {
public:
    static constexpr size_t kMostKeptInside = 39;

    CMessageId() = default;
    explicit CMessageId(std::string_view id) { Assign(id); }
    CMessageId(const CMessageId& other) { Assign(other.View()); }
    CMessageId(CMessageId&& other) noexcept { Take(other); }
    CMessageId& operator=(const CMessageId& other);
    CMessageId& operator=(CMessageId&& other) noexcept;
    ~CMessageId() = default;

    std::string_view View() const { return {c_str(), m_nLength}; }
    operator std::string_view() const { return View(); }
    const char* c_str() const { return m_pLong ? m_pLong.get() : m_szInside; }
    size_t size() const { return m_nLength; }
    bool empty() const { return m_nLength == 0; }

    friend bool operator==(const CMessageId& id, std::string_view other) { return id.View() == other; }

private:
    void Assign(std::string_view id);
    void Take(CMessageId& other) noexcept;

    std::unique_ptr<char[]> m_pLong; // the id when longer than kMostKeptInside
    uint32_t m_nLength = 0;
    char m_szInside[kMostKeptInside + 1] = {};
};

std::ostream& operator<<(std::ostream& out, const CMessageId& id);
