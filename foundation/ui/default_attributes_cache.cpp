/*
 * Keeps one answer about a window's default attributes and drops it on a colour or resolution
 * change, so that the next Get asks again.
 */
#include "foundation/ui/default_attributes_cache.h"

CDefaultAttributesCache::CDefaultAttributesCache(wxWindow& window)
{
    window.Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        // The event is skipped afterwards so that other handlers see it too.
        m_Attributes.reset();
        event.Skip();
    });
    window.Bind(wxEVT_DPI_CHANGED, [this](wxDPIChangedEvent& event) {
        m_Attributes.reset();
        event.Skip();
    });
}

wxVisualAttributes CDefaultAttributesCache::Get(const std::function<wxVisualAttributes()>& ask) const
{
    if (!m_Attributes)
        m_Attributes = ask();
    return *m_Attributes;
}
