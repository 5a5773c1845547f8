/*
 * Gives a property sheet a remembered place and size and a help topic for each page. InitPlacement
 * restores the saved rectangle or centres the sheet, and the destructor saves it again under the
 * same key. Without a placement key nothing is read or written.
 */
#include "shell/ui/qm_resize_prop_sheet.h"

#include "foundation/app_context.h"
#include "shell/ui/help_topic_binding.h"
#include "shell/window_placement.h"

#include <algorithm>
#include <wx/bookctrl.h>
#include <wx/display.h>

namespace {
constexpr char kPlacementEntry[] = "WindowPlacement";
}

CQMResizePropSheet::CQMResizePropSheet(wxWindow* parent, const wxString& caption, int width, int height)
    : m_nPreferredWidth(width), m_nPreferredHeight(height)
{
    Create(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    // The topic is asked for through a callback, so it follows the page that is on top at that
    // moment.
    CHelpTopicBinding::Bind(this, [this] { return GetCurrentHelpTopic(); });
}

CQMResizePropSheet::~CQMResizePropSheet()
{
    // The window and its book still exist here, because the base class destructors run afterwards.
    SavePlacement();
}

void CQMResizePropSheet::InitPlacement()
{
    if (m_strPlacementKey.empty())
        return;
    const std::string saved = AppContext().GetProfileString(m_strPlacementKey, kPlacementEntry, "");
    if (const std::optional<CWindowPlacement> placement = CWindowPlacementRule::Parse(saved)) {
        const CPlacementRect& rect = placement->m_Rect;
        SetSize(rect.x, rect.y, rect.width, rect.height);
        return;
    }
    const wxRect area = wxDisplay(this).GetClientArea();
    const wxSize current = GetSize();
    // A preferred size of 0 or less means the current size, and neither side may exceed the
    // display. A sheet of 480 by 460 on an area of 1920 by 1040 at 0,0 goes to 720,290.
    const int width = std::min(m_nPreferredWidth > 0 ? m_nPreferredWidth : current.x, area.width);
    const int height = std::min(m_nPreferredHeight > 0 ? m_nPreferredHeight : current.y, area.height);
    SetSize(area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height);
}

void CQMResizePropSheet::SavePlacement()
{
    // GetSelection gives -1 for a book without a selected page, which is stored as 0. This happens
    // even without a placement key.
    if (GetBookCtrl())
        m_nLastActivePage = std::max(0, GetBookCtrl()->GetSelection());
    if (m_strPlacementKey.empty())
        return;
    const wxRect rect = GetRect();
    const CWindowPlacement placement{{rect.x, rect.y, rect.width, rect.height}, IsMaximized()};
    AppContext().WriteProfileString(m_strPlacementKey, kPlacementEntry,
                                    CWindowPlacementRule::Format(placement));
}

void CQMResizePropSheet::CreateSheetButtons()
{
    CreateButtons(wxOK | wxCANCEL | wxHELP);
}

void CQMResizePropSheet::SetPageHelpTopic(wxWindow* page, std::string key)
{
    m_helpTopics[page] = std::move(key);
}

// A page with no topic of its own gives an empty string.
std::string CQMResizePropSheet::GetCurrentHelpTopic() const
{
    const wxBookCtrlBase* book = GetBookCtrl();
    const wxWindow* page = book ? book->GetCurrentPage() : nullptr;
    const auto found = m_helpTopics.find(page);
    return found == m_helpTopics.end() ? std::string() : found->second;
}
