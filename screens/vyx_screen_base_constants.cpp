// CVYXScreenBase: the list of control ID constants that the script tools offer for a screen. The
// constants come from the ID-constants file "\Data\_ctrl_IDs.xml" of the program folder: root
// "Constants", each "Constant" with a "Name" and a decimal "Value".
#include "screens/vyx_screen_base.h"

#include "screens/ctrl_id_constants.h"

#include "foundation/native_path.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/vyx_ctrl_base.h"

#include <algorithm>

namespace {

constexpr const char* kNotFound = "NOT_FOUND";
constexpr const char* kCategoryPrefix = "CTRL_CATEGORY_";
constexpr const char* kCategoryKind = "PackageCategory";

// Calls visit(name, has value, value) for every "Constant" with a "Name", in file order, until it
// returns false.
template <class Visit> void ForEachConstant(CXmlDocument& doc, Visit visit)
{
    doc.SetPosition(0, 0, 0);
    if (!doc.FindElement("Constants"))
        return;
    while (doc.FindChildElement("Constant")) {
        doc.IntoElement();
        std::string name;
        int value = 0;
        bool bHasName = XMLReadString(doc, "Name", name);
        bool bHasValue = XMLReadInt(doc, "Value", value);
        doc.OutOfElement();
        if (bHasName && !visit(name, bHasValue, value))
            return;
    }
}


} // namespace

void CVYXScreenBase::BuildControlConstants()
{
    const bool bCustom = m_nType == kScreenCustom;
    if (m_pControlConstants && !bCustom)
        return;
    if (m_pControlConstants)
        m_pControlConstants->clear();
    else
        m_pControlConstants = std::make_unique<std::vector<CControlConstant>>();
    CXmlDocument constants;
    if (!LoadCtrlIdConstants(m_pDocument, constants))
        return;
    if (bCustom)
        AddCategoryConstants(constants);
    for (const auto& control : m_aControls)
        AddControlConstant(*control, constants);
}

void CVYXScreenBase::AddCategoryConstants(CXmlDocument& constants)
{
    ForEachConstant(constants, [this](const std::string& name, bool, int) {
        if (name.starts_with(kCategoryPrefix))
            m_pControlConstants->emplace_back(kCategoryKind, name);
        return true;
    });
}

// Buttons, and every control of a screen that is not Custom, answer to the constant of their ID
// in the file; the other controls of a Custom screen to their own numbered constant.
std::string CVYXScreenBase::ConstantNameFor(const CVYXCtrlBase& control, CXmlDocument& constants,
                                            bool bAlwaysLookUp) const
{
    if (bAlwaysLookUp || control.GetType() == kCtrlButton || m_nType != kScreenCustom)
        return FindConstantName(control.GetID(), constants);
    return control.GetConstantName();
}

void CVYXScreenBase::AddControlConstant(const CVYXCtrlBase& control, CXmlDocument& constants)
{
    if (!m_pControlConstants)
        return;
    CControlConstant entry(GetControlTypeName(control.GetType()),
                           ConstantNameFor(control, constants, false));
    if (entry.m_strKindName != kNotFound && entry.m_strConstantName != kNotFound)
        m_pControlConstants->push_back(entry);
    if (control.GetType() == kCtrlSelectPackages && m_nType != kScreenCustom)
        AddCategoryConstants(constants);
}

void CVYXScreenBase::RemoveControlConstant(const CVYXCtrlBase& control, CXmlDocument& constants)
{
    if (!m_pControlConstants)
        return;
    CControlConstant entry(GetControlTypeName(control.GetType()),
                           ConstantNameFor(control, constants, true));
    auto found = std::find(m_pControlConstants->begin(), m_pControlConstants->end(), entry);
    if (found != m_pControlConstants->end())
        m_pControlConstants->erase(found);
}

std::string CVYXScreenBase::GetControlTypeName(int32_t nType)
{
    switch (nType) {
    case kCtrlButton: return "Button";
    case kCtrlStaticText: return "StaticText";
    case kCtrlScrollingText: return "ScrollingText";
    case kCtrlComboBox: return "ComboBox";
    case kCtrlRadioButton: return "RadioButton";
    case kCtrlEditField: return "EditField";
    case kCtrlProgressBar: return "ProgressBar";
    case kCtrlSelectPackages: return "SelectPackages";
    case kCtrlCategory: return "Category";
    case kCtrlCheckBox: return "CheckBox";
    case kCtrlListBox: return "ListBox";
    case kCtrlGroupBox: return "GroupBox";
    default: return kNotFound;
    }
}

std::string CVYXScreenBase::FindConstantName(int32_t nValue, CXmlDocument& constants)
{
    std::string result = kNotFound;
    ForEachConstant(constants, [&result, nValue](const std::string& name, bool bHasValue,
                                                 int value) {
        if (!bHasValue || value != nValue)
            return true;
        result = name;
        return false;
    });
    return result;
}
