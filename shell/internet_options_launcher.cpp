/*
 * Answers both requests with a fixed false, ignoring the window handle and zeroing the version
 * parts.
 */
#include "shell/internet_options_launcher.h"

bool CInternetOptionsLauncher::ShowInternetOptions(void*)
{
    return false;
}

bool CInternetOptionsLauncher::GetBrowserControlVersion(int& major, int& minor, int& build, int& revision)
{
    major = minor = build = revision = 0;
    return false;
}
