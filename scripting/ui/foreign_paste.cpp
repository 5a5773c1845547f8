#include "scripting/ui/foreign_paste.h"

#include "foundation/paste_all_or_nothing.h"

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
        Deliver(std::nullopt, {});
        return;
    }
    if (utf8->size() < kWorkerBytes) {
        Finish(Convert(*utf8));
        return;
    }
    auto result = std::make_shared<std::pair<std::string, SConverted>>(std::move(*utf8), SConverted{});
    m_Job.Start(
        [result](const CancelFlag&, const CBackgroundJob::LogSink&) {
            result->second = Convert(result->first);
            result->first = std::string();
            return 0;
        },
        {}, [this, result](int) { Finish(std::move(result->second)); });
}

CForeignPaste::SConverted CForeignPaste::Convert(const std::string& utf8)
{
    SConverted converted;
    // Out of memory on the worker would end the program: the paste ends instead.
    try {
        char32_t refused = 0;
        converted.pasted = SPastedText::FromUtf8(utf8, &refused);
        // Where the refused characters lie is looked for here, on the worker for a large text.
        if (!converted.pasted && refused != 0)
            converted.refused = SRefusedCharacters::Find(utf8);
    } catch (const std::bad_alloc&) {
        converted.pasted.reset();
        converted.bOutOfMemory = true;
    }
    return converted;
}

void CForeignPaste::Finish(SConverted converted)
{
    if (!converted.bOutOfMemory) {
        Deliver(std::move(converted.pasted), converted.refused);
        return;
    }
    // Every paste asked for ends, with one message.
    m_nPastes = 0;
    NotifyPasteOutOfMemory();
}

void CForeignPaste::Deliver(std::optional<SPastedText> pasted, const SRefusedCharacters& refused)
{
    const int pastes = m_nPastes;
    m_nPastes = 0;
    // One message says why, however many pastes it refuses.
    if (!pasted && refused.count != 0) {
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
