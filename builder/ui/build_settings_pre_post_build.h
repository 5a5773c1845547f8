#pragma once
// The "Pre/Post Build" page of the build settings: a program, its arguments and whether to wait
// for it, run before the build and after it. The sheet puts the values into the public members
// before it runs and reads them back after OK. Any text is accepted, a program that does not
// exist too (the build reports it).
#include "builder/ui/build_settings_page.h"
#include "foundation/ui/qm_edit.h"

#include <cstdint>
#include <string>

class wxCheckBox;
class wxTextCtrl;

class CBuildSettingsPrePostBuild : public CBuildSettingsPage {
public:
    explicit CBuildSettingsPrePostBuild(wxWindow* parent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    bool OnKillActive() override { return TransferDataFromWindow(); }
    // The open-file dialog for the program before (true) or after the build.
    void BrowseProgram(bool before);

    wxTextCtrl* GetPreProgramBox() const { return m_pPreProg; }

    std::string m_strPreBuildProg;
    std::string m_strPreBuildCmdLine;
    uint8_t m_bPreBuildWait = 0;
    std::string m_strPostBuildProg;
    std::string m_strPostBuildCmdLine;
    uint8_t m_bPostBuildWait = 0;

private:
    wxTextCtrl* m_pPreProg = nullptr;
    wxTextCtrl* m_pPreArgs = nullptr;
    wxCheckBox* m_pPreWait = nullptr;
    wxTextCtrl* m_pPostProg = nullptr;
    wxTextCtrl* m_pPostArgs = nullptr;
    wxCheckBox* m_pPostWait = nullptr;
    CQMEdit m_Edits[4];
};
