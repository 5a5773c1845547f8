/*
 * Walks a two-page wizard forward and back, checking that the buttons offered depend both on what
 * the current page asks for through SetButtons and on where that page stands in the order.
 */
#include "foundation/wizard_sequence.h"

#include <gtest/gtest.h>

namespace {

TEST(WizardSequence, ButtonsFollowThePagesRequestAndThePageOrder)
{
    CWizardSequence wizard(2);
    EXPECT_FALSE(wizard.IsBackEnabled());
    EXPECT_TRUE(wizard.CanGoNext());
    EXPECT_FALSE(wizard.IsFinishShown());

    // An action that needs no settings: Finish alone on the first page.
    wizard.SetButtons(CWizardSequence::kFinish);
    EXPECT_TRUE(wizard.IsFinishShown());
    EXPECT_TRUE(wizard.IsForwardEnabled());
    // A second page exists, but the request leaves out kNext, so only Finish leads forward.
    EXPECT_FALSE(wizard.CanGoNext());

    wizard.SetButtons(CWizardSequence::kNext);
    ASSERT_TRUE(wizard.Next());
    wizard.SetButtons(CWizardSequence::kBack | CWizardSequence::kFinish);
    EXPECT_TRUE(wizard.IsBackEnabled());
    EXPECT_TRUE(wizard.IsFinishShown());
    // A refused move returns false and leaves the page, counted from 0, where it was; Back on the
    // first page does the same.
    EXPECT_FALSE(wizard.Next());
    EXPECT_EQ(wizard.GetPage(), 1);
    ASSERT_TRUE(wizard.Back());
    EXPECT_FALSE(wizard.Back());
    EXPECT_EQ(wizard.GetPage(), 0);
    wizard.SetButtons(0);
    EXPECT_FALSE(wizard.IsForwardEnabled());
}

} // namespace
