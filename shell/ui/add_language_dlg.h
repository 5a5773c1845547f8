#pragma once
// "Add New Language": the installed languages to choose one from, sorted, a " *" after those
// whose message file is installed. The project's language page offers only the languages its
// list lacks; with the list-all switch (the Preferences' language page) every one is offered.
// OK, or a double-click on an entry, accepts the selected entry; OK with none selected says so
// and keeps the dialog.
#include "shell/add_language_offer.h"

#include <memory>
#include <vector>
#include <wx/dialog.h>

class CLanguageMapList;
class CVYXLanguageMap;
class wxListBox;

class CAddLanguageDlg : public wxDialog {
public:
    CAddLanguageDlg(wxWindow* parent, const CLanguageMapList& installed,
                    const std::vector<std::unique_ptr<CVYXLanguageMap>>& edited, bool bListAll);

    // The chosen installed language after OK, else null.
    const CVYXLanguageMap* GetChosenLanguage() const { return m_pChosen; }
    wxListBox* GetList() const { return m_pList; }
    // OK as its button does: false (with the message) when nothing is selected.
    bool Accept();

private:
    std::vector<CAddLanguageOffer> m_aOffers;
    const CVYXLanguageMap* m_pChosen = nullptr;
    wxListBox* m_pList = nullptr;
};
