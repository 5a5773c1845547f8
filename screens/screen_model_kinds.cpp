/*
 * Makes every screen and control kind named here known by running through two fixed lists,
 * controls first and screens second. A screen kind gets in by one of three ways: its own
 * RegisterKind, its CreateKind function handed to the loader under a type number, or a small
 * creator built from its constructor. The lists hold no state of their own, and a new kind that is
 * to register at start-up needs its line in one of them.
 */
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
#include "screens/screen_loader.h"
#include "screens/vyx_screen_buttons.h"
#include "screens/vyx_screen_check_boxes.h"
#include "screens/vyx_screen_combo_boxes.h"
#include "screens/vyx_screen_custom.h"
#include "screens/vyx_screen_edit_fields.h"
#include "screens/vyx_screen_install_folder.h"
#include "screens/vyx_screen_license_agreement.h"
#include "screens/vyx_screen_list_box.h"
#include "screens/vyx_screen_progress_bars.h"
#include "screens/vyx_screen_radio_buttons.h"
#include "screens/vyx_screen_scrolling_text.h"
#include "screens/vyx_screen_scrolling_text_progress.h"
#include "screens/vyx_screen_select_shortcut_folder.h"
#include "screens/vyx_screen_static_text.h"

#include <memory>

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

// For a screen kind that offers no registration of its own: its constructor makes it.
template <class TScreen> void RegisterByConstructor(int32_t nType)
{
    // The type number is only the key under which the creator is filed. The lambda captures
    // nothing, so it carries no state, and each call makes a new screen with the loader's madeFor
    // passed straight to the constructor; TScreen therefore needs a constructor that takes an
    // EScreenMadeFor.
    CScreenLoader::RegisterKind(nType, [](EScreenMadeFor madeFor) { return std::make_unique<TScreen>(madeFor); });
}

void RegisterScreenKinds()
{
    CVYXScreenStaticText::RegisterKind();
    CVYXScreenScrollingText::RegisterKind();
    CScreenLoader::RegisterKind(kScreenInstallFolder, CVYXScreenInstallFolder::CreateKind);
    CVYXScreenSelectShortcutFolder::RegisterKind();
    CScreenLoader::RegisterKind(kScreenEditFields, CVYXScreenEditFields::CreateKind);
    CVYXScreenLicenseAgreement::RegisterKind();
    CVYXScreenProgressBars::RegisterKind();
    CScreenLoader::RegisterKind(kScreenRadioButtons, CVYXScreenRadioButtons::CreateKind);
    // The radio button screen installs a variable reader besides its creator, so these two lines
    // belong together when the kind is moved or taken out.
    CVYXScreenRadioButtons::InstallVariableReader();
    RegisterByConstructor<CVYXScreenComboBoxes>(kScreenComboBoxes);
    RegisterByConstructor<CVYXScreenCheckBoxes>(kScreenCheckBoxes);
    CVYXScreenScrollingTextProgress::RegisterKind();
    CVYXScreenListBox::RegisterKind();
    RegisterByConstructor<CVYXScreenButtons>(kScreenButtons);
    CVYXScreenCustom::RegisterKind();
}

} // namespace

void RegisterScreenModelKinds()
{
    RegisterControlKinds();
    RegisterScreenKinds();
}
