// A program built without windows (the sanitizer tree): every run but a build says so and fails.
#include "app/gui_session.h"

#include <cstdio>

int RunGuiSession(const CAppCommandLine&, int, char**)
{
    std::fputs("ravolin: this build has no design environment; use /BUILD\n", stderr);
    return 1;
}
