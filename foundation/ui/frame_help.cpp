/*
 * Keeps the address of the help in force, with a static no-frame object standing in for null.
 */
#include "foundation/ui/frame_help.h"

#include "foundation/ui/no_frame_services.h"

namespace {

CNoFrameServices g_noFrame;
IFrameHelp* g_help = &g_noFrame;

} // namespace

IFrameHelp& FrameHelp() { return *g_help; }

void SetFrameHelp(IFrameHelp* help) { g_help = help ? help : &g_noFrame; }
