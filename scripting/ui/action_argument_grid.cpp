#include "scripting/ui/action_argument_grid.h"

#include "foundation/ui/ansi_wx_text.h"
#include "project/action_template.h"
#include "project/vyx_action.h"
#include "foundation/ui/vyx_xtp_property_grid_item.h"

namespace {

constexpr int kDescriptionHeight = 65;
// The description box sits this far in from the grid's sides.
constexpr int kDescriptionMargins = 6;

} // namespace

bool CActionArgumentGrid::Create(wxWindow* parent, wxWindowID id, CVYXAction* action,
                                 const CActionTemplate* definition, const CScriptControlList* controls,
                                 const IArgumentGridSource* source)
{
    if (!action || !definition)
        return false;
    m_pAction = action;
    m_pDefinition = definition;
    m_pControls = controls;
    m_pSource = source;
    if (!wxPropertyGridManager::Create(parent, id, wxDefaultPosition, wxSize(300, 200),
                                       wxPG_DESCRIPTION | wxPG_SPLITTER_AUTO_CENTER | wxTAB_TRAVERSAL))
        return false;
    SetDescBoxHeight(kDescriptionHeight, false);
    Bind(EVT_SCREEN_LIST_CHANGED, &CActionArgumentGrid::OnScreenListEvent, this);
    Bind(wxEVT_SIZE, &CActionArgumentGrid::OnSize, this);
    Rebuild();
    return true;
}

void CActionArgumentGrid::Rebuild()
{
    if (!m_pAction || !m_pDefinition)
        return;
    Clear();
    AddPage();
    m_aRows = CActionArgumentRows::Build(*m_pAction, *m_pDefinition, m_pControls, m_pSource);
    Append(new wxPropertyCategory(AnsiToWx(m_pAction->m_strName)));
    for (const SArgumentRow& row : m_aRows)
        ShowRow(row);
    // Names take three tenths of the width, values the rest, as the grid grows.
    SetColumnProportion(0, 3);
    SetColumnProportion(1, 7);
}

void CActionArgumentGrid::ShowRow(const SArgumentRow& row)
{
    auto* item = new CVYXXTPPropertyGridItem(AnsiToWx(row.m_strCaption), AnsiToWx(row.m_strValue));
    item->m_bEscapePaths = true;
    switch (row.m_eKind) {
    case SArgumentRow::EKind::kScreenList: item->SetMode(CVYXXTPPropertyGridItem::kModeScreenList); break;
    case SArgumentRow::EKind::kMultiLine: item->SetMode(CVYXXTPPropertyGridItem::kModeMultiLine); break;
    default: break;
    }
    if (row.m_eKind == SArgumentRow::EKind::kDropDown || row.m_eKind == SArgumentRow::EKind::kScreenList)
        item->SetDropDown(row.m_aChoices);
    Append(item);
    item->SetHelpString(AnsiToWx(row.m_strDescription));
}

CVYXXTPPropertyGridItem* CActionArgumentGrid::FindRow(const std::string& caption) const
{
    return dynamic_cast<CVYXXTPPropertyGridItem*>(GetProperty(AnsiToWx(caption)));
}

void CActionArgumentGrid::ReadRows()
{
    for (SArgumentRow& row : m_aRows)
        if (const CVYXXTPPropertyGridItem* item = FindRow(row.m_strCaption))
            row.m_strValue = item->GetText();
}

bool CActionArgumentGrid::Validate(std::string& message, CVYXAction* action)
{
    if (!action || !m_pDefinition)
        return true;
    // A value still being typed counts.
    GetGrid()->CommitChangesFromEditor();
    ReadRows();
    return CActionArgumentRows::Validate(m_aRows, *m_pDefinition, *action, message);
}

void CActionArgumentGrid::OnScreenListChanged(const std::string& list)
{
    ReadRows();
    CActionArgumentRows::OnScreenListChanged(m_aRows, list, m_pSource);
    for (const SArgumentRow& row : m_aRows) {
        if (row.m_strDataType != "Screens")
            continue;
        CVYXXTPPropertyGridItem* item = FindRow(row.m_strCaption);
        if (!item)
            continue;
        item->SetDropDown(row.m_aChoices);
        item->SetValue(AnsiToWx(row.m_strValue));
    }
    GetGrid()->Refresh();
}

void CActionArgumentGrid::OnScreenListEvent(wxCommandEvent& event)
{
    std::string list;
    if (WxToAnsi(event.GetString(), &list))
        OnScreenListChanged(list);
}

void CActionArgumentGrid::OnSize(wxSizeEvent& event)
{
    // The toolkit's first allocation can give the grid a placeholder size (1x0) before its page
    // has room; laid out at that width, the description box would get a negative one. Such a
    // size is passed over: the real size follows and lays the grid out.
    const wxSize client = GetClientSize();
    if (client.x < kDescriptionMargins)
        return;
    // The manager makes its description box on its first size event and lays it out at the size
    // it holds then, which is still its "not sized yet" mark; make the box here at the real size.
    if (!m_pTxtHelpCaption) {
        m_width = client.x;
        m_height = client.y;
        RecreateControls();
    }
    event.Skip();
}
