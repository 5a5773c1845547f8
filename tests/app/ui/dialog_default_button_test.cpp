// Every dialog of the program that has buttons has a default one, pressed by Enter: OK where
// there is one, else the dialog's main action or Close; it is one of the dialog's own shown buttons.
#include "builder/ui/new_encryption_key_dlg.h"
#include "builder/ui/new_server_files_prefix_dlg.h"
#include "builder/ui/new_session_variable_dlg.h"
#include "builder/ui/rename_session_variable_dlg.h"
#include "builder/ui/upload_test_dlg.h"
#include "designer/ui/add_to_gallery_dlg.h"
#include "designer/ui/screen_gallery_dlg.h"
#include "foundation/preferences.h"
#include "foundation/qm_font.h"
#include "import_v1/ui/import_legacy_project_dlg.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/qm_event.h"
#include "scripting/organize_scripts_model.h"
#include "scripting/ui/organize_scripts_dlg.h"
#include "settings/ui/plugin_about_dlg.h"
#include "settings/ui/script_file_props_dlg.h"
#include "foundation/main_frame_command_table.h"
#include "shell/project_file_properties.h"
#include "foundation/shortcut_table.h"
#include "shell/command_bar_options.h"
#include "shell/toolbar_layout.h"
#include "shell/ui/about_dlg.h"
#include "foundation/ui/cancel_progress_dlg.h"
#include "shell/ui/customize_dlg.h"
#include "shell/ui/file_tool_dlg.h"
#include "foundation/ui/insert_value_dlg.h"
#include "shell/ui/preferences_dlg.h"
#include "shell/ui/project_file_properties_dlg.h"
#include "foundation/ui/qm_font_dialog.h"
#include "tests/support/ui/ui_test_support.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {

// The dialog's shown buttons, its pages' included.
void CollectButtons(wxWindow* window, std::vector<wxButton*>& buttons)
{
    for (wxWindow* child : window->GetChildren()) {
        // IsShown tells only a window's own state, so a button on a hidden page still reports
        // itself shown. Skipping the hidden parent here, before the recursion, is what keeps such
        // buttons out. A top-level child is another window, whose buttons are not this dialog's.
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (auto* button = wxDynamicCast(child, wxButton))
            buttons.push_back(button);
        CollectButtons(child, buttons);
    }
}

} // namespace

// Each row's dialog is built, shown modally and checked from a call queued beforehand, which runs
// inside the dialog's own loop and then ends it. A new dialog with buttons needs a row here, since
// nothing finds the dialogs by itself.
TEST(DialogDefaultButton, EveryDialogWithButtonsHasADefaultOne)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Opener", wxPoint(30, 30), wxSize(860, 620));
    // On a panel, as the program's windows hold their controls: a frame's only child is stretched
    // over its client area, which is a pixel or two wide before the frame first takes its size
    // (the toolkit then warns that the box has no room).
    auto* panel = new wxPanel(frame);
    // Insert value is the one row that opens from this box; the others take the frame as parent.
    auto* box = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(10, 10), wxSize(120, -1));
    frame->Show();
    ASSERT_TRUE(UiTest::WaitUntilPlaced(frame));
    CTestDesignDoc doc;
    wxAuiManager manager(frame);
    CMainFrameCommandTable commands;
    // Built from the command table, which therefore has to be declared first. The rows' lambdas
    // hold these locals by reference, so they must outlive the loop below.
    CShortcutTable shortcuts(commands);
    CToolbarLayout layout;
    CCommandBarOptions barOptions;
    CPreferences preferences;
    COrganizeScriptsModel::ScriptList scripts;

    using Make = std::function<wxDialog*()>;
    const struct {
        const char* name;
        // A factory and not a finished dialog, so only one row's dialog exists at a time.
        Make make;
        int defaultId;  // the id of the button that must be the default one
    } rows[] = {
        {"About", [&] { return new CAboutDlg(frame, "3.0.0", ""); }, wxID_OK},
        {"Add to Gallery", [&] { return new CAddToGalleryDlg(frame, nullptr, "Mine", ""); }, wxID_OK},
        {"Customize",
         [&] { return new CCustomizeDlg(frame, manager, commands, shortcuts, layout, barOptions, preferences, {}); },
         wxID_CLOSE},
        {"File properties",
         [&] { return new CProjectFilePropertiesDlg(frame, CProjectFileProperties::FromDocument(doc)); },
         wxID_OK},
        {"File tool", [&] { return new CFileToolDlg(frame, CFileToolValues::kMd5); }, wxID_CANCEL},
        {"Font", [&] { return new CQMFontDialog(frame, CQMFont()); }, wxID_OK},
        {"Import", [&] { return new CImportLegacyProjectDlg(frame, {}, ""); }, wxID_OK},
        {"Insert value", [&] { return new CInsertValueDlg(box, {"%AppFolder%"}, "Insert Variable"); }, wxID_OK},
        {"New encryption key", [&] { return new CNewEncryptionKeyDlg(frame); }, wxID_OK},
        {"New prefix", [&] { return new CNewServerFilesPrefixDlg(frame); }, wxID_OK},
        {"New variable", [&] { return new CNewSessionVariableDlg(frame); }, wxID_OK},
        {"Organize scripts", [&] { return new COrganizeScriptsDlg(frame, scripts, ""); }, wxID_OK},
        {"Plugin about", [&] { return new CPluginAboutDlg(frame, nullptr, "Plugin", "About it"); }, wxID_OK},
        {"Preferences", [&] { return new CPreferencesDlg(frame); }, wxID_OK},
        {"Rename variable", [&] { return new CRenameSessionVariableDlg(frame); }, wxID_OK},
        {"Screen gallery", [&] { return new CScreenGalleryDlg(frame, std::vector<std::string>{}); }, wxID_OK},
        {"Script file properties", [&] { return new CScriptFilePropsDlg(frame); }, wxID_OK},
        {"Working", [&] { return new CCancelProgressDlg(frame); }, wxID_CANCEL},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Deletes the dialog at the end of its turn, after ShowModal has returned and before the
        // next row's is made.
        std::unique_ptr<wxDialog> dialog(row.make());
        bool bChecked = false;
        // Queued before ShowModal, which blocks until the dialog ends. The references stay valid
        // because this turn's locals live past that call.
        wxTheApp->CallAfter([&] {
            bChecked = true;
            // The checks in here are EXPECT, not ASSERT: an ASSERT would return from the lambda
            // before EndModal, and ShowModal would go on waiting.
            EXPECT_TRUE(UiTest::WaitUntilPlaced(dialog.get()));
            std::vector<wxButton*> buttons;
            CollectButtons(dialog.get(), buttons);
            EXPECT_FALSE(buttons.empty());
            if (wxWindow* item = dialog->GetDefaultItem()) {
                // The id alone would not do: a hidden button can carry the expected id too, so the
                // item must also be among the collected ones.
                EXPECT_NE(std::find(buttons.begin(), buttons.end(), item), buttons.end())
                    << item->GetLabel() << " is none of the dialog's shown buttons";
                // For "File tool" the item must have wxID_CANCEL, for "Customize" wxID_CLOSE; a
                // shown button with another id fails here.
                EXPECT_EQ(item->GetId(), row.defaultId) << item->GetLabel();
            } else {
                ADD_FAILURE() << "no default button";
            }
            dialog->EndModal(wxID_CANCEL);
        });
        dialog->ShowModal();
        // Catches a dialog that closed before the queued checks ran, which would otherwise pass
        // unchecked.
        EXPECT_TRUE(bChecked);
    }
    // The manager has its event handler on the frame, so it must let go before the frame is
    // destroyed; its own destructor runs only at the end of the test.
    manager.UnInit();
    frame->Destroy();
    // Destroy only schedules a top-level window's deletion, so events have to run until it leaves
    // the list. Find compares the pointer and never reads through it, which is fine once the frame
    // is gone.
    EXPECT_TRUE(UiTest::WaitFor([frame] { return !wxTopLevelWindows.Find(frame); })) << "the frame was never destroyed";
}
