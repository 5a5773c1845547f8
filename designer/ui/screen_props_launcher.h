#pragma once
// Opens the "Screen Properties" sheet for one screen: its pages by the screen's kind, the pages
// editing the screen itself, and the screen read back from a copy taken before unless the sheet
// ends with OK. OK applies the project's theme to every screen anew. Either way the screen keeps
// the page and the Actions tab that were on top, and opens on them next time.
#include <functional>
#include <string>
#include <vector>

class CScreenPropsPropertySheet;
class CVYXScreenBase;
class wxWindow;

class CScreenPropsLauncher {
public:
    enum : int { kResultOK = 1, kResultCancel = 2 };

    // 1 for OK, 2 for Cancel, closing the sheet, or no screen.
    int Run(CVYXScreenBase* screen, wxWindow* parent);

    // Every screen name of the project, filled by the caller: the Attributes page refuses a
    // Screen ID another screen has.
    std::vector<std::string> m_aScreenNames;

    // Tests: runs the sheet in place of ShowModal (the answer is its result); empty restores it.
    static void SetModalRunner(std::function<int(CScreenPropsPropertySheet& sheet)> runner);
};
