#pragma once
// The system clipboard behind the IClipboard seam. Our texts go out twice: under a private
// format with their Windows-1252 bytes unchanged (so a copy and paste between our own windows
// keeps every byte), and as UTF-8 text for other programs. Reading prefers the private format;
// a text from another program with a character outside Windows-1252 is refused with a message
// naming it.
#include "foundation/clipboard.h"

class CWxClipboard final : public IClipboard {
public:
    static constexpr char kPrivateFormat[] = "application/x-ravolin-ansi-text";

    CWxClipboard() = default;
    CWxClipboard(const CWxClipboard&) = delete;
    CWxClipboard& operator=(const CWxClipboard&) = delete;
    ~CWxClipboard() override;

    // An empty text leaves the clipboard empty.
    bool SetText(const std::string& text, bool emptyFirst) override;
    std::optional<std::string> GetText() override;
    bool IsFormatAvailable(const std::string& formatName) override;
    bool SetData(const std::string& formatName, const std::string& bytes) override;
    std::optional<std::string> GetData(const std::string& formatName) override;
    // Where the display tells when the clipboard changes hands, the first bytes of a text are
    // kept until it does: a large text is read once, not at every update of a menu.
    std::optional<std::string> GetTextPrefix(size_t maxLength) override;
    // Asks the owner for its list of formats only, and keeps the answer (as the prefix above)
    // until the clipboard changes hands.
    bool HasText() override;

    // Called when the clipboard changed hands (by the display's notice).
    void OnOwnerChanged();

private:
    std::optional<std::string> ReadText(bool quiet);
    // Whether the display's notices of a change are being received (started at the first use).
    bool WatchOwnerChanges();

    // The first bytes of the text (nullopt inside: none), while the clipboard has not changed.
    std::optional<std::optional<std::string>> m_optPrefix;
    // Whether text is offered, while the clipboard has not changed.
    std::optional<bool> m_optHasText;
    bool m_bWatchStarted = false;
    bool m_bWatching = false;
};
