/*
 * Steps the current page by one within its bounds, without consulting the button flags.
 */
#include "foundation/wizard_sequence.h"

bool CWizardSequence::Next()
{
    if (m_nPage + 1 >= m_nCount)
        return false;
    ++m_nPage;
    return true;
}

bool CWizardSequence::Back()
{
    if (m_nPage <= 0)
        return false;
    --m_nPage;
    return true;
}
