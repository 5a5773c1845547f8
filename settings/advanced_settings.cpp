/*
 * Guards the privilege level twice, since the public field can also be set without the setter.
 */
#include "settings/advanced_settings.h"

void CAdvancedSettings::SetPrivilegeLevel(int32_t level)
{
    if (level >= 0 && level <= 2)
        m_nPrivilegeLevel = level;
}

int32_t CAdvancedSettings::GetPrivilegeLevel() const
{
    return m_nPrivilegeLevel == 0 || m_nPrivilegeLevel == 1 ? m_nPrivilegeLevel : 2;
}
