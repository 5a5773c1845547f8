// Every dialog that opens without a server or a job behind it: its opener's top-level window
// is its parent, it opens centred on that window (a page's dialog on its frame, not on the
// page), in front and with the keyboard focus; a box shown meanwhile belongs to it.
#include "builder/ui/new_encryption_key_dlg.h"
#include "builder/ui/new_server_files_prefix_dlg.h"
#include "builder/ui/new_session_variable_dlg.h"
#include "builder/ui/rename_session_variable_dlg.h"
#include "foundation/preferences.h"
#include "foundation/qm_font.h"
#include "foundation/ui/dialog_placement.h"
#include "import_v1/ui/import_legacy_project_dlg.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "foundation/main_frame_command_table.h"
#include "shell/project_file_properties.h"
#include "foundation/shortcut_table.h"
#include "shell/ui/about_dlg.h"
#include "foundation/ui/cancel_progress_dlg.h"
#include "shell/command_bar_options.h"
#include "shell/toolbar_layout.h"
#include "shell/ui/customize_dlg.h"
#include "shell/ui/file_tool_dlg.h"
#include "foundation/ui/insert_value_dlg.h"
#include "shell/ui/project_file_properties_dlg.h"
#include "foundation/ui/qm_font_dialog.h"
#include "tests/support/ui/ui_test_support.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {

// The halves are whole-number divisions, so an odd size rounds down. A window at (30, 30) that is
// 860 wide and 620 high has its centre at (460, 340).
wxPoint CentreOf(const wxRect& rect)
{
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
}

} // namespace

// One table drives the test: each row's dialog is made only when its turn comes, checked from
// inside its own modal loop and deleted before the next is made, so no earlier dialog can hold the
// focus or count as the front window.
TEST(DialogPlacement, DialogsOpenCentredOnTheirOpenerInFrontWithTheFocus)
{
    // Off the screen's centre, so that a dialog centred on the screen or on the page is seen.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Opener", wxPoint(30, 30), wxSize(860, 620));
    // The page fills only the frame's upper left corner. Its centre is near (110, 80) inside the
    // frame while the frame's own is near (430, 310), so a dialog centred on the page misses the
    // 30 pixel tolerance by far.
    auto* page = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(220, 160));
    auto* box = new wxTextCtrl(page, wxID_ANY, "", wxPoint(10, 10), wxSize(120, -1));
    frame->Show();
    // The later checks on focus and front window mean something only if the opener was active
    // first, so the test stops here otherwise.
    ASSERT_TRUE(UiTest::WaitUntilActive(frame)) << "the opener placed and active";
    CTestDesignDoc doc;
    wxAuiManager manager(frame);
    CMainFrameCommandTable commands;
    CShortcutTable shortcuts(commands);
    CToolbarLayout layout;
    CCommandBarOptions barOptions;
    CPreferences preferences;

    using Make = std::function<wxDialog*()>;
    // The lambdas capture the locals above by reference and run only inside this test. The rows
    // differ in the opener they pass: the frame itself, the page in it, or the edit box on that
    // page.
    const struct {
        const char* name;
        Make make;
    } rows[] = {
        {"About", [&] { return new CAboutDlg(frame, "3.0.0", ""); }},
        {"File properties",
         [&] {
             return new CProjectFilePropertiesDlg(frame, CProjectFileProperties::FromDocument(doc));
         }},
        {"Customize",
         [&] { return new CCustomizeDlg(frame, manager, commands, shortcuts, layout, barOptions, preferences, {}); }},
        {"Working", [&] { return new CCancelProgressDlg(frame); }},
        {"File tool", [&] { return new CFileToolDlg(frame, CFileToolValues::kMd5); }},
        {"Import", [&] { return new CImportLegacyProjectDlg(frame, {}, ""); }},
        {"Insert value from an edit box",
         [&] {
             // The edit box lies two levels below the frame, so this row shows that the parent is
             // looked up to the top-level window and not taken as given.
             return new CInsertValueDlg(box, {"%AppFolder%", "%SrcDir%"}, "Insert Variable");
         }},
        {"Font from a page", [&] { return new CQMFontDialog(page, CQMFont()); }},
        {"New encryption key from a page", [&] { return new CNewEncryptionKeyDlg(page); }},
        {"New prefix from a page", [&] { return new CNewServerFilesPrefixDlg(page); }},
        {"New variable from a page", [&] { return new CNewSessionVariableDlg(page); }},
        {"Rename variable from a page", [&] { return new CRenameSessionVariableDlg(page); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<wxDialog> dialog(row.make());
        EXPECT_EQ(wxGetTopLevelParent(dialog->GetParent()), frame);
        bool bChecked = false;
        // ShowModal below does not return until the dialog ends, so the checks are queued first
        // and run in its modal loop. The captures by reference stay valid because this frame of
        // the stack waits in ShowModal meanwhile.
        wxTheApp->CallAfter([&] {
            bChecked = true;
            // The focus usually sits on a control inside the dialog, so it is the top-level window
            // of the focused control that is compared.
            EXPECT_TRUE(UiTest::WaitFor([&] {
                wxWindow* focus = wxWindow::FindFocus();
                return dialog->IsActive() && focus && wxGetTopLevelParent(focus) == dialog.get();
            })) << "the dialog is not in front with the focus";
            // Asked with the frame, the answer must be the dialog above it; that is the window a
            // box shown now has to belong to.
            EXPECT_EQ(CDialogPlacement::FrontWindow(frame), dialog.get());
            const wxPoint centre = CentreOf(dialog->GetScreenRect());
            const wxPoint over = CentreOf(frame->GetScreenRect());
            // The window manager's decorations move a window by a few pixels.
            EXPECT_LT(std::abs(centre.x - over.x), 30) << centre.x << " / " << over.x;
            EXPECT_LT(std::abs(centre.y - over.y), 30) << centre.y << " / " << over.y;
            // This is what lets ShowModal return. The checks before it are EXPECTs, which go on
            // after a failure, so a failed check cannot leave the modal loop running.
            dialog->EndModal(wxID_CANCEL);
        });
        dialog->ShowModal();
        // Without this a dialog that closed before the queued lambda ran would pass with nothing
        // checked.
        EXPECT_TRUE(bChecked);
    }
    // With the dialogs gone the frame is in front again.
    EXPECT_TRUE(UiTest::WaitFor([&] { return CDialogPlacement::FrontWindow(nullptr) == frame; }));
    // The manager has to let go of the frame before the frame is destroyed, since it hooks itself
    // into the frame's event handling.
    manager.UnInit();
    // Destroy only marks a top-level window for deletion; the wait after it gives the event loop
    // the chance to carry that out.
    frame->Destroy();
    UiTest::WaitForQueuedEvents();
}
