#pragma once
// Support for the tests of the element-list screen kinds (Buttons, Check Boxes, Combo Boxes): an
// open project, the deterministic text measurer (every line 11 pixels high and every character 5
// wide in the controls' default font), a live host window and the control kinds registered; a
// screen with one default table of its kind's texts; and the bytes and XML of what a kind adds.
#include "screens/element_screen_parts.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_navigate_btns_base.h"

#include "binary_helpers.h"
#include "default_table_support.h"
#include "element_slot_support.h"
#include "fake_document.h"
#include "fake_screen_host.h"
#include "fake_text_measurer.h"
#include "scoped_kind_registry.h"
#include "foundation/xml_document.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

// Rectangles in failure messages as (left, top, right, bottom).
inline void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

class CElementScreenTest : public ::testing::Test {
protected:
    CElementScreenTest()
    {
        CVYXCtrlButton::RegisterKind();
        CVYXCtrlCheckBox::RegisterKind();
        CVYXCtrlComboBox::RegisterKind();
        CVYXCtrlStaticText::RegisterKind();
    }

    // Built before the constructor's body registers, and put back after the test.
    CScopedKindRegistry m_SavedKinds;

    // Sets a text of the current table.
    static void SetText(CVYXScreenBase& screen, std::string_view id, std::string_view text)
    {
        screen.GetLanguageSelector().SetText(id, text);
    }

    // Lays the screen out in the host (its client rectangle is the screen rectangle).
    void LayOut(CVYXScreenBase& screen) { screen.Layout(&m_Host, false, {}, 0); }

    // What the kind adds to the navigation base's binary form.
    template <class T> static std::string KindBytes(T& screen)
    {
        std::string base;
        CArchive ar(base);
        screen.CVYXScreenNavigateBtnsBase::Serialize(ar);
        const std::string all = StoreBytes(screen);
        EXPECT_EQ(all.compare(0, base.size(), base), 0);
        return all.substr(base.size());
    }

    // The kind's elements as SaveKindXML writes them into an empty "Screen".
    template <class T> static std::string KindXml(const T& screen)
    {
        CXmlDocument doc;
        doc.AddElement("Screen");
        EXPECT_TRUE(screen.SaveKindXML(doc));
        return doc.GetDocumentText();
    }

    // The kind's elements read from a "Screen" holding the given children.
    template <class T> static void LoadKindXml(T& screen, const std::string& children)
    {
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText("<Screen>" + children + "</Screen>"));
        ASSERT_TRUE(doc.FindElement("Screen"));
        EXPECT_TRUE(screen.LoadKindXML(doc));
    }

    // The whole screen with its languages, as the project file holds it.
    static std::string ScreenXml(CVYXScreenBase& screen)
    {
        CXmlDocument doc;
        doc.AddElement("Screens");
        EXPECT_TRUE(screen.SaveXML(doc, true));
        return doc.GetDocumentText();
    }

    static void LoadScreenXml(CVYXScreenBase& screen, const std::string& text)
    {
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(text));
        ASSERT_TRUE(doc.FindElement("Screens"));
        ASSERT_TRUE(screen.LoadXML(doc, true));
    }

    CFakeDocument m_Document;
    CFakeTextMeasurer m_Measurer;
    CFakeScreenHost m_Host; // 497 x 362: control area (15, 79, 482, 296)
};
