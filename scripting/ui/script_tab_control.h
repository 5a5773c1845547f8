#pragma once
// The script view's tab bar: one tab per open script, each page a script editor. Switching
// tabs asks the view first (a script with an error may keep its tab); a right click on a tab
// selects it and opens the Script menu's tab commands. A tab's picture marks the first script
// (the client's), the second (the server's) and any other.
#include "foundation/ui/default_attributes_cache.h"
#include "foundation/ui/paint_beside_children.h"

#include <functional>
#include <vector>
#include <wx/aui/auibook.h>

class CScriptTabControl : public wxAuiNotebook {
public:
    // Nonzero refuses the switch from the current to the wanted tab.
    using SwitchQuery = std::function<bool(int current, int wanted)>;

    explicit CScriptTabControl(wxWindow* parent);

    // Kept: every paint of the bar's background asks for them.
    wxVisualAttributes GetDefaultAttributes() const override;

    void SetSwitchQuery(SwitchQuery query) { m_SwitchQuery = std::move(query); }
    // The commands of the tab menu (New, Remove, Rename..., Duplicate, Organize...), run on the
    // main frame.
    void SetMenuCommand(std::function<void(int command)> run) { m_RunCommand = std::move(run); }
    // The tab menu (the caller owns it); its item ids are the commands' window ids.
    static wxMenu* CreateTabMenu();
    // Inserts an editor's tab with the picture of its place.
    void InsertScriptPage(size_t index, wxWindow* editor, const wxString& caption);

private:
    void OnChanging(wxAuiNotebookEvent& event);
    void OnTabRightUp(wxAuiNotebookEvent& event);

    CDefaultAttributesCache m_DefaultAttributes{*this};
    SwitchQuery m_SwitchQuery;
    std::function<void(int)> m_RunCommand;
    std::vector<wxBitmap> m_aPictures;
    // The tabs' parts are not drawn again for a spot within the shown editor.
    CPaintBesideChildren m_PaintBesidePages{*this};
};
