#pragma once
// One entry of a screen's list of control ID constants: the kind of control (such as "Button")
// and the name of the constant its ID answers to (such as "CTRL_BUTTON_01"). The script tools
// offer these names to the author.
#include <string>
#include <utility>

class CControlConstant {
public:
    CControlConstant() = default;
    CControlConstant(std::string strKindName, std::string strConstantName)
        : m_strKindName(std::move(strKindName)), m_strConstantName(std::move(strConstantName))
    {
    }

    bool operator==(const CControlConstant&) const = default;

    std::string m_strKindName;
    std::string m_strConstantName;
};
