#pragma once
// A window's default colours and font, asked of the toolkit once until the system's colours or
// the screen's resolution change. Each paint of a window that lets the toolkit draw its
// background builds a device context from them, and the toolkit reads them anew from the
// widget's style every time: the caret's blink repaints the frame and the panes around the
// editor twice a second. The window overrides GetDefaultAttributes() to answer from here.
#include <functional>
#include <optional>
#include <wx/window.h>

class CDefaultAttributesCache {
public:
    // Forgets the answer when `window` hears of a change of the system's colours or resolution.
    explicit CDefaultAttributesCache(wxWindow& window);
    CDefaultAttributesCache(const CDefaultAttributesCache&) = delete;
    CDefaultAttributesCache& operator=(const CDefaultAttributesCache&) = delete;

    // The kept answer; `ask` gives it the first time and after a change.
    wxVisualAttributes Get(const std::function<wxVisualAttributes()>& ask) const;

private:
    mutable std::optional<wxVisualAttributes> m_Attributes;
};
