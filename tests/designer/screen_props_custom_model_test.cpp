// The rules of the Custom screen's Settings page: tool names of the commands, the Insert menu,
// the control list's entries and the entry of a selected control.
#include "designer/screen_props_custom_model.h"

#include <gtest/gtest.h>

namespace {

using Model = CScreenPropsCustomModel;

TEST(ScreenPropsCustomModel, CommandsGiveTheirToolNames)
{
    // The 22 commands from 43092 to 43113 each have a tool name. Their neighbours 43091 and 43114
    // must give an empty string, which pins both ends of the range.
    const std::pair<int, const char*> commands[] = {
        {43092, "Bitmap"},          {43093, "CheckBox"},       {43094, "ComboBox"},      {43095, "DirectoryCombo"},
        {43096, "DirectoryList"},   {43097, "Edit"},           {43098, "GroupBox"},      {43099, "Icon"},
        {43100, "Line"},            {43101, "ListBox"},        {43102, "ListView"},      {43103, "MaskedEdit"},
        {43104, "PathEdit"},        {43105, "ProgressBar"},    {43106, "PushButton"},    {43107, "RadioButtonGroup"},
        {43108, "RadioButton"},     {43109, "ScrollableText"}, {43110, "SelectionTree"}, {43111, "Text"},
        {43112, "VolumeCostList"},  {43113, "VolumeSelectCombo"}, {43091, ""},          {43114, ""},
    };
    for (const auto& [command, name] : commands)
        EXPECT_EQ(Model::ToolNameOf(command), name) << command;

    // The menu offers ten of the 22 tools. Each item's command goes through ToolNameOf, so the
    // comparison checks the items' order and their command numbers together.
    std::vector<std::string> inserted;
    for (const Model::SInsertItem& item : Model::InsertItems())
        inserted.push_back(Model::ToolNameOf(item.m_nCommand));
    EXPECT_EQ(inserted, (std::vector<std::string>{"PushButton", "CheckBox", "ComboBox", "Edit", "GroupBox", "ListBox",
                                                  "ProgressBar", "RadioButton", "ScrollableText", "Text"}));
}

TEST(ScreenPropsCustomModel, ControlListStartsWithTheChoiceOfNone)
{
    // The names are passed unsorted and come back in string order behind the fixed first entry.
    // "CTRL_BUTTON_010" lands between "_01" and "_02", because a name sorts before a longer one
    // that starts with it.
    const std::vector<std::string> entries =
        Model::ListEntries({"CTRL_EDIT_01", "CTRL_BUTTON_02", "CTRL_BUTTON_01", "CTRL_BUTTON_010"});
    EXPECT_EQ(entries, (std::vector<std::string>{"<Select a control>", "CTRL_BUTTON_01", "CTRL_BUTTON_010",
                                                 "CTRL_BUTTON_02", "CTRL_EDIT_01"}));
    // Indexes count the leading choice of none, so the last of the four names is entry 4.
    EXPECT_EQ(Model::EntryOf(entries, "CTRL_EDIT_01"), 4u);
    EXPECT_EQ(Model::EntryOf(entries, "CTRL_BUTTON_01"), 1u) << "the first entry that starts with the name";
    // A name that is not listed, like an empty one, selects entry 0, the choice of none.
    EXPECT_EQ(Model::EntryOf(entries, "CTRL_LIST_BOX_01"), 0u);
    EXPECT_EQ(Model::EntryOf(entries, ""), 0u);
    EXPECT_EQ(Model::ListEntries({}), std::vector<std::string>{"<Select a control>"});
    EXPECT_TRUE(Model::IsRemoveEnabled(true));
    EXPECT_FALSE(Model::IsRemoveEnabled(false));
}

} // namespace
