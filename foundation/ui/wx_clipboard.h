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
    // Asks the owner for its list of formats only and, where the display tells when the
    // clipboard changes hands, keeps the answer until it does.
    bool HasText() override;

    // Called when the clipboard changed hands (by the display's notice).
    void OnOwnerChanged();

private:
    // Whether the display's notices of a change are being received (started at the first use).
    bool WatchOwnerChanges();

    // Whether text is offered, while the clipboard has not changed.
    std::optional<bool> m_optHasText;
    bool m_bWatchStarted = false;
    bool m_bWatching = false;
};
