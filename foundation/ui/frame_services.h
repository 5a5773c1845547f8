#pragma once
// Everything a main frame does for windows, in its four roles: help and status (IFrameHelp), panes
// (IFramePaneAccess), commands and shortcuts (IFrameCommands), and its project, jobs and builds
// (IFrameJobs). Windows are handed the roles they use when they are made; the frame installs its
// own services while it exists for the few helpers deep below every window that cannot be handed
// them. Without a frame the services in force do what each window does with none open: nothing is
// shown, no key is known, questions take their safe answer, and work and calls that would wait
// for the frame run at once.
#include "foundation/scoped_service.h"
#include "foundation/ui/frame_commands.h"
#include "foundation/ui/frame_help.h"
#include "foundation/ui/frame_jobs.h"
#include "foundation/ui/frame_pane_access.h"

class IFrameServices : public IFrameHelp, public IFramePaneAccess, public IFrameCommands, public IFrameJobs {};

// The services in force; never null.
IFrameServices& FrameServices();
// Installs the services (nullptr restores those of no frame). The caller keeps ownership.
void SetFrameServices(IFrameServices* services);

template <>
struct ServiceSeam<IFrameServices> {
    static IFrameServices* Installed() { return &FrameServices(); }
    static void Install(IFrameServices* service) { SetFrameServices(service); }
};
