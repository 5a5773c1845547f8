/*
 * Turns an action's argument definitions and a call's current values into grid rows, and writes
 * edited rows back into the call. Build walks the arguments in definition order and lets one
 * CRowBuilder pick the row kind, choices and default from the argument's data type. The builder
 * remembers the last screen list it met, so a "Screens" argument offers the screens of the list
 * row before it. OnScreenListChanged later refreshes such rows for another list, and Validate
 * finds a value's place in the call by the argument index stored in the row, not by the row's
 * position.
 */
#include "scripting/action_argument_rows.h"

#include "foundation/property_item_values.h"
#include "foundation/tokenizer.h"
#include "project/action_template.h"
#include "project/vyx_action.h"

#include <algorithm>
#include <array>

namespace {

using EKind = SArgumentRow::EKind;

// Compared by exact, case-sensitive text with the argument's data type, and through it with a
// control's m_strType. A type that no branch of Fill knows keeps the default plain text row.
constexpr std::array<const char*, 13> kControlTypes = {
    "Button",        "CheckBox",   "ComboBox",       "EditField",       "Heading",
    "ProgressBar",   "RadioButton", "ScrollingText", "StaticText",      "ListBox",
    "SelectPackages", "PackageCategory", "GroupBox"};
constexpr char kAllControls[] = "AllCtrls";

bool IsControlType(const std::string& type)
{
    return type == kAllControls ||
           std::find(kControlTypes.begin(), kControlTypes.end(), type) != kControlTypes.end();
}

// Build and Validate share this test, so the result row is added and read back under the same
// condition.
bool RowsReturnValue(const std::string& type)
{
    return !type.empty() && type != "nil";
}

std::string QuoteName(const std::string& text)
{
    return "\"" + text + "\"";
}

std::vector<std::string> QuotedNames(const std::vector<std::string>& texts)
{
    std::vector<std::string> quoted;
    for (const std::string& text : texts)
        quoted.push_back(QuoteName(text));
    return quoted;
}

std::vector<std::string> SortedNames(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The items keep the order of the constraint text, unlike the control, screen and server choices,
// which are sorted.
std::vector<std::string> SplitChoices(const std::string& text)
{
    CTokenizer tokens(text, ",");
    std::vector<std::string> items;
    for (int i = 0; i < tokens.GetCount(); ++i)
        items.push_back(tokens.GetAt(i));
    return items;
}

// A value that names a screen literally (or nothing) follows a newly picked list.
bool FollowsScreenList(const std::string& value)
{
    // Three characters make the shortest quoted name, so a lone quote or an empty pair of quotes
    // fails here and stays as typed. Text without quotes at both ends, such as a variable name, is
    // also kept.
    return value.empty() || (value.size() >= 3 && value.front() == '"' && value.back() == '"');
}

// Builds the rows in order, remembering the screen list that "Screens" rows offer.
class CRowBuilder {
public:
    CRowBuilder(const CScriptControlList* controls, const IArgumentGridSource* source)
        : m_pControls(controls), m_pSource(source)
    {
    }

    // Returns false when the argument gets no row. Call it in argument order, because
    // FillScreenList stores the name that a later FillScreens asks the source about.
    bool Fill(SArgumentRow& row, const CActionArgument& argument)
    {
        const std::string& type = argument.m_strEasyDataType;
        if (type == "color")
            return false;
        if (type == "boolean")
            SetChoices(row, {"true", "false"});
        else if (type == "combo")
            SetChoices(row, SplitChoices(argument.m_strEasyConstraints));
        else if (type == "multiline")
            row.m_eKind = EKind::kMultiLine;
        else if (IsControlType(type))
            FillControls(row, type);
        else if (type == "Screen_List")
            FillScreenList(row);
        else if (type == "Screens")
            FillScreens(row);
        else if (type == "Server_List")
            FillServers(row);
        return true;
    }

private:
    static void SetChoices(SArgumentRow& row, std::vector<std::string> choices)
    {
        row.m_eKind = EKind::kDropDown;
        row.m_aChoices = std::move(choices);
    }

    void FillControls(SArgumentRow& row, const std::string& type) const
    {
        std::vector<std::string> names;
        if (m_pControls) {
            for (const SScriptControl& control : *m_pControls)
                if (type == kAllControls || control.m_strType == type)
                    names.push_back(control.m_strName);
        }
        // Without a matching control the row stays plain text and keeps its value, instead of
        // becoming an empty drop-down.
        if (names.empty())
            return;
        // The default is read before sorting: matches c, a, b give the value b and the choices a,
        // b, c. Control names are offered without quotes, unlike screens and servers.
        if (row.m_strValue.empty())
            row.m_strValue = names.back();
        SetChoices(row, SortedNames(names));
    }

    void FillScreenList(SArgumentRow& row)
    {
        std::vector<std::string> lists;
        if (m_pSource)
            m_pSource->GetScreenListNames(lists);
        SetChoices(row, QuotedNames(lists));
        // Must follow SetChoices, which sets the kind to kDropDown.
        row.m_eKind = EKind::kScreenList;
        if (row.m_strValue.empty() && !lists.empty())
            row.m_strValue = QuoteName(lists.front());
        // Taken after the default is filled in, so an empty value still selects the first list for
        // later rows. The quotes go because the source is asked by bare name.
        m_strScreenList = CPropertyItemValues::StripQuotes(row.m_strValue);
    }

    void FillScreens(SArgumentRow& row) const
    {
        std::vector<std::string> screens;
        if (m_pSource)
            m_pSource->GetScreenNamesOfList(screens, m_strScreenList);
        // The default is the source's first screen, which need not be the first choice shown,
        // since the choices are sorted afterwards.
        if (row.m_strValue.empty() && !screens.empty())
            row.m_strValue = QuoteName(screens.front());
        SetChoices(row, SortedNames(QuotedNames(screens)));
    }

    void FillServers(SArgumentRow& row) const
    {
        std::vector<std::string> titles;
        if (m_pSource)
            m_pSource->GetUpdateServerTitles(titles);
        if (row.m_strValue.empty() && !titles.empty())
            row.m_strValue = QuoteName(titles.front());
        SetChoices(row, SortedNames(QuotedNames(titles)));
    }

    const CScriptControlList* m_pControls;
    const IArgumentGridSource* m_pSource;
    // The bare name from the latest Screen_List row; still empty for a "Screens" argument that
    // comes before any such row.
    std::string m_strScreenList;
};

} // namespace

std::vector<SArgumentRow> CActionArgumentRows::Build(const CVYXAction& call, const CActionTemplate& definition,
                                                     const CScriptControlList* controls,
                                                     const IArgumentGridSource* source)
{
    std::vector<SArgumentRow> rows;
    CRowBuilder builder(controls, source);
    for (size_t i = 0; i < definition.m_aArguments.size(); ++i) {
        const CActionArgument& argument = definition.m_aArguments[i];
        SArgumentRow row;
        row.m_strCaption = argument.m_strName;
        row.m_strDescription = argument.m_strDescription;
        row.m_strValue = call.GetArgument(static_cast<int>(i));
        // Skipped arguments make row positions and argument indexes drift apart: with a "color"
        // argument at index 1 of three, the two rows carry 0 and 2.
        row.m_nArgument = static_cast<int>(i);
        row.m_strDataType = argument.m_strEasyDataType;
        if (builder.Fill(row, argument))
            rows.push_back(std::move(row));
    }
    if (RowsReturnValue(definition.m_strReturnValueType)) {
        // m_nArgument is left at its default, kResultRow, which is how the other methods recognise
        // this row.
        SArgumentRow result;
        result.m_strCaption = kResultCaption;
        result.m_strDescription = kResultDescription;
        result.m_strValue = call.GetReturnVariable(0);
        rows.push_back(std::move(result));
    }
    return rows;
}

// Passes list to the source as given, so it must come without the quotes that Build strips itself.
// All "Screens" rows are refreshed, wherever they stand.
void CActionArgumentRows::OnScreenListChanged(std::vector<SArgumentRow>& rows, const std::string& list,
                                              const IArgumentGridSource* source)
{
    std::vector<std::string> screens;
    if (source)
        source->GetScreenNamesOfList(screens, list);
    if (screens.empty())
        return;
    for (SArgumentRow& row : rows) {
        if (row.m_nArgument == SArgumentRow::kResultRow || row.m_strDataType != "Screens")
            continue;
        row.m_eKind = EKind::kDropDown;
        row.m_aChoices = SortedNames(QuotedNames(screens));
        if (FollowsScreenList(row.m_strValue))
            row.m_strValue = QuoteName(screens.front());
    }
}

bool CActionArgumentRows::Validate(const std::vector<SArgumentRow>& rows, const CActionTemplate& definition,
                                   CVYXAction& call, std::string& message)
{
    // Once this is false the loop goes on storing values but checks no more, so message keeps the
    // first refusal.
    bool valid = true;
    for (const SArgumentRow& row : rows) {
        // Passes over the result row (-1) and any index outside this definition, which also keeps
        // the lookups below in range.
        if (row.m_nArgument < 0 || row.m_nArgument >= static_cast<int>(definition.m_aArguments.size()))
            continue;
        const size_t index = static_cast<size_t>(row.m_nArgument);
        // A call written with fewer arguments grows as needed; places in between that have no row
        // are left empty.
        if (call.m_aArguments.size() <= index)
            call.m_aArguments.resize(index + 1);
        call.m_aArguments[index] = row.m_strValue;
        std::string refusal;
        if (valid && !definition.m_aArguments[index].Validate(row.m_strValue, refusal)) {
            valid = false;
            message = refusal;
        }
    }
    if (!RowsReturnValue(definition.m_strReturnValueType))
        return valid;
    const auto result = std::find_if(rows.begin(), rows.end(),
                                     [](const SArgumentRow& row) { return row.m_nArgument == SArgumentRow::kResultRow; });
    if (result == rows.end())
        return valid;
    // Replaces the whole list with this one variable, and does so before the name is checked, so a
    // refused name is stored too.
    call.m_aReturnVariables = {result->m_strValue};
    std::string refusal;
    if (valid && !CActionArgument::IsValidVariableName(result->m_strValue, refusal)) {
        valid = false;
        message = refusal;
    }
    return valid;
}
