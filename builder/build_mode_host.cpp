/*
 * Swaps the document's host; nested instances must end in reverse order.
 */
#include "builder/build_mode_host.h"

CBuildModeHost::CBuildModeHost() : m_pPrevious(&DesignDocHost())
{
    SetDesignDocHost(this);
}

CBuildModeHost::~CBuildModeHost()
{
    SetDesignDocHost(m_pPrevious);
}
