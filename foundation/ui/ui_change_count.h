#pragma once
// Counts the events after which what the windows show of the commands may have changed (input,
// focus, menus, timers, results posted from other threads, ...), leaving out those that only
// repaint or fall idle: the caret's blink and a repaint change no command's state. While a
// counter is installed, the windows ask their commands (update-UI) in the first idle round after
// a change only: a round that follows nothing but repaints leaves every window as it stands.
#include <cstdint>
#include <wx/eventfilter.h>

class CUiChangeCount final : public wxEventFilter {
public:
    // Installs itself as an event filter of the application for its lifetime.
    CUiChangeCount();
    CUiChangeCount(const CUiChangeCount&) = delete;
    CUiChangeCount& operator=(const CUiChangeCount&) = delete;
    ~CUiChangeCount() override;

    int FilterEvent(wxEvent& event) override;

    // A change the toolkit sent no event for (the clipboard changed hands): counted, and the
    // loop is woken so that the windows update.
    static void Note();

private:
    // The count at the last idle round that updated the windows.
    uint64_t m_nUpdatedAt = UINT64_MAX;
};
