/*
 * Holds the installed spelling source as a bare pointer, null until one is set.
 */
#include "foundation/edit_spelling.h"

namespace {

IEditSpellingSource* g_pSource = nullptr;

} // namespace

IEditSpellingSource* EditSpellingSource() { return g_pSource; }

void SetEditSpellingSource(IEditSpellingSource* source) { g_pSource = source; }
