#pragma once
// The Quick Scripts list: a menu that holds one item per code template of the open project, in
// list order, each with the template's command (20000 + its place). The placeholder item the menu
// was built with (command 32844) is hidden: the list replaces it. The list is made anew each time
// the menu opens. Choosing an item sends the template's command, which the script editor answers
// by inserting that template; while no editor can take one, the items are disabled.
#include "foundation/main_frame_command_ids.h"

#include <functional>
#include <wx/event.h>

class CCodeTemplateList;
class wxMenu;

class CQuickScriptsMenu : public wxEvtHandler {
public:
    // The items the list may use: 20000 to 20499, as window ids unchanged.
    static constexpr int kFirstItem = MainFrameCommand::kQuickScriptFirst;
    static constexpr int kLastItem = MainFrameCommand::kQuickScriptLast;

    // Takes over menu (the "Quick Scripts" submenu or a drop-down menu) for as long as both live.
    // canInsert: whether an editor can take a template now.
    CQuickScriptsMenu(wxMenu* menu, const CCodeTemplateList& templates,
                      std::function<bool()> canInsert);
    ~CQuickScriptsMenu() override;

    // Removes the list's items and appends one per template.
    void Rebuild();
    wxMenu* GetMenu() const { return m_pMenu; }

private:
    void OnMenuOpen(wxMenuEvent& event);

    wxMenu* m_pMenu;
    const CCodeTemplateList& m_Templates;
    std::function<bool()> m_CanInsert;
};
