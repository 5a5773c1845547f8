#pragma once
// Shared pieces of the screen-kind tests: the control kinds a screen reads its controls with, a
// screen with one default message table filled with its kind's default texts, and looking up its
// controls.
#include "default_table_support.h"
#include "scoped_kind_registry.h"
#include "screen_xml_support.h"

#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The kinds of the controls the built-in screens make, registered for reading them back for as
// long as it lives.
class CScreenControlKinds {
public:
    CScreenControlKinds()
    {
        CVYXCtrlButton::RegisterKind();
        CVYXCtrlEditField::RegisterKind();
        CVYXCtrlStaticText::RegisterKind();
        CVYXCtrlRadioButton::RegisterKind();
    }

private:
    CScopedKindRegistry m_saved;
};

template <class T> T& Control(CVYXScreenBase& screen, int32_t nID)
{
    auto* control = dynamic_cast<T*>(screen.FindControlByID(nID));
    if (!control)
        ADD_FAILURE() << "no control " << nID;
    static T missing;
    return control ? *control : missing;
}

inline CRect RectOf(CVYXScreenBase& screen, int32_t nID)
{
    return Control<CVYXCtrlBase>(screen, nID).GetRect();
}

// The bytes the kind appends to the screen base's binary form; fails when the form does not
// begin with the base's.
inline std::string KindBytes(CVYXScreenBase& screen)
{
    std::string base;
    {
        CArchive ar(base);
        screen.CVYXScreenBase::Serialize(ar);
    }
    std::string all;
    {
        CArchive ar(all);
        screen.Serialize(ar);
    }
    EXPECT_EQ(all.compare(0, base.size(), base), 0);
    return all.size() >= base.size() ? all.substr(base.size()) : std::string();
}
