/*
 * Builds script text in m_strText and copies it into a matching event; storing does not clear it,
 * so one text can go to several events.
 */
#include "import_v1/script_text_builder.h"

#include "screens/qm_event.h"

#include "platform/ansi_text.h"

void CScriptTextBuilder::AddLine(std::string_view text, int32_t indent)
{
    const std::string tabs(indent > 0 ? static_cast<size_t>(indent) : 0, '\t');
    std::string lines = tabs;
    size_t begin = 0;
    // Each inner CR LF is copied and followed by new tabs: "a\r\nb" with indent 1 adds
    // "\ta\r\n\tb\r\n". A trailing CR LF therefore adds a further line holding only tabs.
    for (size_t pos = text.find("\r\n"); pos != std::string_view::npos;
         pos = text.find("\r\n", begin)) {
        lines.append(text.substr(begin, pos + 2 - begin));
        lines += tabs;
        begin = pos + 2;
    }
    lines.append(text.substr(begin));
    m_strText += lines + "\r\n";
}

void CScriptTextBuilder::StoreInScreenEvent(CVYXScreenBase* screen,
                                            std::string_view eventName) const
{
    if (screen)
        StoreInEvent(screen->m_aEvents, eventName);
}

void CScriptTextBuilder::StoreInEvent(CEventList& events, std::string_view eventName) const
{
    for (auto& event : events) {
        if (event && AnsiEqualNoCase(event->m_strName, eventName)) {
            event->m_strScript = m_strText;
            return;
        }
    }
}
