#pragma once
// Splits a text at a delimiter string into a list of items (comma lists, lines, path lists,
// version numbers).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CTokenizer {
public:
    // Stores the settings and, when a text is given, splits it at once. The hooks called while
    // splitting from here are this class's own (a derived class is not built yet).
    explicit CTokenizer(std::optional<std::string_view> text = std::nullopt,
                        std::string_view delimiter = {}, bool keepEmpty = false,
                        bool trim = false, std::string_view trimChars = {});
    virtual ~CTokenizer() = default;

    CTokenizer(const CTokenizer&) = default;
    CTokenizer& operator=(const CTokenizer&) = default;

    // Replaces every setting and splits anew. The delimiter is matched whole and with case;
    // with trim set, each item loses white space (or, when trimChars is not empty, every
    // character of trimChars) at both ends.
    void Split(std::string_view text, std::string_view delimiter, bool keepEmpty = false,
               bool trim = false, std::string_view trimChars = {});

    int GetCount() const;
    // The item, or an empty text for an index out of range.
    std::string GetAt(int index) const;
    const std::vector<std::string>& GetItems() const { return m_items; }

protected:
    // Asked before every search for the next delimiter; true ends splitting early.
    virtual bool ShouldStop();
    // Called with every piece just before it is appended.
    virtual void OnItem(std::string item);

    std::vector<std::string> m_items;

private:
    void SplitStored();
    std::string TrimPiece(std::string_view piece) const;
    void AppendPiece(std::string_view piece);

    std::string m_text;
    std::string m_delimiter;
    std::string m_trimChars;
    bool m_keepEmpty = false;
    bool m_trim = false;
};
