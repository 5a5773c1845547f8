/*
 * Registers the builder's, the settings' and the designer's pages in that order; the dialogs go in
 * as the addresses of their Ask functions, the two for session variables grouped together.
 */
#include "app/settings_sheet_pages.h"

#include "builder/ui/builder_pages.h"
#include "builder/ui/new_encryption_key_dlg.h"
#include "builder/ui/new_session_variable_dlg.h"
#include "builder/ui/rename_session_variable_dlg.h"
#include "designer/ui/designer_pages.h"
#include "settings/ui/settings_pages.h"

void RegisterSettingsSheetPages()
{
    RegisterBuilderPages();
    RegisterSettingsPages({{&CNewSessionVariableDlg::Ask, &CRenameSessionVariableDlg::Ask}, &CNewEncryptionKeyDlg::Ask});
    RegisterDesignerSheetPages();
}
