#pragma once
// Opens the "Screen Properties" sheet for one screen: its pages by the screen's kind, the pages
// editing the screen itself, and the screen read back from a copy taken before unless the sheet
// ends with OK. OK applies the project's theme to every screen anew. Either way the screen keeps
// the page and the Actions tab that were on top, and opens on them next time.
#include "foundation/scoped_service.h"

#include <functional>
#include <string>
#include <vector>

class CDesignDoc;
class CScreenPropsPropertySheet;
class CVYXScreenBase;
class IFrameCommands;
class IFrameHelp;
class wxWindow;

class CScreenPropsLauncher {
public:
    enum : int { kResultOK = 1, kResultCancel = 2 };

    // The sheet edits screens of doc; its pages are handed the help and commands of the frame it
    // is opened for (a frame's, or those of no frame).
    CScreenPropsLauncher(CDesignDoc& doc, IFrameHelp& help, IFrameCommands& commands)
        : m_Doc(doc), m_Help(help), m_Commands(commands)
    {
    }

    // 1 for OK, 2 for Cancel, closing the sheet, or no screen.
    int Run(CVYXScreenBase* screen, wxWindow* parent);

    // Every screen name of the project, filled by the caller: the Attributes page refuses a
    // Screen ID another screen has.
    std::vector<std::string> m_aScreenNames;

    // Runs the sheet in place of ShowModal; its answer is the sheet's result. Tests install one
    // (ScopedService<const CScreenPropsLauncher::ModalRunner>); none: the sheet shows modally.
    using ModalRunner = std::function<int(CScreenPropsPropertySheet& sheet)>;
    // The modal runner in force, or null.
    static const ModalRunner* InstalledModalRunner();
    // Installs a modal runner (null: none). The caller keeps ownership.
    static void InstallModalRunner(const ModalRunner* runner);

private:
    CDesignDoc& m_Doc;
    IFrameHelp& m_Help;
    IFrameCommands& m_Commands;
};

template <>
struct ServiceSeam<const CScreenPropsLauncher::ModalRunner> {
    static const CScreenPropsLauncher::ModalRunner* Installed() { return CScreenPropsLauncher::InstalledModalRunner(); }
    static void Install(const CScreenPropsLauncher::ModalRunner* runner) { CScreenPropsLauncher::InstallModalRunner(runner); }
};
