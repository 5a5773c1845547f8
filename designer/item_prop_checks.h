#pragma once
// The checks and enabling rules of the item properties dialogs, kept apart from their windows:
// how a typed whole number is read and refused, and which boxes of the Edit Field dialog are on.
#include <cstdint>
#include <optional>
#include <string>

class CItemPropChecks {
public:
    static constexpr const char* kIntegerMessage = "Please enter an integer.";
    // The edit field's width in layout columns.
    static constexpr int32_t kMinColumns = 1;
    static constexpr int32_t kMaxColumns = 4;

    // "Please enter an integer between 1 and 4." for 1 and 4.
    static std::string RangeMessage(int32_t nMin, int32_t nMax);
    // The number in *value and an empty text, or the message that refuses the typed text (value
    // unchanged).
    static std::string CheckInteger(const std::string& typed, int32_t* value);
    static std::string CheckIntegerInRange(const std::string& typed, int32_t nMin, int32_t nMax,
                                           int32_t* value);

    // Edit Field dialog: the button's text is edited only while the button is shown; the mask and
    // placeholder only with the input style Input mask (2).
    static bool IsButtonTextEnabled(bool bShowButton) { return bShowButton; }
    static bool IsMaskEnabled(int32_t nInputStyle) { return nInputStyle == 2; }
};
