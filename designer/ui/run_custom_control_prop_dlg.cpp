/*
 * Chooses a property dialog by the control's type, runs it modally and applies its values after
 * OK. The type is turned into a dialog kind twice: first to answer types that have none, then in
 * the factory to pick the class. From there on only the common base CCustCtrlPropDlg is used.
 */
#include "designer/ui/run_custom_control_prop_dlg.h"

#include "designer/cust_ctrl_props_model.h"
#include "designer/ui/cust_ctrl_button_prop_dlg.h"
#include "designer/ui/cust_ctrl_check_box_prop_dlg.h"
#include "designer/ui/cust_ctrl_combo_box_prop_dlg.h"
#include "designer/ui/cust_ctrl_edit_field_prop_dlg.h"
#include "designer/ui/cust_ctrl_list_box_prop_dlg.h"
#include "designer/ui/cust_ctrl_progress_bar_prop_dlg.h"
#include "designer/ui/cust_ctrl_scrolling_text_prop_dlg.h"
#include "designer/ui/cust_ctrl_static_text_prop_dlg.h"
#include "project/design_doc.h"
#include "screens/vyx_ctrl_base.h"

#include <memory>

namespace {

// The caller owns the dialog returned; null stands for kNone and for a value without a case. Each
// class takes the same four arguments, so a further kind needs its enumerator, its class and a
// case here.
std::unique_ptr<CCustCtrlPropDlg> MakeCustCtrlPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control,
                                                      CVYXScreenCustom& screen)
{
    switch (CCustCtrlPropsModel::DialogOf(control.GetType())) {
    case ECustCtrlDialog::kButton: return std::make_unique<CCustCtrlButtonPropDlg>(parent, doc, control, screen);
    case ECustCtrlDialog::kCheckBox: return std::make_unique<CCustCtrlCheckBoxPropDlg>(parent, doc, control, screen);
    case ECustCtrlDialog::kComboBox: return std::make_unique<CCustCtrlComboBoxPropDlg>(parent, doc, control, screen);
    case ECustCtrlDialog::kEditField:
        return std::make_unique<CCustCtrlEditFieldPropDlg>(parent, doc, control, screen);
    case ECustCtrlDialog::kListBox: return std::make_unique<CCustCtrlListBoxPropDlg>(parent, doc, control, screen);
    case ECustCtrlDialog::kProgressBar:
        return std::make_unique<CCustCtrlProgressBarPropDlg>(parent, doc, control, screen);
    case ECustCtrlDialog::kScrollingText:
        return std::make_unique<CCustCtrlScrollingTextPropDlg>(parent, doc, control, screen);
    case ECustCtrlDialog::kStaticText:
        return std::make_unique<CCustCtrlStaticTextPropDlg>(parent, doc, control, screen);
    // Listed by name instead of a default label, so a compiler can warn about an enumerator that
    // has no case.
    case ECustCtrlDialog::kNone: break;
    }
    return nullptr;
}

} // namespace

bool RunCustomControlPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control, CVYXScreenCustom& screen)
{
    // A type without a dialog has nothing to edit and counts as changed.
    if (CCustCtrlPropsModel::DialogOf(control.GetType()) == ECustCtrlDialog::kNone)
        return true;
    // Held by unique_ptr, so the dialog is destroyed on every way out, after Cancel as after OK.
    std::unique_ptr<CCustCtrlPropDlg> dialog = MakeCustCtrlPropDlg(parent, doc, control, screen);
    // A null dialog counts as not changed, unlike kNone above, which returns true.
    if (!dialog || dialog->ShowModal() != wxID_OK)
        return false;
    // The dialog object outlives its modal loop, so its values can still be written to the control
    // here.
    dialog->Apply();
    return true;
}
