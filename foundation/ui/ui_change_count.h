#pragma once
// Counts the events after which what the commands show may have changed (input, focus, menus,
// timers, results posted from other threads, ...), leaving out those that only repaint or fall
// idle: the caret's blink and a repaint change no command's state. Windows whose update of
// their commands costs (the frame's toolbars) skip an idle update while the count stands. While
// no counter is installed, the count moves at every call, so that such windows update at every
// idle time as the toolkit's own do.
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

    // The number of changes so far; without an installed counter, a new number at each call.
    static uint64_t Current();
    // A change the toolkit sent no event for (the clipboard changed hands): counted, and the
    // loop is woken so that the windows update.
    static void Note();
};
