/*
 * Supplies what is particular to update servers to the shared record-list editor: the clipboard
 * form, the title series, the defaults by type and the rule for enabling each command. NewServer
 * only builds a record; nothing enters the list until Add, which hands a copy to the base's
 * Append. The base holds the list, the history and the paste logic that IsEnabled consults.
 */
#include "settings/update_server_list_editor.h"

#include "settings/list_button_state.h"
#include "foundation/main_frame_command_ids.h"

namespace {

constexpr char kFirstTitle[] = "Ravolin Server 1";

// Tells the shared clipboard code how to handle a server: the XML names, the writer, which member
// is the title to keep unique and which is the secret to leave out.
SRecordClipboardForm<CServerFileLocation> ServerClipboardForm()
{
    SRecordClipboardForm<CServerFileLocation> form;
    form.m_pszRoot = CUpdateServerListEditor::kClipboardRoot;
    form.m_pszElement = "ServerFileLocation";
    form.m_pfnWrite = [](const CServerFileLocation& server, CXmlDocument& doc) { return server.SaveXML(doc, false); };
    form.m_pName = &CServerFileLocation::m_strTitle;
    form.m_pSecret = &CServerFileLocation::m_strPassword;
    return form;
}

} // namespace

CUpdateServerListEditor::CUpdateServerListEditor(std::vector<std::unique_ptr<CServerFileLocation>>& list,
                                                 CObjectListModel& model)
    : CRecordListEditor(list, model, EHistory::FromOpening, ServerClipboardForm())
{
}

std::string CUpdateServerListEditor::GetUniqueServerTitle() const
{
    // The names come from the list as it is now, so two calls without an Add between them propose
    // the same title.
    return CUniqueNameGenerator(" ", "", 1).MakeUniqueName(kFirstTitle, Names());
}

CServerFileLocation CUpdateServerListEditor::NewServer(int32_t locationType) const
{
    CServerFileLocation server;
    server.m_nLocationType = locationType;
    server.m_strTitle = GetUniqueServerTitle();
    // Both web types share folder and user name and differ in port: 443 for HTTPS, 80 for HTTP.
    // Other types, such as LAN, get just the type and title and keep the record's own defaults.
    switch (locationType) {
    case CServerFileLocation::TypeHTTP:
    case CServerFileLocation::TypeHTTPS:
        server.m_strLocation = kPlaceholderWebFolder;
        server.m_strUserName = "username";
        server.m_nPort = locationType == CServerFileLocation::TypeHTTPS ? 443 : 80;
        break;
    case CServerFileLocation::TypeFTP:
        server.m_strLocation = kPlaceholderFtpFolder;
        server.m_strUserName = "anonymous";
        server.m_strPassword = "pluto@";
        server.m_nPort = 21;
        server.m_bUsePassiveMode = 1;
        break;
    default: break;
    }
    return server;
}

size_t CUpdateServerListEditor::Add(const CServerFileLocation& server)
{
    // The list owns its records through unique_ptr, so the caller's server is copied and stays
    // independent of the new row.
    return Append(std::make_unique<CServerFileLocation>(server));
}

bool CUpdateServerListEditor::IsEnabled(int command, const std::vector<size_t>& selectedRows) const
{
    using namespace MainFrameCommand;
    // Commands that depend on the selection are answered from the row count and selected rows;
    // Paste, Undo and Redo ask the editor itself. An unknown command id is disabled.
    const CListButtonState state = CListButtonState::Of(GetCount(), selectedRows);
    switch (command) {
    case kListAdd: return true;
    case kListProperties: return state.m_bEdit;
    case kEditDelete:
    case kEditCut:
    case kEditCopy: return state.m_bRemove;
    case kListMoveUp: return state.m_bMoveUp;
    case kListMoveDown: return state.m_bMoveDown;
    case kEditPaste: return CanPaste();
    case kEditSelectAll: return state.m_bSelectAll;
    case kEditUndo: return CanUndo();
    case kEditRedo: return CanRedo();
    default: return false;
    }
}
