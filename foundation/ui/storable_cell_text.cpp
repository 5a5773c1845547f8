/*
 * Validates a cell's text by trying the conversion to Windows-1252; the converted bytes are
 * dropped, only success counts.
 */
#include "foundation/ui/storable_cell_text.h"

#include "foundation/ui/ansi_wx_text.h"

#include <string>
#include <wx/propgrid/propgrid.h>

bool CStorableCellText::Validate(const wxVariant& value, wxPGValidationInfo& info)
{
    std::string text;
    if (WxToAnsiOrRefuse(value.GetString(), &text, nullptr))
        return true;
    info.SetFailureBehavior(wxPG_VFB_STAY_IN_PROPERTY);
    return false;
}
