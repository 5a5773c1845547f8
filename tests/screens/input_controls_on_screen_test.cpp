/*
 * Exercises the button, combo box, edit field and check box controls as parts of a screen: made by
 * the control factory, saved and loaded as XML and as binary, and created on a host that supplies
 * no windows. One helper fills a screen with a control of each kind, and another checks the same
 * fields in the same order after a load. Both round trips also store the copy again and compare it
 * with the first output. The factory is shared between tests, so the factory and XML tests hold a
 * guard that restores its earlier creators.
 */
#include "screens/control_factory.h"

#include "binary_helpers.h"
#include "fake_document.h"
#include "foundation/xml_document.h"
#include "input_control_fakes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

constexpr std::array<int32_t, 4> kKinds = {kCtrlButton, kCtrlComboBox, kCtrlEditField,
                                           kCtrlCheckBox};

// Registers the four kinds for one test (a test elsewhere may have replaced them) and puts back
// whatever was registered before.
class CRegisteredKinds {
public:
    CRegisteredKinds()
    {
        // The earlier creators must be read before the RegisterKind calls below replace them.
        for (size_t i = 0; i < kKinds.size(); ++i)
            m_aPrevious[i] = CControlFactory::GetCreator(kKinds[i]);
        CVYXCtrlButton::RegisterKind();
        CVYXCtrlComboBox::RegisterKind();
        CVYXCtrlEditField::RegisterKind();
        CVYXCtrlCheckBox::RegisterKind();
    }
    ~CRegisteredKinds()
    {
        // Entry i of m_aPrevious belongs to entry i of kKinds, as in the constructor. Being in a
        // destructor, this also runs when a failed ASSERT leaves the test early.
        for (size_t i = 0; i < kKinds.size(); ++i)
            CControlFactory::Register(kKinds[i], m_aPrevious[i]);
    }
    // A copy would put the old creators back a second time, perhaps over a later registration.
    CRegisteredKinds(const CRegisteredKinds&) = delete;
    CRegisteredKinds& operator=(const CRegisteredKinds&) = delete;

private:
    std::array<CControlFactory::Creator, 4> m_aPrevious;
};

// A screen holding one control of each kind, with fields away from their defaults.
void AddEachKind(CVYXScreenBase& screen)
{
    auto button = std::make_unique<CVYXCtrlButton>();
    button->SetID(kCtrlIDNext);
    button->m_bFTButton = true;
    auto combo = std::make_unique<CVYXCtrlComboBox>();
    combo->SetID(503);
    combo->m_nLines = 7;
    auto edit = std::make_unique<CVYXCtrlEditField>();
    edit->SetID(822);
    edit->m_nMode = kEditPassword;
    auto checkBox = std::make_unique<CVYXCtrlCheckBox>();
    checkBox->SetID(1302);
    checkBox->SetChecked(1);
    checkBox->m_strVariable = "agree";
    // ExpectEachKind finds the controls by position, so this order (button, combo box, edit field,
    // check box) must match its indexes 0 to 3.
    screen.GetControls().push_back(std::move(button));
    screen.GetControls().push_back(std::move(combo));
    screen.GetControls().push_back(std::move(edit));
    screen.GetControls().push_back(std::move(checkBox));
}

void ExpectEachKind(CVYXScreenBase& screen)
{
    // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    ASSERT_EQ(screen.GetControls().size(), 4u);
    auto* button = dynamic_cast<CVYXCtrlButton*>(screen.GetControls()[0].get());
    auto* combo = dynamic_cast<CVYXCtrlComboBox*>(screen.GetControls()[1].get());
    auto* edit = dynamic_cast<CVYXCtrlEditField*>(screen.GetControls()[2].get());
    auto* checkBox = dynamic_cast<CVYXCtrlCheckBox*>(screen.GetControls()[3].get());
    ASSERT_TRUE(button && combo && edit && checkBox);
    EXPECT_TRUE(button->m_bFTButton);
    EXPECT_EQ(combo->m_nLines, 7);
    EXPECT_EQ(edit->m_nMode, kEditPassword);
    EXPECT_EQ(checkBox->GetChecked(), 1);
    EXPECT_EQ(checkBox->m_strVariable, "agree");
}

} // namespace

TEST(InputControlKinds, FactoryMakesEachKind)
{
    CRegisteredKinds registered;
    // Returns the control by value, so in the checks below the temporary owner keeps it alive
    // until the cast result has been compared.
    auto made = [](int32_t nType) { return CControlFactory::Create(nType); };
    EXPECT_NE(dynamic_cast<CVYXCtrlButton*>(made(kCtrlButton).get()), nullptr);
    EXPECT_NE(dynamic_cast<CVYXCtrlComboBox*>(made(kCtrlComboBox).get()), nullptr);
    EXPECT_NE(dynamic_cast<CVYXCtrlEditField*>(made(kCtrlEditField).get()), nullptr);
    EXPECT_NE(dynamic_cast<CVYXCtrlCheckBox*>(made(kCtrlCheckBox).get()), nullptr);
    for (int32_t nType : kKinds)
        EXPECT_EQ(made(nType)->GetType(), nType);
}

TEST(InputControlKinds, ScreenXmlRoundTrip)
{
    CRegisteredKinds registered;
    CFakeDocument document;
    CVYXScreenBase screen;
    screen.SetDocument(&document);
    screen.m_strName = "Kinds";
    AddEachKind(screen);
    CXmlDocument first;
    // The screen is saved beneath this element, and the loading side moves to the same element
    // before it calls LoadXML.
    first.AddElement("Screens");
    ASSERT_TRUE(screen.SaveXML(first, false));

    CXmlDocument loaded;
    ASSERT_TRUE(loaded.SetDocumentText(first.GetDocumentText()));
    loaded.FindElement("Screens");
    CVYXScreenBase copy;
    copy.SetDocument(&document);
    ASSERT_TRUE(copy.LoadXML(loaded, false));
    ExpectEachKind(copy);
    // Saving the copy again also covers what ExpectEachKind does not look at: a value lost or
    // changed in loading shows up as a difference in the text.
    CXmlDocument second;
    second.AddElement("Screens");
    copy.SaveXML(second, false);
    EXPECT_EQ(second.GetDocumentText(), first.GetDocumentText());
}

TEST(InputControlKinds, ScreenBinaryRoundTrip)
{
    CFakeDocument document;
    CVYXScreenBase screen;
    screen.SetDocument(&document);
    AddEachKind(screen);
    const std::string first = StoreBytes(screen);
    CVYXScreenBase copy;
    copy.SetDocument(&document);
    ASSERT_TRUE(LoadBytes(copy, first));
    ExpectEachKind(copy);
    EXPECT_EQ(StoreBytes(copy), first);
}

TEST(InputControlKinds, HostThatMakesNoWindows)
{
    CFakeDocument document;
    CPlainHost host;
    CVYXScreenBase screen;
    screen.SetDocument(&document);
    AddEachKind(screen);
    for (const auto& control : screen.GetControls()) {
        // CPlainHost keeps the windowless factory, so Create has to report failure. EXPECT lets
        // the loop go on to the other kinds, and the type code in the message tells which one
        // failed.
        EXPECT_FALSE(control->Create(&host, &screen, {}, {})) << control->GetType();
        EXPECT_EQ(control->GetWindow(), nullptr);
    }
}
