#include "shell/ui/start_sequence.h"

#include "foundation/app_context.h"
#include "foundation/native_path.h"
#include "project/design_doc.h"
#include "project/end_of_session_copy.h"
#include "foundation/main_frame_command_ids.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/welcome_dlg.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <wx/toplevel.h>
#include <wx/utils.h>

using namespace MainFrameCommand;

std::string CStartSequence::LastProject()
{
    const std::string last = AppContext().GetProfileString("Recent File List", "File1", "");
    std::error_code ec;
    if (last.empty() || !std::filesystem::is_regular_file(ToNativePath(last), ec))
        return {};
    return last;
}

void CStartSequence::CallWhenMapped(wxTopLevelWindow& window, std::function<void()> run)
{
    // The toolkit reports the window shown when the display has mapped it: at once without a
    // window manager, once the manager has placed it with one. Only the first showing counts.
    auto pending = std::make_shared<std::function<void()>>(std::move(run));
    window.Bind(wxEVT_SHOW, [&window, pending](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown() || !*pending)
            return;
        window.CallAfter(*pending);
        *pending = nullptr;
    });
}

bool CStartSequence::RunWelcome(CMainFrame& frame, CDesignDoc& doc, CMainFrameCommandTable& commands)
{
    const std::string last = LastProject();
    const std::string archive =
        ResolvePathNoCase(ToNativePath(doc.GetProgramFolder()), "Data/intro.izp").string();
    int result = CWelcomeDlg::kCreate;
    {
        CWelcomeDlg dialog(&frame, archive, last);
        dialog.ShowModal();
        result = dialog.GetResult();
    }
    // The end of the session closed the dialog: no choice was made.
    if (IsEnding(frame))
        return false;
    switch (result) {
    case CWelcomeDlg::kCreate:
        commands.Run(kFileNew, frame.GetCommandState());
        break;
    case CWelcomeDlg::kOpen:
        commands.Run(kFileOpen, frame.GetCommandState());
        break;
    case CWelcomeDlg::kRestore: {
        wxBusyCursor wait;
        frame.DocumentLife().OpenProject(last);
        break;
    }
    default:
        frame.Close();
        return false;
    }
    return true;
}

bool CStartSequence::IsEnding(CMainFrame& frame)
{
    return frame.DocumentLife().IsSessionEnding();
}

void CStartSequence::Run(CMainFrame& frame, CDesignDoc& doc, CMainFrameCommandTable& commands,
                         bool projectGiven)
{
    const CPreferences& prefs = doc.Environment().Preferences();
    if (prefs.m_bAutoSaveEnabled)
        frame.DocumentLife().SetAutosaveTimer(prefs.m_nAutoSaveInterval);
    // Each step may open a dialog, and the session may be asked to end during any of them: once
    // it is, no further step starts.
    if (IsEnding(frame))
        return;
    // The changes the last session could not save in their project come first.
    const std::string kept = CEndOfSessionCopy::OfferNoted();
    if (!kept.empty() && !IsEnding(frame))
        projectGiven = frame.DocumentLife().OpenProject(kept) || projectGiven;
    if (IsEnding(frame))
        return;
    if (prefs.m_nStartupOption == 0 && doc.GetPathName().empty()) {
        if (!RunWelcome(frame, doc, commands))
            return;
    } else if (!projectGiven && prefs.m_nStartupOption == 1) {
        const std::string last = LastProject();
        if (!last.empty())
            frame.DocumentLife().OpenProject(last);
    }
    if (IsEnding(frame))
        return;
    frame.UpdateCheck().Run(false);
    doc.SetFocusToActiveScript();
}
