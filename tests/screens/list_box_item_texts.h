#pragma once
// The texts of a list box's items, in list order, for tests to compare in one go.
#include "screens/vyx_ctrl_list_box.h"

#include <string>
#include <vector>

inline std::vector<std::string> ItemTexts(const CVYXCtrlListBox& list)
{
    std::vector<std::string> texts;
    for (const auto& item : list.GetItems())
        texts.push_back(item->m_strText);
    return texts;
}
