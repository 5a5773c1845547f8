#pragma once
// What the two pages of the action wizard decide without a window: the categories and actions
// offered, which ones are selected first, the wizard buttons an action allows, and what Next or
// Finish does to the call (the values reset only when the author chose another action).
#include <string>
#include <vector>

class CActionTemplate;
class CActionTemplateList;
class CVYXAction;

class CActionWizardModel {
public:
    static constexpr const char* kAllActions = "All Actions";

    // The wizard buttons the first page offers for an action.
    enum class EButtons { kNext, kFinishOnly };
    // What a double click in the action list does.
    enum class EDoubleClick { kNothing, kNext, kFinish };

    struct SRefusal {
        std::string m_strMessage;
        std::string m_strCaption;
    };

    // catalogue may be null (nothing is offered); hidden: categories left out everywhere.
    CActionWizardModel(const CActionTemplateList* catalogue, std::vector<std::string> hidden);

    // The categories of the dialog actions, hidden when the editor offers no dialog actions.
    static std::vector<std::string> DialogCategories();

    // "All Actions" and each category once (ignoring case), sorted as the combo box sorts.
    std::vector<std::string> GetCategories() const;
    // The names of the category's actions ("All Actions": every action offered), sorted.
    std::vector<std::string> GetActions(const std::string& category) const;
    // The category selected first: the call's own (the first entry when it has none), or for a
    // new call the first that begins with lastChoice, ignoring case.
    std::string GetFirstCategory(const CVYXAction& call, const std::string& lastChoice) const;
    // The action selected first in a list: the call's name when listed, else the first entry.
    static std::string GetFirstAction(const CVYXAction& call, const std::vector<std::string>& actions);

    // The definition of a listed name (exact), or null.
    const CActionTemplate* Find(const std::string& name) const;
    // Finish alone for an action that neither takes arguments nor returns a value.
    static EButtons GetButtons(const CActionTemplate& definition);
    static EDoubleClick GetDoubleClick(const CActionTemplate* definition);

    // Next or Finish with the selected entry (empty: none): false with the refusal to show.
    // Otherwise the call is reset to the definition when its name differs from the one the page
    // had at activation, and the category is remembered in lastChoice.
    bool Commit(const std::string& selected, const std::string& category,
                const std::string& nameAtActivation, CVYXAction& call, std::string& lastChoice,
                SRefusal& refusal) const;

private:
    bool IsHidden(const std::string& category) const;

    const CActionTemplateList* m_pCatalogue;
    std::vector<std::string> m_aHidden;
};
