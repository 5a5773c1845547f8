#pragma once
// The wizard's page sequence without windows: what a page's Next checks and decides, what Back
// returns, and what a page does to its answers when it is shown. A window shows the page the
// navigator names and moves values between its controls and the answers record.
#include "settings/project_wizard_answers.h"
#include "settings/project_wizard_sheet.h"

#include <map>
#include <optional>
#include <set>
#include <string>

// A refused Next: the message to show, its caption and the answer whose box takes the focus
// (empty when the focus stays).
struct SWizardCheckFailure {
    std::string message;
    std::string field;
    std::string caption = "Notice";
};

// The texts typed into a page's whole-number boxes, by answer key ("LastProjWiz_WebServer_Port",
// "ReturnCode"); a box not listed keeps its answer.
using WizardNumberTexts = std::map<std::string, std::string>;

class CProjectWizardNavigator {
public:
    static constexpr const char* kIntegerMessage = "Please enter an integer.";
    static constexpr const char* kCRCTargetMessage =
        "Please enter a CRC value: a whole number from 0 to 4294967295.";

    CProjectWizardNavigator(CProjectWizardSheet& sheet, CProjectWizardAnswers& answers);

    // Next on the page: the whole-number boxes first, then the page's own checks in order. On a
    // failure nothing is recorded and -1 is returned with *failure set; otherwise the page's
    // shared values go into the sheet, the page enters the history and the following page is
    // returned.
    int Next(int page, const WizardNumberTexts& numbers = {}, SWizardCheckFailure* failure = nullptr);
    // The page Next would go to, from the answers alone: no checks, no history, no sheet writes
    // (0 from the summary).
    int PeekNext(int page) const;
    // Back from the page: the last page of the history (0 when there is none).
    int Back(int page);
    // What the page does to its answers each time it is shown (ports by the chosen kind,
    // prefills and proposals on a first showing, the default language).
    void OnShowPage(int page);

    // The page added after this one; 0 after the last.
    static int NextInOrder(int page);
    // The unsigned decimal of a CRC-32 ("0" to "4294967295") and nothing else.
    static bool IsCRCValue(const std::string& text);
    // A language's message file is named and exists.
    static bool HasMessageFile(const CVYXLanguageMap& language);

private:
    std::optional<SWizardCheckFailure> TakeNumbers(int page, const WizardNumberTexts& numbers);
    std::optional<SWizardCheckFailure> CheckPage(int page) const;
    std::optional<SWizardCheckFailure> CheckLanguages() const;
    std::optional<SWizardCheckFailure> CheckTarget() const;
    // Writes the page's shared values.
    void Leave(int page);
    void PrimeTarget(int32_t kind);
    void StoreTargetValue() const;
    void EnsureDefaultLanguage();

    CProjectWizardSheet& m_sheet;
    CProjectWizardAnswers& m_answers;
    std::set<int> m_shown;
};
