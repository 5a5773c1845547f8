#pragma once
// A text that copies hold as one until one of them changes it: a project's script and the undo
// snapshots written of it keep one copy of its bytes, however large, until an edit makes the
// script's its own (Edit). Reads as a const std::string; assigned from one.
//
// A text may be shared with another thread (an undo snapshot written on a worker); it is only
// changed, and copies of it only made or dropped, while no other thread reads it.
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

class CSharedText {
public:
    CSharedText() = default;
    CSharedText(std::string text); // NOLINT(google-explicit-constructor): assigned as a string is
    CSharedText(const char* text) : CSharedText(std::string(text)) {} // NOLINT(google-explicit-constructor)
    // A template, so that only a string_view takes this way in (others convert to a text).
    template <class T, std::enable_if_t<std::is_same_v<T, std::string_view>, int> = 0>
    CSharedText& operator=(T text)
    {
        return *this = CSharedText(std::string(text));
    }
    // Takes over a text another holder shares (Share), without copying it.
    explicit CSharedText(std::shared_ptr<const std::string> text);

    const std::string& Get() const { return m_pText ? *m_pText : Empty(); }
    operator const std::string&() const { return Get(); } // NOLINT(google-explicit-constructor)
    operator std::string_view() const { return Get(); }   // NOLINT(google-explicit-constructor)

    // The text to change in place; copied first while another holder shares it.
    std::string& Edit();
    // The text as a handle that another holder keeps unchanged; null for an empty text.
    std::shared_ptr<const std::string> Share() const { return m_pText; }

    size_t size() const { return Get().size(); }
    bool empty() const { return Get().empty(); }
    const char* data() const { return Get().data(); }
    const char* c_str() const { return Get().c_str(); }
    void clear() { m_pText.reset(); }

    // One for each kind of text compared, so that none converts into another.
    friend bool operator==(const CSharedText& a, std::string_view b) { return std::string_view(a.Get()) == b; }
    friend bool operator==(const CSharedText& a, const std::string& b) { return a.Get() == b; }
    friend bool operator==(const CSharedText& a, const char* b) { return std::string_view(a.Get()) == b; }
    friend bool operator==(const CSharedText& a, const CSharedText& b)
    {
        return a.m_pText == b.m_pText || a.Get() == b.Get();
    }

private:
    static const std::string& Empty();

    // Null for an empty text. Never changed in place while another holder shares it.
    std::shared_ptr<std::string> m_pText;
};

std::ostream& operator<<(std::ostream& out, const CSharedText& text);
