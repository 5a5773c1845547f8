#pragma once
// Asks the system clipboard for its text as UTF-8 bytes without waiting for them: the owner
// hands them over (a large text in many pieces) while the event loop goes on, so the windows
// answer meanwhile, and the bytes come to a callback on the UI thread. An owner in this process
// answers at once, before Start returns.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CClipboardUtf8Request {
public:
    // The text's bytes, any NULs the owner put at its end removed; nothing when the clipboard
    // offers no UTF-8 text.
    using Done = std::function<void(std::optional<std::string> utf8)>;

    // What the toolkit's callback holds of a request (opaque).
    struct SAwaited;

    CClipboardUtf8Request() = default;
    // An answer still awaited no longer reaches its callback.
    ~CClipboardUtf8Request();
    CClipboardUtf8Request(const CClipboardUtf8Request&) = delete;
    CClipboardUtf8Request& operator=(const CClipboardUtf8Request&) = delete;

    // On the UI thread: asks for the text; done gets the answer. A request still awaited keeps
    // its own callback.
    void Start(Done done);
    bool IsAwaited() const;

private:
    // The request awaited last; the toolkit's callback holds it too.
    std::shared_ptr<SAwaited> m_pAwaited;
};
