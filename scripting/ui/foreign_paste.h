#pragma once
// Paste of another program's text into the script editor: the clipboard's UTF-8 bytes are asked
// for without waiting (the windows answer while the owner hands them over), converted in one pass
// (SPastedText), on a worker when they are large, and handed to the editor on the UI thread.
// Pastes asked for while one is under way are counted and each gets the text, in order.
#include "foundation/pasted_text.h"
#include "foundation/ui/clipboard_utf8_request.h"
#include "foundation/ui/window_job.h"

#include <functional>
#include <optional>
#include <string>

class CForeignPaste {
public:
    // A text this long or longer is converted on a worker.
    static constexpr size_t kWorkerBytes = 1024 * 1024;

    struct SHandlers {
        // The converted text, for the selection as it stands when the text is ready.
        std::function<void(SPastedText)> insert;
        // Characters the script cannot hold: the first, where it lies, how many.
        std::function<void(const SRefusedCharacters&)> refuse;
        // No UTF-8 text on the clipboard, or not plain text: the editor's slower way.
        std::function<void()> other;
    };

    explicit CForeignPaste(SHandlers handlers) : m_Handlers(std::move(handlers)) {}

    // The clipboard's bytes as the script holds them; out of memory gives no text, and says so in
    // bOutOfMemory.
    struct SConverted {
        std::optional<SPastedText> pasted;
        // With no text: the characters that refused it (none for bytes that are no plain text).
        SRefusedCharacters refused;
        bool bOutOfMemory = false;
    };
    static SConverted Convert(const std::string& utf8);

    // On the UI thread: one more paste of the clipboard's text.
    void Start();
    bool IsBusy() const { return m_nPastes > 0; }

private:
    void OnBytes(std::optional<std::string> utf8);
    void Deliver(std::optional<SPastedText> pasted, const SRefusedCharacters& refused);
    void Finish(SConverted converted);

    SHandlers m_Handlers;
    // Pastes asked for and not yet handed over.
    int m_nPastes = 0;
    CClipboardUtf8Request m_Request;
    // Last: its thread ends before the other members go.
    CWindowJob m_Job;
};
