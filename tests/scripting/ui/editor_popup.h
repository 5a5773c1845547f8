#pragma once
// The script editor's context menu as a person opens it: a real right-click on the editor, the
// labels of the menu that opens, then keys pressed in the open menu (Escape closes it).
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/window.h>

struct SEditorPopup {
    bool m_bShown = false;
    std::vector<wxString> m_aLabels;

    bool Has(const wxString& label) const
    {
        return std::find(m_aLabels.begin(), m_aLabels.end(), label) != m_aLabels.end();
    }
};

inline SEditorPopup RightClickAndPress(wxWindow* editor, const std::vector<int>& keys)
{
    auto seen = std::make_shared<SEditorPopup>();
    // The menu's own submenus open later and are not looked at.
    editor->Bind(wxEVT_MENU_OPEN, [seen, keys, editor](wxMenuEvent& event) {
        event.Skip();
        wxMenu* menu = event.GetMenu();
        if (!menu || seen->m_bShown)
            return;
        seen->m_bShown = true;
        for (const wxMenuItem* item : menu->GetMenuItems())
            seen->m_aLabels.push_back(item->GetItemLabel());
        editor->CallAfter([keys] {
            for (int key : keys)
                EXPECT_TRUE(UiTest::CKeyDriver::PressKey(key));
        });
    });
    editor->SetFocus();
    EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }))
        << "the focus in editor";
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the focus change handled";
    EXPECT_TRUE(UiTest::Click(editor->GetScreenRect().GetPosition() + wxPoint(60, 12), wxMOUSE_BTN_RIGHT))
        << "the right-click did not reach the program";
    if (UiTest::WaitFor([seen] { return seen->m_bShown; }, std::chrono::seconds(10))) {
        // The keys' call was queued when the menu opened: it has run once one queued now has.
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the keys pressed in the menu";
    }
    return *seen;
}

// Answers the Editor Settings dialog with Cancel, noting that it was shown.
class CEditorSettingsCancel : public wxModalDialogHook {
public:
    CEditorSettingsCancel() { Register(); }
    ~CEditorSettingsCancel() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        m_aTitles.push_back(dialog->GetTitle());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

    std::vector<wxString> m_aTitles;
};
