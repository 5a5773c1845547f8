#pragma once
// A paste into a list of records adds them one at a time: out of memory part way would leave half
// a paste. This runs the paste and, when it runs out, takes the list back to its length before,
// says so and gives back what an empty paste gives.
#include "foundation/notifier.h"

#include <new>

// The one message for a paste that ran out of memory and was taken back whole.
inline void NotifyPasteOutOfMemory() { NotifyError("Out of memory while pasting; nothing was changed."); }

template <class List, class Paste>
auto PasteAllOrNothing(List& list, Paste paste) -> decltype(paste())
{
    const auto count = list.size();
    try {
        return paste();
    } catch (const std::bad_alloc&) {
        // Shrinking allocates nothing: the records pasted are the ones after count.
        list.erase(list.begin() + static_cast<typename List::difference_type>(count), list.end());
        NotifyPasteOutOfMemory();
        return {};
    }
}
