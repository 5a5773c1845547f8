#include "scripting/ui/foreign_paste.h"

#include "foundation/notifier.h"

#include <memory>
#include <new>
#include <utility>

void CForeignPaste::Start()
{
    if (m_nPastes++ > 0)
        return;
    m_Request.Start([this](std::optional<std::string> utf8) { OnBytes(std::move(utf8)); });
}

void CForeignPaste::OnBytes(std::optional<std::string> utf8)
{
    if (!utf8) {
        Deliver(std::nullopt, 0);
        return;
    }
    if (utf8->size() < kWorkerBytes) {
        char32_t refused = 0;
        Deliver(SPastedText::FromUtf8(*utf8, &refused), refused);
        return;
    }
    struct SResult {
        std::string utf8;
        std::optional<SPastedText> pasted;
        char32_t refused = 0;
    };
    auto result = std::make_shared<SResult>();
    result->utf8 = std::move(*utf8);
    m_Job.Start(
        [result](const CancelFlag&, const CBackgroundJob::LogSink&) {
            // Out of memory on the worker would end the program: the paste ends instead.
            int converted = 1;
            try {
                result->pasted = SPastedText::FromUtf8(result->utf8, &result->refused);
            } catch (const std::bad_alloc&) {
                result->pasted.reset();
                converted = 0;
            }
            result->utf8 = std::string();
            return converted;
        },
        {},
        [this, result](int converted) {
            if (converted)
                Deliver(std::move(result->pasted), result->refused);
            else
                OutOfMemory();
        });
}

void CForeignPaste::OutOfMemory()
{
    m_nPastes = 0;
    NotifyError("Out of memory while pasting; nothing was changed.");
}

void CForeignPaste::Deliver(std::optional<SPastedText> pasted, char32_t refused)
{
    const int pastes = m_nPastes;
    m_nPastes = 0;
    // One message says why, however many pastes it refuses.
    if (!pasted && refused != 0) {
        m_Handlers.refuse(refused);
        return;
    }
    for (int i = 0; i < pastes; ++i) {
        if (!pasted)
            m_Handlers.other();
        else if (i + 1 < pastes)
            m_Handlers.insert(*pasted);
        else
            m_Handlers.insert(std::move(*pasted));
    }
}
