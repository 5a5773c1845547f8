/*
 * Checks that a control event message starts zeroed and keeps its properties in the order they
 * were added, each as a kind, a name and a text value. It also pins the numbers behind the message
 * and property codes.
 */
#include "screens/ctrl_event_message.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CtrlEventMessage, StartsEmptyAndAppendsPropertiesInOrder)
{
    CCtrlEventMessage message;
    EXPECT_FALSE(message.m_bHandled);
    EXPECT_EQ(message.m_nCtrlID, 0);
    EXPECT_EQ(message.m_nMsgID, 0);
    EXPECT_TRUE(message.m_Properties.empty());

    CCtrlEventMessage combo(401, kCtrlMsgSelectionChanged);
    combo.AddNumberProperty("CurSel", -1);
    combo.AddProperty(kCtrlPropString, "Text", "Blue");
    combo.AddBoolProperty("Checked", true);
    // A repeated name adds a second entry instead of replacing the first, so these five calls
    // leave five properties.
    combo.AddBoolProperty("Checked", false);
    // INT_MIN has no positive counterpart in 32 bits, so a conversion that negated the number
    // first would overflow.
    combo.AddNumberProperty("CurSel", INT_MIN);
    struct Expected {
        int32_t nKind;
        const char* name;
        const char* value;
    };
    const Expected expected[] = {
        {kCtrlPropNumber, "CurSel", "-1"},
        {kCtrlPropString, "Text", "Blue"},
        {kCtrlPropBoolean, "Checked", "true"},
        {kCtrlPropBoolean, "Checked", "false"},
        {kCtrlPropNumber, "CurSel", "-2147483648"},
    };
    // Must stop the test on a mismatch, because the loop indexes m_Properties by the length of the
    // expected table.
    ASSERT_EQ(combo.m_Properties.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(combo.m_Properties[i]->m_nKind, expected[i].nKind);
        EXPECT_EQ(combo.m_Properties[i]->m_strName, expected[i].name);
        EXPECT_EQ(combo.m_Properties[i]->m_strValue, expected[i].value);
    }
    EXPECT_EQ(combo.m_nCtrlID, 401);
    EXPECT_EQ(combo.m_nMsgID, 130);
}

TEST(CtrlEventMessage, MessageIdsAreTheClientsCodes)
{
    EXPECT_EQ(kCtrlMsgClicked, 110);
    EXPECT_EQ(kCtrlMsgTextChanged, 115);
    EXPECT_EQ(kCtrlMsgSelectionChanged, 130);
    EXPECT_EQ(kCtrlMsgPreview, 150);
    EXPECT_EQ(kCtrlMsgScrolled, 155);
    EXPECT_EQ(kCtrlMsgScrolledToEnd, 160);
    CCtrlEventProperty property;
    EXPECT_EQ(property.m_nKind, kCtrlPropString);
    EXPECT_EQ(kCtrlPropBoolean, 1);
    EXPECT_EQ(kCtrlPropNumber, 2);
}
