// The script editor's two registry imports: a ".reg" file, and values of the registry the
// environment can read (a Wine prefix's). The work runs on a worker behind a progress window;
// its text goes in at the caret once it is back on the UI thread.
#include "scripting/ui/qm_code_editor_wnd.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "platform/registry_store.h"
#include "scripting/reg_file_importer.h"
#include "scripting/registry_source.h"
#include "scripting/registry_walk.h"
#include "scripting/ui/registry_import_dlg.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/cancel_progress_dlg.h"

#include <wx/filedlg.h>
#include <wx/stattext.h>

void CQMCodeEditorWnd::OnImportRegFile()
{
    wxFileDialog dialog(this, "Import .REG File", "", "*.reg",
                        "Registration Entries (*.reg)|*.reg|All files (*.*)|*.*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        ImportRegFile(WxToPath(dialog.GetPath()));
}

void CQMCodeEditorWnd::ImportRegFile(const std::string& path)
{
    CRegFileImporter importer;
    // The lines collect here on the worker, heading comment included; the editor takes them
    // once the worker is done.
    std::string lines;
    importer.SetInsertText([&lines](const std::string& text) { lines += text; });
    bool imported = false;
    {
        CCancelProgressDlg progress(this, &importer.GetCancelFlag());
        progress.GetStatus()->SetLabel("Importing REG values...");
        progress.Run([&](const CancelFlag&, IProgressStatus& status) {
            importer.SetProgress(&status);
            imported = importer.Import(path);
        });
    }
    InsertImportedText(lines);
    if (!imported)
        Notifier().Show("Error", "Failed to import REG file:\r\n" + importer.GetError());
}

void CQMCodeEditorWnd::OnImportRegistryValues()
{
    if (!CanImportRegistryValues()) {
        Notifier().Show("Notice", kNoWinePrefixText);
        return;
    }
    CRegistryImportDlg dialog(this, RegistrySource());
    dialog.SetImportMode(2);
    if (dialog.ShowModal() != wxID_OK)
        return;
    ImportRegistryValues(dialog.GetHive(), dialog.GetKeyPath(), dialog.GetImportMode(), dialog.GetRecurse());
}

void CQMCodeEditorWnd::ImportRegistryValues(int hive, const std::string& keyPath, int mode, bool recurse)
{
    if (hive < 0 || hive >= static_cast<int>(kRegistryHiveCount))
        return;
    CRegistryWalk walk(RegistrySource(), static_cast<SRegistryItem::Hive>(hive), keyPath, recurse);
    std::string script;
    {
        CCancelProgressDlg progress(this);
        progress.GetStatus()->SetLabel("Importing Registry values...");
        progress.Run([&](const CancelFlag& cancel, IProgressStatus& status) {
            script = walk.MakeScript(mode, &cancel, &status);
        });
    }
    InsertImportedText(script);
}

bool CQMCodeEditorWnd::CanImportRegistryValues()
{
    return RegistrySource().IsAvailable();
}

std::string CQMCodeEditorWnd::GetMenuCommandHelp(int command)
{
    const bool registryValues = command == MainFrameCommand::kImportRegistryValues || command == kCmdImportRegistry;
    return registryValues && !CanImportRegistryValues() ? kNoWinePrefixText : "";
}

void CQMCodeEditorWnd::InsertImportedText(const std::string& text)
{
    if (text.empty())
        return;
    const int caret = GetCurrentPos();
    const wxString inserted = AnsiToWx(text);
    // One insert is one undo step; the caret goes after it, as after typing.
    InsertText(caret, inserted);
    GotoPos(caret + static_cast<int>(inserted.utf8_str().length()));
    SetFocus();
}
