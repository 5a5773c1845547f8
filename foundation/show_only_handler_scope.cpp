#include "foundation/show_only_handler_scope.h"

namespace {

// Per thread by rule: a handler that only shows changes no document (the debug check of the
// deferred undo write). Whatever undo owner such a handler reaches on its thread reports to the
// innermost scope, without every owner being handed it.
thread_local CShowOnlyHandlerScope* t_pInnermost = nullptr;

} // namespace

CShowOnlyHandlerScope::CShowOnlyHandlerScope() : m_pOuter(t_pInnermost)
{
    t_pInnermost = this;
}

CShowOnlyHandlerScope::~CShowOnlyHandlerScope()
{
    t_pInnermost = m_pOuter;
}

void CShowOnlyHandlerScope::NoteChangeWhileWriting()
{
    if (t_pInnermost)
        t_pInnermost->m_bBroken = true;
}
