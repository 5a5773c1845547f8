#include "foundation/show_only_handler_scope.h"

namespace {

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
