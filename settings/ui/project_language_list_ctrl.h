#pragma once
// The Languages page's list of the project's languages: name, "TRUE" for the default language,
// and the message file. Column widths are kept in the profile section "LangMgr", which the
// Preferences' language list shares.
#include "foundation/ui/object_list_ctrl.h"

class CProjectLanguageListCtrl : public CObjectListCtrl {
public:
    explicit CProjectLanguageListCtrl(wxWindow* parent);

protected:
    std::string GetCellText(const CSerialObject* record, int column,
                            const std::string& columnName) const override;
    void OnSelectionNotify() override;
};
