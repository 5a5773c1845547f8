#pragma once
// The drop-down list with which a screen page or element dialog chooses the project language its
// texts are shown and edited in (CLanguageComboModel). Choosing another language, by mouse or
// keyboard, asks the owner to store its texts while the old language is still current and then
// to load them in the new one.
#include "designer/language_combo_model.h"

#include <wx/choice.h>

class CDesignDoc;

class CLanguageCombo : public wxChoice {
public:
    CLanguageCombo(wxWindow* parent, CDesignDoc& doc, wxWindowID id = wxID_ANY);

    // Lists the project's languages and selects the starting one.
    void Fill();
    void SelectLanguage(int32_t nPrimary, const std::vector<uint8_t>& secondary);
    // The selected language, now the document's current language; null when none.
    const CVYXLanguageMap* GetSelectedLanguage() { return m_model.GetSelectedLanguage(); }
    // The owner's store (false keeps the old language) and load.
    void SetListeners(CLanguageComboModel::StoreListener store, CLanguageComboModel::LoadListener load);

private:
    void OnChoice(wxCommandEvent& event);
    void ShowModelSelection();

    CLanguageComboModel m_model;
};
