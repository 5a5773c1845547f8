#include "screens/screen_model_kinds.h"

#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_group_box.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_screen_custom.h"

#include <mutex>

namespace {

void RegisterControlKinds()
{
    CVYXCtrlButton::RegisterKind();
    CVYXCtrlStaticText::RegisterKind();
    CVYXCtrlScrollingText::RegisterKind();
    CVYXCtrlComboBox::RegisterKind();
    CVYXCtrlRadioButton::RegisterKind();
    CVYXCtrlEditField::RegisterKind();
    CVYXCtrlProgressBar::RegisterKind();
    CVYXCtrlCheckBox::RegisterKind();
    CVYXCtrlListBox::RegisterKind();
    CVYXCtrlGroupBox::RegisterKind();
}

void RegisterScreenKinds()
{
    CVYXScreenCustom::RegisterKind();
}

} // namespace

void RegisterScreenModelKinds()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterControlKinds();
        RegisterScreenKinds();
    });
}
