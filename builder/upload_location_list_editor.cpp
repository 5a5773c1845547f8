/*
 * Applies the upload-location page's commands to the shared record list and decides when each
 * command is available. CRecordListEditor supplies the list, history and clipboard work, and the
 * clipboard form tells it how to write, name and scrub a location. A new location is made by
 * NewLocation, may be changed by the caller, and enters the list when passed to Add. Edit changes
 * a row in place and then records the step.
 */
#include "builder/upload_location_list_editor.h"

#include "platform/ansi_text.h"
#include "project/rv_build_data.h"

#include <algorithm>

namespace {

// The editor's fields: everything but the method, the account and the upload history.
void CopyEditorFields(const CUploadLocation& from, CUploadLocation& to)
{
    // m_bUpload is not copied either, so an edit leaves the row's own value as it was.
    to.m_strID = from.m_strID;
    to.m_strLocation = from.m_strLocation;
    to.m_nTimeout = from.m_nTimeout;
    to.m_nPort = from.m_nPort;
    to.m_strUsername = from.m_strUsername;
    to.m_strPassword = from.m_strPassword;
    to.m_bUsePassiveMode = from.m_bUsePassiveMode;
}

SRecordClipboardForm<CUploadLocation> UploadLocationClipboardForm()
{
    SRecordClipboardForm<CUploadLocation> form;
    form.m_pszRoot = CUploadLocationListEditor::kClipboardRoot;
    form.m_pszElement = "UploadLocation";
    form.m_pfnWrite = [](const CUploadLocation& location, CXmlDocument& doc) { return location.SaveXML(doc, false); };
    form.m_pfnScrub = [](CUploadLocation& location) { location.m_strPassword.clear(); };
    form.m_pName = &CUploadLocation::m_strID;
    form.m_pSecret = &CUploadLocation::m_strPassword;
    return form;
}

} // namespace

CUploadLocationListEditor::CUploadLocationListEditor(std::vector<std::unique_ptr<CUploadLocation>>& list,
                                                     CObjectListModel& model)
    : CRecordListEditor(list, model, EHistory::FromFirstChange, UploadLocationClipboardForm())
{
}

CUploadLocation CUploadLocationListEditor::NewLocation(int32_t method) const
{
    CUploadLocation location;
    location.m_nUploadMethod = method;
    // The name is picked against the present list and is not reserved: the location joins the list
    // only through Add.
    location.m_strID = CRVBuildData::GetUniqueUploadLocationName(Names());
    location.m_nPort = method == CUploadLocation::MethodSFTP ? 22 : 21;
    location.m_bUpload = 1;
    return location;
}

size_t CUploadLocationListEditor::Add(const CUploadLocation& location)
{
    return Append(std::make_unique<CUploadLocation>(location));
}

bool CUploadLocationListEditor::CanEdit(const CUploadLocation* location)
{
    // The range test relies on the three editable methods having neighbouring values from
    // MethodFTP to MethodCopy. A null location gives false, so Edit can pass on what GetAt returns
    // without its own test.
    return location && location->m_nUploadMethod >= CUploadLocation::MethodFTP &&
           location->m_nUploadMethod <= CUploadLocation::MethodCopy;
}

bool CUploadLocationListEditor::Edit(size_t row, const CUploadLocation& edited)
{
    CUploadLocation* location = GetAt(row);
    if (!CanEdit(location))
        return false;
    CopyEditorFields(edited, *location);
    // This has to follow the copying, so that the snapshot holds the new values.
    Edited();
    return true;
}

bool CUploadLocationListEditor::IsEnabled(ECommand command, size_t selectedCount) const
{
    switch (command) {
    case ECommand::Add: return true;
    case ECommand::Edit: return selectedCount == 1;
    case ECommand::Remove:
    case ECommand::Cut:
    case ECommand::Copy: return selectedCount > 0;
    case ECommand::Paste: return CanPaste();
    // Off once all rows are selected, and for an empty list, where 0 < 0 is false.
    case ECommand::SelectAll: return selectedCount < GetCount();
    case ECommand::Undo: return CanUndo();
    case ECommand::Redo: return CanRedo();
    }
    return false;
}

CUploadLocationListEditor::ENameCheck CUploadLocationListEditor::CheckName(const std::string& name,
                                                                          const std::string& entryName) const
{
    if (name.empty())
        return ENameCheck::Empty;
    // Must precede the search: the row's own name is in the list, so an unchanged name would
    // otherwise count as Taken.
    if (AnsiEqualNoCase(name, entryName))
        return ENameCheck::Ok;
    const std::vector<std::string> names = Names();
    return std::find(names.begin(), names.end(), name) != names.end() ? ENameCheck::Taken : ENameCheck::Ok;
}
