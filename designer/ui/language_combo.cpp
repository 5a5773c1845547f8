#include "designer/ui/language_combo.h"

#include "foundation/ui/ansi_wx_text.h"

CLanguageCombo::CLanguageCombo(wxWindow* parent, CDesignDoc& doc, wxWindowID id)
    : wxChoice(parent, id), m_model(doc)
{
    Bind(wxEVT_CHOICE, &CLanguageCombo::OnChoice, this);
}

void CLanguageCombo::Fill()
{
    m_model.Fill();
    Clear();
    for (const std::string& name : m_model.GetNames())
        Append(AnsiToWx(name));
    ShowModelSelection();
}

void CLanguageCombo::SelectLanguage(int32_t nPrimary, const std::vector<uint8_t>& secondary)
{
    m_model.SelectLanguage(nPrimary, secondary);
    ShowModelSelection();
}

void CLanguageCombo::SetListeners(CLanguageComboModel::StoreListener store, CLanguageComboModel::LoadListener load)
{
    m_model.m_OnStore = std::move(store);
    m_model.m_OnLoad = std::move(load);
}

// The list shows the new entry already; the model still has the old one, so the owner stores
// under it before the change.
void CLanguageCombo::OnChoice(wxCommandEvent& event)
{
    m_model.ChooseEntry(event.GetSelection());
    ShowModelSelection();
}

void CLanguageCombo::ShowModelSelection()
{
    SetSelection(m_model.GetSelection() < 0 ? wxNOT_FOUND : m_model.GetSelection());
}
