#pragma once
// Collects the Lua text of a converted script line by line, with tab indentation and CR LF line
// ends, and finally stores it as the script of a screen event.
#include "screens/vyx_screen_base.h"

#include <cstdint>
#include <string>
#include <string_view>

class CScriptTextBuilder {
public:
    virtual ~CScriptTextBuilder() = default;

    void Clear() { m_strText.clear(); }
    // Appends the text, each of its lines (CR LF inside it ends one) preceded by indent tabs,
    // then CR LF. An indent of 0 or less adds no tabs.
    void AddLine(std::string_view text, int32_t indent);
    // Stores the text in the screen's event of that name; nothing without a screen.
    void StoreInScreenEvent(CVYXScreenBase* screen, std::string_view eventName) const;
    // The first event named so (ignoring case) gets the text as its script; else nothing changes.
    void StoreInEvent(CEventList& events, std::string_view eventName) const;

    std::string m_strText;
};
