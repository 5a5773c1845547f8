/*
 * Queries both callbacks anew on each call, so no target pointer is kept between calls. An unset
 * callback counts as no target.
 */
#include "scripting/edit_command_router.h"

IEditTarget* CEditCommandRouter::GetTarget() const
{
    if (IEditTarget* panel = m_FocusedPanel ? m_FocusedPanel() : nullptr)
        return panel;
    return m_ActiveEditor ? m_ActiveEditor() : nullptr;
}

bool CEditCommandRouter::CanRun(int command) const
{
    IEditTarget* target = GetTarget();
    return target && target->CanRunEditCommand(command);
}

bool CEditCommandRouter::Run(int command) const
{
    IEditTarget* target = GetTarget();
    // Repeats CanRun's check, so callers need not ask first.
    if (!target || !target->CanRunEditCommand(command))
        return false;
    target->RunEditCommand(command);
    return true;
}
