/*
 * Holds one process-wide frame pointer, which is not owned and starts as null.
 */
#include "import_v1/ui/legacy_import_frame.h"

namespace {

ILegacyImportFrame* g_pLegacyImportFrame = nullptr;

} // namespace

void SetLegacyImportFrame(ILegacyImportFrame* frame) { g_pLegacyImportFrame = frame; }

ILegacyImportFrame* LegacyImportFrame() { return g_pLegacyImportFrame; }
