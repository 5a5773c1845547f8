#include "settings/update_server_list_editor.h"

#include "foundation/clipboard.h"
#include "foundation/unique_name_generator.h"
#include "foundation/paste_all_or_nothing.h"
#include "foundation/xml_clipboard.h"
#include "foundation/xml_document.h"
#include "settings/list_button_state.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/object_list_model.h"

#include <algorithm>

namespace {

constexpr char kServerElement[] = "ServerFileLocation";
constexpr char kFirstTitle[] = "Ravolin Server 1";

CUniqueNameGenerator TitleNamer()
{
    return CUniqueNameGenerator(" ", "", 1);
}

} // namespace

CUpdateServerListEditor::CUpdateServerListEditor(std::vector<std::unique_ptr<CServerFileLocation>>& list,
                                                 CObjectListModel& model)
    : m_list(list), m_model(model)
{
    m_model.Bind(m_list);
    m_model.SaveCheckpoint();
}

std::vector<std::string> CUpdateServerListEditor::Titles() const
{
    std::vector<std::string> titles;
    titles.reserve(m_list.size());
    for (const auto& server : m_list)
        titles.push_back(server->m_strTitle);
    return titles;
}

std::string CUpdateServerListEditor::GetUniqueServerTitle() const
{
    return TitleNamer().MakeUniqueName(kFirstTitle, Titles());
}

CServerFileLocation CUpdateServerListEditor::NewServer(int32_t locationType) const
{
    CServerFileLocation server;
    server.m_nLocationType = locationType;
    server.m_strTitle = GetUniqueServerTitle();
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
    m_list.push_back(std::make_unique<CServerFileLocation>(server));
    m_model.SaveCheckpoint();
    return m_list.size() - 1;
}

void CUpdateServerListEditor::Edited()
{
    m_model.SaveCheckpoint();
}

size_t CUpdateServerListEditor::Remove(const std::vector<size_t>& selectedRows, int* newSelection)
{
    const size_t removed = m_model.RemoveRows(selectedRows, newSelection);
    if (removed > 0)
        m_model.SaveCheckpoint();
    return removed;
}

int CUpdateServerListEditor::Moved(int row)
{
    if (row >= 0)
        m_model.SaveCheckpoint();
    return row;
}

int CUpdateServerListEditor::MoveUp(const std::vector<size_t>& selectedRows)
{
    return Moved(m_model.MoveUp(selectedRows));
}

int CUpdateServerListEditor::MoveDown(const std::vector<size_t>& selectedRows)
{
    return Moved(m_model.MoveDown(selectedRows));
}

// The selected rows in list order into doc; false when none was written.
bool CUpdateServerListEditor::WriteRows(const std::vector<size_t>& selectedRows, CXmlDocument& doc) const
{
    doc.AddElement(kClipboardRoot);
    bool written = false;
    std::vector<size_t> rows = selectedRows;
    std::sort(rows.begin(), rows.end());
    for (size_t row : rows) {
        if (const CServerFileLocation* server = GetAt(row))
            written = server->SaveXML(doc, false) || written;
    }
    return written;
}

std::string CUpdateServerListEditor::CopyText(const std::vector<size_t>& selectedRows) const
{
    CXmlDocument doc;
    return WriteRows(selectedRows, doc) ? doc.GetDocumentText() : std::string();
}

bool CUpdateServerListEditor::Copy(const std::vector<size_t>& selectedRows) const
{
    CXmlDocument doc;
    return WriteRows(selectedRows, doc) && CopyXmlToClipboard(doc);
}

size_t CUpdateServerListEditor::Cut(const std::vector<size_t>& selectedRows, int* newSelection)
{
    if (!Copy(selectedRows))
        return 0;
    return Remove(selectedRows, newSelection);
}

bool CUpdateServerListEditor::CanPaste()
{
    return ClipboardMayHoldRecords();
}

size_t CUpdateServerListEditor::Paste()
{
    const std::optional<std::string> records = GetClipboardXmlRecords(kClipboardRoot);
    return records ? PasteText(*records) : 0;
}

size_t CUpdateServerListEditor::PasteText(const std::string& text)
{
    return PasteAllOrNothing(m_list, [&] { return PasteRecords(text); });
}

size_t CUpdateServerListEditor::PasteRecords(const std::string& text)
{
    CXmlDocument doc;
    if (!doc.SetDocumentText(text) || !doc.FindElement(kClipboardRoot))
        return 0;
    const CUniqueNameGenerator namer = TitleNamer();
    std::vector<std::string> taken = Titles();
    size_t added = 0;
    while (doc.FindChildElement(kServerElement)) {
        auto server = std::make_unique<CServerFileLocation>();
        if (!server->LoadXML(doc))
            continue;
        server->m_strTitle = namer.MakeUniqueName(server->m_strTitle, taken);
        taken.push_back(server->m_strTitle);
        m_list.push_back(std::move(server));
        ++added;
    }
    m_model.SaveCheckpoint();
    return added;
}

bool CUpdateServerListEditor::CanUndo() const
{
    return m_model.GetUndoCount() > 1;
}

bool CUpdateServerListEditor::CanRedo() const
{
    return m_model.GetRedoCount() > 0;
}

bool CUpdateServerListEditor::Undo()
{
    return CanUndo() && m_model.Undo();
}

bool CUpdateServerListEditor::Redo()
{
    return CanRedo() && m_model.Redo();
}

bool CUpdateServerListEditor::IsEnabled(int command, const std::vector<size_t>& selectedRows) const
{
    using namespace MainFrameCommand;
    const CListButtonState state = CListButtonState::Of(m_list.size(), selectedRows);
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
