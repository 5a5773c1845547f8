/*
 * Ties three type codes to creators in the control factory. The creators capture nothing, so they
 * stay usable after the function returns, and each call makes a new control owned by the caller.
 */
#include "screens/text_control_kinds.h"

#include "screens/control_factory.h"
#include "screens/vyx_ctrl_group_box.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_ctrl_static_text.h"

#include <memory>

void RegisterTextControlKinds()
{
    CControlFactory::Register(kCtrlStaticText,
                              [] { return std::make_unique<CVYXCtrlStaticText>(); });
    CControlFactory::Register(kCtrlScrollingText,
                              [] { return std::make_unique<CVYXCtrlScrollingText>(); });
    CControlFactory::Register(kCtrlGroupBox, [] { return std::make_unique<CVYXCtrlGroupBox>(); });
}
