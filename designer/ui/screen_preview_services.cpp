/*
 * Keeps one pointer to the installed services, which is never null, so the getter can dereference
 * it unchecked.
 */
#include "designer/ui/screen_preview_services.h"

namespace {

const SScreenPreviewServices g_noServices;
const SScreenPreviewServices* g_pServices = &g_noServices;

} // namespace

const SScreenPreviewServices& ScreenPreviewServices()
{
    return *g_pServices;
}

void SetScreenPreviewServices(const SScreenPreviewServices* services)
{
    g_pServices = services ? services : &g_noServices;
}
