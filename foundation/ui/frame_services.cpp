/*
 * Keeps only the address of the installed services, so they must be replaced before they are
 * destroyed; null brings back the static no-frame object.
 */
#include "foundation/ui/frame_services.h"

#include "foundation/ui/no_frame_services.h"

namespace {

CNoFrameServices g_noFrame;
IFrameServices* g_services = &g_noFrame;

} // namespace

IFrameServices& FrameServices() { return *g_services; }

void SetFrameServices(IFrameServices* services) { g_services = services ? services : &g_noFrame; }
