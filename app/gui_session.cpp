// The design environment with its windows: the services of the windows installed (see
// CGuiSessionServices) for as long as the windows run. This is the module's side; the program
// reaches it through gui_session_loader.cpp.
#include "app/gui_module_entry.h"

#include "app/gui_session_services.h"
#include "foundation/termination_signals.h"

extern "C" int RavolinRunGuiSession(const CAppCommandLine* commandLine, int argc, char** argv)
{
    CGuiSessionServices services;
    // The main frame acts on these: a modified project is kept, then the program ends.
    CTerminationSignals::Install();
    return RunDesignEnvironment(*commandLine, argc, argv, services.FrameSetup());
}
