#pragma once
// Edit Action: the settings page alone over a copy of a call that stands in the script. After OK
// GetCallText is the call's new text; Cancel leaves the call as it was.
#include "project/vyx_action.h"
#include "scripting/ui/action_page_setup.h"
#include "foundation/ui/qm_resize_prop_sheet.h"

#include <string>

class CActionTemplate;
class CVYXActionSettingsPage;

class CEditActionSheet : public CQMResizePropSheet {
public:
    CEditActionSheet(wxWindow* parent, const CVYXAction& action, const CActionTemplate* definition,
                     const SActionPageSetup& setup);

    std::string GetCallText() const;

    const CVYXAction& GetAction() const { return m_Action; }
    CVYXActionSettingsPage* GetPage() const { return m_pPage; }

private:
    CVYXAction m_Action;
    const CActionTemplate* m_pDefinition;
    CVYXActionSettingsPage* m_pPage = nullptr;
};
