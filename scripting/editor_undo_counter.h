#pragma once
// The editor's undo limit. The edit control keeps every step; the editor counts the undoable
// steps and offers Undo only for the newest limit of them, as a control with a bounded history
// would.
class CEditorUndoCounter {
public:
    // Below 0: no limit.
    void SetLimit(int limit);
    int GetLimit() const { return m_nLimit; }

    // A new edit: one more undoable step; nothing is left to redo.
    void OnEdit();
    // An edit of nothing that the control still records (a refused insertion): it adds no step,
    // but nothing is left to redo.
    void OnEmptyEdit();
    void OnUndo();
    void OnRedo();
    // The history was emptied (new text loaded).
    void Reset();

    bool CanUndo() const { return m_nUndo > 0; }
    bool CanRedo() const { return m_nRedo > 0; }
    int GetUndoCount() const { return m_nUndo; }

private:
    void Clamp();

    int m_nLimit = -1;
    int m_nUndo = 0;
    int m_nRedo = 0;
};
