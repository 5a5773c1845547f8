/*
 * Drives the font dialog's data transfer by direct calls instead of a modal run: a sample
 * description goes into the controls and is read back from them. One dialog passes through
 * unchanged, refused and accepted input in turn, with a recording notifier installed first so that
 * the refusal's message can be checked. A second, never shown dialog covers the constructor's
 * option.
 */
#include "foundation/notifier.h"
#include "foundation/qm_font.h"
#include "foundation/ui/qm_font_dialog.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/support/ui/sample_font.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>

TEST(QMFontDialog, ShowsTheDescriptionAndHandsBackTheEditedCopyOnOk)
{
    CRecordingNotifier notices;
    const ScopedService<INotifier> noticesScope(notices);
    const CQMFont original = SampleFont();
    auto* dialog = new CQMFontDialog(nullptr, original);
    dialog->TransferDataToWindow();
    dialog->Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(dialog)) << "the font dialog placed";
    EXPECT_EQ(dialog->GetFaceList()->GetStringSelection(), "DejaVu Serif");
    EXPECT_EQ(dialog->GetSizeBox()->GetValue(), "15");
    UiTest::SaveScreenshot(dialog, "qm_font_dialog");

    // Unchanged controls give the same description back, pixel height included.
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_TRUE(dialog->GetFont() == original);

    dialog->GetSizeBox()->SetValue("abc");
    EXPECT_FALSE(dialog->TransferDataFromWindow());
    ASSERT_EQ(notices.m_shown.size(), 1u);
    EXPECT_EQ(notices.m_shown[0], "Font: Size must be between 1 and 1638 points.");
    // A refused transfer must leave the description as it was, not half updated.
    EXPECT_TRUE(dialog->GetFont() == original);

    dialog->GetSizeBox()->SetValue("12");
    dialog->GetFaceList()->SetStringSelection("DejaVu Sans");
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels, held as a negative height.
    EXPECT_EQ(dialog->GetFont().m_nHeight, -16);
    EXPECT_EQ(dialog->GetFont().m_strFaceName, "DejaVu Sans");
    // Neither this nor the weight was edited, so both must come through the change of face and
    // size.
    EXPECT_EQ(dialog->GetFont().m_nCharSet, 204);
    EXPECT_EQ(dialog->GetFont().m_nWeight, 700);
    dialog->Destroy();
    UiTest::WaitForQueuedEvents();
}

TEST(QMFontDialog, AntiAliasCanBeHidden)
{
    CQMFontDialog dialog(nullptr, SampleFont(), false);
    bool shown = false;
    // IsShown reports the box's own flag, so it can be asked although the dialog itself is never
    // shown.
    for (wxWindow* child : dialog.GetChildren())
        for (wxWindow* inner : child->GetChildren())
            if (auto* box = dynamic_cast<wxCheckBox*>(inner); box && box->GetLabel() == "Anti-alias")
                shown = box->IsShown();
    EXPECT_FALSE(shown);
}
