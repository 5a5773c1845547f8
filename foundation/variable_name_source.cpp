/*
 * Holds one program-wide source, null until installed; a new one replaces it.
 */
#include "foundation/variable_name_source.h"

namespace {

IVariableNameSource* g_pSource = nullptr;

} // namespace

IVariableNameSource* VariableNameSource() { return g_pSource; }

void SetVariableNameSource(IVariableNameSource* source) { g_pSource = source; }
