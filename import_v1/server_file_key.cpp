/*
 * Takes the server-file key from the profile, treating a setting that is present but empty as
 * absent.
 */
#include "import_v1/server_file_key.h"

#include "foundation/app_context.h"

std::string GetServerFileKey()
{
    std::string key = AppContext().GetProfileString("Keys", "LegacyServerFileKey",
                                                    kDefaultServerFileKey);
    return key.empty() ? std::string(kDefaultServerFileKey) : key;
}
