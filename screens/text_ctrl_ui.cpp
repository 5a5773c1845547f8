/*
 * Keeps one shared, unowned interface pointer, null until SetTextCtrlUi sets it.
 */
#include "screens/text_ctrl_ui.h"

namespace {

ITextCtrlUi* g_textCtrlUi = nullptr;

} // namespace

ITextCtrlUi* TextCtrlUi() { return g_textCtrlUi; }

void SetTextCtrlUi(ITextCtrlUi* ui) { g_textCtrlUi = ui; }
