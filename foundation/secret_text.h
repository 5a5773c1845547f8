#pragma once
// A secret a person typed (the password of a signing certificate) held for one use: never copied,
// and its bytes are overwritten when it is cleared, replaced, moved from or destroyed, so that it
// does not linger in freed memory.
#include <string>
#include <string_view>

class CSecretText {
public:
    CSecretText() = default;
    ~CSecretText() { Clear(); }
    CSecretText(const CSecretText&) = delete;
    CSecretText& operator=(const CSecretText&) = delete;
    // The other is wiped: a short text lives inside the string object itself, which a plain
    // move would leave behind.
    CSecretText(CSecretText&& other) noexcept;
    CSecretText& operator=(CSecretText&& other) noexcept;

    // Replaces the secret with a copy of text (the caller wipes its own).
    void Assign(std::string_view text);
    const std::string& Get() const { return m_strText; }
    bool IsEmpty() const { return m_strText.empty(); }
    // Overwrites every byte of the buffer, then empties it.
    void Clear() noexcept;

    // Overwrites every byte of a string's buffer, then empties it.
    static void Wipe(std::string& text) noexcept;

private:
    std::string m_strText;
};
