/*
 * Maps a control ID to its latest registration, each marked by a growing token. Post looks the
 * control up again when the action runs, so no control pointer waits in the queue.
 */
#include "screens/ui/ctrl_window_registry.h"

#include <wx/app.h>

uint64_t CCtrlWindowRegistry::Add(int32_t nCtrlID, CVYXCtrlBase& control)
{
    const uint64_t nToken = m_nNextToken++;
    m_Entries[nCtrlID] = Entry{&control, nToken};
    return nToken;
}

void CCtrlWindowRegistry::Remove(int32_t nCtrlID, uint64_t nToken)
{
    auto found = m_Entries.find(nCtrlID);
    // If an ID is added twice, with tokens 1 and 2, removing token 1 leaves the newer entry alone.
    if (found != m_Entries.end() && found->second.nToken == nToken)
        m_Entries.erase(found);
}

CVYXCtrlBase* CCtrlWindowRegistry::Find(int32_t nCtrlID, uint64_t nToken) const
{
    auto found = m_Entries.find(nCtrlID);
    if (found == m_Entries.end() || found->second.nToken != nToken)
        return nullptr;
    return found->second.pControl;
}

void CCtrlWindowRegistry::Post(int32_t nCtrlID, uint64_t nToken, Action action)
{
    // The weak pointer keeps a queued action from prolonging the registry's life; it needs a
    // registry owned by a shared_ptr.
    std::weak_ptr<CCtrlWindowRegistry> weak = weak_from_this();
    wxTheApp->CallAfter([weak, nCtrlID, nToken, action = std::move(action)] {
        std::shared_ptr<CCtrlWindowRegistry> registry = weak.lock();
        if (!registry)
            return;
        if (CVYXCtrlBase* control = registry->Find(nCtrlID, nToken))
            action(*control);
    });
}
