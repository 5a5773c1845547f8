/*
 * Answers the document's script questions with modal dialogs. Each call fetches the open project
 * through a callback, so it works on the current one, and gives false when there is none. The
 * parent is also asked for on each call.
 */
#include "scripting/ui/wx_script_dialogs.h"

#include "foundation/ui/dialog_placement.h"
#include "project/design_doc.h"
#include "scripting/ui/new_script_dlg.h"
#include "scripting/ui/organize_scripts_dlg.h"
#include "scripting/ui/rename_script_dlg.h"

CWxScriptDialogs::CWxScriptDialogs(std::function<CDesignDoc*()> document, std::function<wxWindow*()> parent)
    : m_Document(std::move(document)), m_Parent(std::move(parent))
{
}

std::vector<std::string> CWxScriptDialogs::TakenNames(const CDesignDoc& doc) const
{
    std::vector<std::string> names;
    doc.Scripts().GetScriptNames(names);
    return names;
}

bool CWxScriptDialogs::AskNewScriptName(const std::string& proposal, std::string& name)
{
    CDesignDoc* doc = m_Document();
    if (!doc)
        return false;
    // The names already in use go in as a copied list, together with the proposed name.
    CNewScriptDlg dialog(CDialogPlacement::FrontWindow(m_Parent()), TakenNames(*doc), proposal);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Written only after OK, so a cancelled dialog leaves the caller's string as it was.
    name = dialog.GetScriptName();
    return true;
}

bool CWxScriptDialogs::AskRenameScript(const std::string& current, std::string& name)
{
    CDesignDoc* doc = m_Document();
    if (!doc)
        return false;
    CRenameScriptDlg dialog(CDialogPlacement::FrontWindow(m_Parent()), TakenNames(*doc), current);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetNewName();
    return true;
}

bool CWxScriptDialogs::OrganizeScripts(std::vector<std::unique_ptr<CQMEvent>>& scripts)
{
    CDesignDoc* doc = m_Document();
    if (!doc)
        return false;
    COrganizeScriptsDlg dialog(CDialogPlacement::FrontWindow(m_Parent()), scripts, doc->Scripts().GetActiveScriptName());
    // OK alone is not enough: closing the dialog with OK but no change also gives false.
    return dialog.ShowModal() == wxID_OK && dialog.IsChanged();
}
