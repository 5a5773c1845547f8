/*
 * Keeps a text box and a spin button in step: the arrows write the box in OnArrows, and typing
 * moves the arrows in FollowText. Create has to run first, since the other methods use its
 * controls without a check.
 */
#include "designer/ui/item_spin_buddy.h"

#include "designer/item_prop_checks.h"
#include "foundation/typed_integer.h"

#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace {

constexpr int kItemSpinBoxWidth = 60;

} // namespace

void CItemSpinBuddy::Create(wxWindow* parent, int32_t nMin, int32_t nMax)
{
    m_pBox = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                            wxSize(kItemSpinBoxWidth, -1));
    m_pArrows = new wxSpinButton(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxSP_VERTICAL | wxSP_ARROW_KEYS);
    m_pArrows->SetRange(nMin, nMax);
    m_pArrows->Bind(wxEVT_SPIN, &CItemSpinBuddy::OnArrows, this);
    m_pBox->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        FollowText();
        event.Skip();
    });
    m_pSizer = new wxBoxSizer(wxHORIZONTAL);
    m_pSizer->Add(m_pBox, 0, wxALIGN_CENTER_VERTICAL);
    m_pSizer->Add(m_pArrows, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
}

void CItemSpinBuddy::SetValue(int32_t value)
{
    // ChangeValue sends no text event, so the handler bound in Create does not run and FollowText
    // is called directly.
    m_pBox->ChangeValue(wxString::Format("%d", value));
    FollowText();
}

void CItemSpinBuddy::OnArrows(wxSpinEvent& event)
{
    m_pBox->ChangeValue(wxString::Format("%d", event.GetPosition()));
}

void CItemSpinBuddy::FollowText()
{
    const auto value = ParseTypedInteger(m_pBox->GetValue().ToStdString());
    // With a range of 0 to 100, a typed 250 stays in the box while the arrows keep their last
    // position; text that gives no integer is treated likewise.
    if (value && *value >= m_pArrows->GetMin() && *value <= m_pArrows->GetMax())
        m_pArrows->SetValue(*value);
}
