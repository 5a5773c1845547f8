/*
 * Cuts a stored copy of the text at its delimiter and collects the pieces in m_items. The
 * constructor and Split fill the settings first and then run SplitStored, which hands pieces to
 * AppendPiece for trimming, the empty check and the OnItem hook. ShouldStop is asked before each
 * search, so a derived class can end the loop and keep the items found so far.
 */
#include "foundation/tokenizer.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

} // namespace

CTokenizer::CTokenizer(std::optional<std::string_view> text, std::string_view delimiter,
                       bool keepEmpty, bool trim, std::string_view trimChars)
    : m_text(text.value_or(std::string_view{})), m_delimiter(delimiter), m_trimChars(trimChars),
      m_keepEmpty(keepEmpty), m_trim(trim)
{
    // A missing text leaves the list empty, but an empty text is split: with no delimiter it gives
    // one empty item.
    if (text)
        SplitStored();
}

void CTokenizer::Split(std::string_view text, std::string_view delimiter, bool keepEmpty,
                       bool trim, std::string_view trimChars)
{
    m_text = text;
    m_delimiter = delimiter;
    m_keepEmpty = keepEmpty;
    m_trim = trim;
    m_trimChars = trimChars;
    SplitStored();
}

int CTokenizer::GetCount() const
{
    return static_cast<int>(m_items.size());
}

std::string CTokenizer::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    return m_items[static_cast<size_t>(index)];
}

bool CTokenizer::ShouldStop()
{
    return false;
}

void CTokenizer::OnItem(std::string)
{
}

void CTokenizer::SplitStored()
{
    m_items.clear();
    // Without a delimiter the whole text is the one item, untrimmed and without a call to OnItem.
    if (m_delimiter.empty()) {
        m_items.push_back(m_text);
        return;
    }
    if (m_keepEmpty && m_text == m_delimiter) {
        m_items.assign(2, std::string());
        return;
    }
    size_t offset = 0;
    while (!ShouldStop()) {
        size_t found = m_text.find(m_delimiter, offset);
        std::string_view rest = std::string_view(m_text).substr(offset);
        AppendPiece(found == std::string::npos ? rest : rest.substr(0, found - offset));
        if (found == std::string::npos)
            return;
        offset = found + m_delimiter.size();
        // A delimiter at the very end leaves one more empty piece: "a,b," gives "a", "b", "" with
        // keepEmpty and "a", "b" without.
        if (offset == m_text.size()) {
            if (m_keepEmpty)
                m_items.emplace_back();
            return;
        }
    }
}

std::string CTokenizer::TrimPiece(std::string_view piece) const
{
    std::string_view set = m_trimChars.empty() ? kWhiteSpace : std::string_view(m_trimChars);
    size_t first = piece.find_first_not_of(set);
    if (first == std::string_view::npos)
        return {};
    size_t last = piece.find_last_not_of(set);
    return std::string(piece.substr(first, last - first + 1));
}

void CTokenizer::AppendPiece(std::string_view piece)
{
    std::string item = m_trim ? TrimPiece(piece) : std::string(piece);
    // Tested after trimming, so a piece of blanks alone is dropped too when trim is set.
    if (!m_keepEmpty && item.empty())
        return;
    // The item is not in the list yet, so GetCount() inside the hook is the index it will get.
    OnItem(item);
    m_items.push_back(std::move(item));
}
