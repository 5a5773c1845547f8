/*
 * Tests the choices behind an action wizard without any window: which categories and actions are
 * offered, which buttons fit an action, and what is written into the call on leaving the page. The
 * fixture turns a short table of actions into catalogue XML, and each test builds its models over
 * that catalogue. A model gets the catalogue's address and a list of categories to hide. The call,
 * the last category and the refusal belong to the caller and are passed to Commit, so the commit
 * test can carry them from one step to the next.
 */
#include "scripting/action_wizard_model.h"

#include "foundation/xml_document.h"
#include "project/action_template_list.h"
#include "project/vyx_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// name, return type, argument count
struct SAction {
    const char* name;
    // Both an empty type and "nil" stand for an action that returns nothing; the catalogue below
    // has one of each without arguments, Exit and Window.Close.
    const char* type;
    int arguments;
};

class ActionWizardModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The entries are unsorted and mix Dialog with dialog, so that sorting and the joining of
        // categories by case have something to do. Exit has no dot, which makes its whole name a
        // category.
        Load({{"Dialog.Message", "number", 2}, {"dialog.Input", "string", 1}, {"Exit", "", 0},
              {"Window.Close", "nil", 0}, {"String.Length", "number", 0},
              {"DlgButton.SetText", "", 1}, {"DlgListBox.Add", "", 1}, {"String.Mid", "string", 3}});
    }
    // Each argument gets its own index as default value, which is why a fresh String.Mid call
    // reads (0, 1, 2). Names and types go into the XML unescaped, so they must not contain markup
    // characters. The function has to return void because the ASSERT macros leave it with a plain
    // return.
    void Load(const std::vector<SAction>& actions)
    {
        std::string xml = "<ActionTemplates>";
        for (const SAction& action : actions) {
            xml += std::string("<Action><Name>") + action.name + "</Name><ReturnValueType>" + action.type +
                   "</ReturnValueType><Arguments>";
            for (int i = 0; i < action.arguments; ++i)
                xml += "<Arg><Name>A" + std::to_string(i) + "</Name><EasyMode><Default>" + std::to_string(i) +
                       "</Default><DataType>number</DataType></EasyMode></Arg>";
            xml += "</Arguments></Action>";
        }
        xml += "</ActionTemplates>";
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(xml));
        // Emptied first, so a second Load replaces the actions instead of adding to them.
        m_catalogue.RemoveAll();
        ASSERT_TRUE(m_catalogue.AppendFromXml(doc, kActionOriginFile, ""));
    }

    // Models are given a pointer to this list, so it is a fixture member and outlives the models
    // local to a test.
    CActionTemplateList m_catalogue;
};

TEST_F(ActionWizardModelTest, CategoriesAreUniqueIgnoringCaseSortedAndHideTheDialogOnes)
{
    const CActionWizardModel shown(&m_catalogue, {});
    EXPECT_EQ(shown.GetCategories(), (Strings{"All Actions", "Dialog", "DlgButton", "DlgListBox", "Exit",
                                              "String", "Window"}));
    const CActionWizardModel hidden(&m_catalogue, CActionWizardModel::DialogCategories());
    EXPECT_EQ(hidden.GetCategories(), (Strings{"All Actions", "Dialog", "Exit", "String", "Window"}));
    // The hidden categories' actions are missing from "All Actions" too; a category takes its
    // own actions only, with case.
    EXPECT_EQ(hidden.GetActions("All Actions"), (Strings{"dialog.Input", "Dialog.Message", "Exit",
                                                         "String.Length", "String.Mid", "Window.Close"}));
    // The category list joins dialog.Input and Dialog.Message under one heading, but the action
    // list compares with case, so dialog.Input is reached through "All Actions" alone.
    EXPECT_EQ(hidden.GetActions("Dialog"), Strings{"Dialog.Message"});
    EXPECT_EQ(hidden.GetActions("DlgButton"), Strings{});
    // Hiding a category affects lookup by name as well: the action is in the catalogue, but this
    // model does not find it.
    EXPECT_EQ(hidden.Find("DlgButton.SetText"), nullptr);
    EXPECT_EQ(shown.GetActions("DlgButton"), Strings{"DlgButton.SetText"});
    EXPECT_EQ(CActionWizardModel(nullptr, {}).GetCategories(), Strings{"All Actions"});
}

TEST_F(ActionWizardModelTest, FinishAloneOnlyWithoutArgumentsAndWithoutAReturnedValue)
{
    const CActionWizardModel model(&m_catalogue, {});
    using B = CActionWizardModel::EButtons;
    using D = CActionWizardModel::EDoubleClick;
    // Buttons and double click differ for String.Length: it has no arguments, so a double click
    // may finish, but it returns a number, so the buttons still offer Next. Arguments rule out
    // finishing in both columns.
    const struct {
        const char* name;
        B buttons;
        D doubleClick;
    } cases[] = {
        {"Exit", B::kFinishOnly, D::kFinish},        {"Window.Close", B::kFinishOnly, D::kFinish},
        {"String.Length", B::kNext, D::kFinish},     {"Dialog.Message", B::kNext, D::kNext},
        {"DlgButton.SetText", B::kNext, D::kNext},
    };
    for (const auto& c : cases) {
        const CActionTemplate* definition = model.Find(c.name);
        // GetButtons takes a reference, so a missing action has to end the test before the pointer
        // is followed. GetDoubleClick takes the pointer and accepts null, as checked after the
        // loop.
        ASSERT_NE(definition, nullptr) << c.name;
        EXPECT_EQ(CActionWizardModel::GetButtons(*definition), c.buttons) << c.name;
        EXPECT_EQ(CActionWizardModel::GetDoubleClick(definition), c.doubleClick) << c.name;
    }
    EXPECT_EQ(CActionWizardModel::GetDoubleClick(nullptr), D::kNothing);
}

TEST_F(ActionWizardModelTest, CommitResetsTheValuesOnlyWhenTheActionChanges)
{
    const CActionWizardModel model(&m_catalogue, {});
    CVYXAction call;
    std::string last;
    CActionWizardModel::SRefusal refusal;
    // The third parameter is the action chosen before. As kNoAction differs from String.Mid, the
    // call is filled from the template: defaults 0, 1, 2 and, for the string type, the variable
    // result.
    ASSERT_TRUE(model.Commit("String.Mid", "String", CVYXAction::kNoAction, call, last, refusal));
    EXPECT_EQ(call.GetScriptText(), "result = String.Mid(0, 1, 2)");
    EXPECT_EQ(last, "String");
    // Back from the second page with typed values: the same action keeps them.
    call.m_aArguments = {"7", "8", "9"};
    ASSERT_TRUE(model.Commit("String.Mid", "All Actions", "String.Mid", call, last, refusal));
    EXPECT_EQ(call.m_aArguments, (Strings{"7", "8", "9"}));
    EXPECT_EQ(last, "All Actions");
    // Another action starts from its own defaults; a "nil" action gets no result variable.
    ASSERT_TRUE(model.Commit("Window.Close", "Window", "String.Mid", call, last, refusal));
    EXPECT_EQ(call.GetScriptText() + ";", "Window.Close();");

    const struct {
        const char* selected;
        const char* message;
        const char* caption;
    } refusals[] = {{"", "Select an action to continue.", "Select Action"},
                    {"Gone.Action", "The selected action is invalid.", "Data Error"}};
    for (const auto& r : refusals) {
        // A refused commit must leave the call and the remembered category alone and report solely
        // through the refusal, so both start with recognisable values.
        CVYXAction untouched;
        std::string kept = "kept";
        EXPECT_FALSE(model.Commit(r.selected, "X", CVYXAction::kNoAction, untouched, kept, refusal));
        EXPECT_EQ(refusal.m_strMessage, r.message);
        EXPECT_EQ(refusal.m_strCaption, r.caption);
        EXPECT_EQ(untouched.m_strName, CVYXAction::kNoAction);
        EXPECT_EQ(kept, "kept");
    }
}

TEST_F(ActionWizardModelTest, FirstSelectionFollowsTheCallElseTheLastCategory)
{
    const CActionWizardModel model(&m_catalogue, {});
    CVYXAction call;
    EXPECT_EQ(model.GetFirstCategory(call, ""), "All Actions");
    EXPECT_EQ(model.GetFirstCategory(call, "str"), "String"); // a prefix, any case
    EXPECT_EQ(model.GetFirstCategory(call, "Nothing"), "All Actions");
    call.m_strName = "Window.Close";
    // The call's own category wins over the remembered one. If the call names an action the
    // catalogue lacks, the remembered category is not tried either and the choice falls to "All
    // Actions".
    EXPECT_EQ(model.GetFirstCategory(call, "String"), "Window");
    call.m_strName = "Unknown.Thing";
    EXPECT_EQ(model.GetFirstCategory(call, "String"), "All Actions");

    const Strings actions = model.GetActions("String");
    // The call still names Unknown.Thing, which is not in the list, so the first entry is taken.
    EXPECT_EQ(CActionWizardModel::GetFirstAction(call, actions), "String.Length");
    call.m_strName = "String.Mid";
    EXPECT_EQ(CActionWizardModel::GetFirstAction(call, actions), "String.Mid");
    EXPECT_EQ(CActionWizardModel::GetFirstAction(call, {}), "");
}

} // namespace
