/*
 * Hands the control factory one creator per input control class; each creator is a lambda without
 * captures, so every call builds a new default-constructed control and shares no state with
 * earlier ones.
 */
#include "screens/input_control_kinds.h"

#include "screens/control_factory.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_edit_field.h"

#include <memory>

namespace {

template <class T> void RegisterKind(int32_t nType)
{
    CControlFactory::Register(nType, [] { return std::make_unique<T>(); });
}

} // namespace

void RegisterInputControlKinds()
{
    RegisterKind<CVYXCtrlButton>(kCtrlButton);
    RegisterKind<CVYXCtrlComboBox>(kCtrlComboBox);
    RegisterKind<CVYXCtrlEditField>(kCtrlEditField);
    RegisterKind<CVYXCtrlCheckBox>(kCtrlCheckBox);
}
