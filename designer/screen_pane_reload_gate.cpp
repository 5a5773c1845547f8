/*
 * Gathers requests to rebuild the screen panes into reloads on the UI thread. Request runs
 * OnUiThread directly there, or posts one call that stands for the requests made until it arrives.
 * OnUiThread reloads at once or waits for the running document job. Both paths share the flags in
 * SState under its mutex, and no hook is called with the mutex held, so a hook may itself lead to
 * a new request.
 */
#include "designer/screen_pane_reload_gate.h"

#include <utility>

CScreenPaneReloadGate::CScreenPaneReloadGate(SHooks hooks)
    : m_pHooks(std::make_shared<const SHooks>(std::move(hooks))), m_pState(std::make_shared<SState>())
{
}

void CScreenPaneReloadGate::Request(bool selectFirstClientScreen)
{
    if (m_pHooks->m_IsUiThread()) {
        OnUiThread(m_pState, m_pHooks, selectFirstClientScreen);
        return;
    }
    {
        std::lock_guard lock(m_pState->m_Mutex);
        // Joined with or: false followed by true gives one call with true.
        m_pState->m_bSelectFirst = m_pState->m_bSelectFirst || selectFirstClientScreen;
        if (m_pState->m_bPosted)
            return;
        m_pState->m_bPosted = true;
    }
    // The hooks and state go with the call, so it may arrive after the gate has gone.
    m_pHooks->m_PostToUiThread([hooks = m_pHooks, state = m_pState] {
        bool selectFirst = false;
        {
            std::lock_guard lock(state->m_Mutex);
            selectFirst = std::exchange(state->m_bSelectFirst, false);
            // Cleared before the reload, so a request made during it posts a new call.
            state->m_bPosted = false;
        }
        OnUiThread(state, hooks, selectFirst);
    });
}

void CScreenPaneReloadGate::OnUiThread(const std::shared_ptr<SState>& state,
                                       const std::shared_ptr<const SHooks>& hooks, bool selectFirst)
{
    if (!hooks->m_IsDocumentJobRunning()) {
        hooks->m_ReloadPanes(selectFirst);
        return;
    }
    // The job may be deleting the screens the panes show.
    hooks->m_DetachPanes();
    {
        std::lock_guard lock(state->m_Mutex);
        // A posted call has taken the flag out, so it is put back for the reload after the job.
        state->m_bSelectFirst = state->m_bSelectFirst || selectFirst;
        if (state->m_bWaitingForJob)
            return;
        state->m_bWaitingForJob = true;
    }
    hooks->m_CallAfterDocumentJob([hooks, state] {
        bool first = false;
        {
            std::lock_guard inner(state->m_Mutex);
            state->m_bWaitingForJob = false;
            first = std::exchange(state->m_bSelectFirst, false);
        }
        hooks->m_ReloadPanes(first);
    });
}
