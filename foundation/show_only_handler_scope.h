#pragma once
// Marks, on its thread, a handler of an event that only shows (paint, size, idle, update-UI, the
// pointer's moves) while the handler runs. Such handlers never change a document: the deferred
// undo write reads the document on a worker while they run (see background_job.h). An undo owner
// that begins a change while a deferred write runs tells the innermost scope, and the application
// that made the scope fails its debug check.
class CShowOnlyHandlerScope {
public:
    CShowOnlyHandlerScope();
    ~CShowOnlyHandlerScope();
    CShowOnlyHandlerScope(const CShowOnlyHandlerScope&) = delete;
    CShowOnlyHandlerScope& operator=(const CShowOnlyHandlerScope&) = delete;

    // A change began inside this scope while a deferred write ran.
    bool WasRuleBroken() const { return m_bBroken; }
    // Undo owners call it as they begin a change while a deferred write runs; nothing outside a
    // scope.
    static void NoteChangeWhileWriting();

private:
    CShowOnlyHandlerScope* m_pOuter;
    bool m_bBroken = false;
};
