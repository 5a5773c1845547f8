#pragma once
// Everything a main frame does for windows, in its four roles: help and status (IFrameHelp), panes
// (IFramePaneAccess), commands and shortcuts (IFrameCommands), and its project, jobs and builds
// (IFrameJobs). Windows are handed the roles they use when they are made; only the help is also
// installed (frame_help.h). Without a frame (CNoFrameServices) each role does what a window does
// with none open: nothing is shown, no key is known, questions take their safe answer, and work
// and calls that would wait for the frame run at once.
#include "foundation/ui/frame_commands.h"
#include "foundation/ui/frame_help.h"
#include "foundation/ui/frame_jobs.h"
#include "foundation/ui/frame_pane_access.h"

class IFrameServices : public IFrameHelp, public IFramePaneAccess, public IFrameCommands, public IFrameJobs {};
