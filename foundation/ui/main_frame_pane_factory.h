#pragma once
// Makes the windows of the main frame's docking panes. The subsystems that own a pane (the
// screens panes, the preview) register their window maker; a pane nobody has registered yet
// shows a placeholder that says what will appear there.
#include <functional>
#include <map>
#include <wx/string.h>

class CDesignDoc;
class IFrameServices;
class wxWindow;

class CMainFramePaneFactory {
public:
    // What a pane's window is handed when it is made: the document the frame shows and the
    // frame's services, for the roles the window uses.
    struct SContext {
        CDesignDoc& m_Doc;
        IFrameServices& m_Frame;
    };
    using Maker = std::function<wxWindow*(wxWindow* parent, const SContext& context)>;

    // Registers (or with an empty maker removes) the maker of a pane (MainFramePane ids).
    static void Register(int paneId, Maker maker);
    // The pane's window: the registered maker's, else a placeholder naming caption.
    static wxWindow* Create(int paneId, wxWindow* parent, const SContext& context, const wxString& caption);

private:
    static std::map<int, Maker>& Makers();
};
