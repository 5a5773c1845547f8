/*
 * Moves steps between an undo count and a redo count, and caps the undo count after each edit or
 * limit change.
 */
#include "scripting/editor_undo_counter.h"

void CEditorUndoCounter::SetLimit(int limit)
{
    m_nLimit = limit;
    Clamp();
}

void CEditorUndoCounter::OnEdit()
{
    ++m_nUndo;
    m_nRedo = 0;
    Clamp();
}

void CEditorUndoCounter::OnEmptyEdit()
{
    m_nRedo = 0;
}

void CEditorUndoCounter::OnUndo()
{
    if (m_nUndo == 0)
        return;
    --m_nUndo;
    ++m_nRedo;
}

void CEditorUndoCounter::OnRedo()
{
    if (m_nRedo == 0)
        return;
    --m_nRedo;
    ++m_nUndo;
}

void CEditorUndoCounter::Reset()
{
    m_nUndo = 0;
    m_nRedo = 0;
}

void CEditorUndoCounter::Clamp()
{
    // With a limit of 3, a fourth edit leaves 3.
    if (m_nLimit >= 0 && m_nUndo > m_nLimit)
        m_nUndo = m_nLimit;
}
