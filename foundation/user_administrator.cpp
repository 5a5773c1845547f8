/*
 * Judges by the effective user, whoever started the program.
 */
#include "foundation/user_administrator.h"

#include "platform/system_info.h"

bool IsUserAdministrator()
{
    return IsEffectiveUserRoot();
}
