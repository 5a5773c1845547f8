#include "screens/control_factory.h"

#include "screens/vyx_ctrl_base.h"
#include "tests/screens/screen_test_kinds.h"

#include <gtest/gtest.h>

TEST(ControlFactory, OnlyCodesWithAKindCanBeRegistered)
{
    auto creator = [] { return std::make_unique<CVYXCtrlBase>(kCtrlCategory); };
    for (int32_t type : {-1, 0, 8, 9, 13, 100}) {
        EXPECT_FALSE(CControlFactory::Register(type, creator)) << type;
        EXPECT_EQ(CControlFactory::Create(type), nullptr) << type;
    }
}

TEST(ControlFactory, CreatesRegisteredKindsAndRemovesThem)
{
    CControlFactory::Creator saved = CControlFactory::GetCreator(kCtrlListBox);
    ASSERT_TRUE(CControlFactory::Register(kCtrlListBox, [] {
        return std::make_unique<CTestCtrl>(kCtrlListBox, 1400);
    }));
    std::unique_ptr<CVYXCtrlBase> control = CControlFactory::Create(kCtrlListBox);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetType(), kCtrlListBox);
    EXPECT_EQ(control->GetID(), 1400);

    ASSERT_TRUE(CControlFactory::Register(kCtrlListBox, {})); // an empty creator removes it
    EXPECT_EQ(CControlFactory::Create(kCtrlListBox), nullptr);
    CControlFactory::Register(kCtrlListBox, saved);
}
