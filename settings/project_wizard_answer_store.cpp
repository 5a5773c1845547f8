/*
 * Carries the wizard's answers to and from the user's profile, one group at a time. The key table
 * drives both directions through member pointers. Load works on the profile text read at
 * construction, so it does not see later commits. Stage collects values in memory, and Commit
 * writes them together.
 */
#include "settings/project_wizard_answer_store.h"

#include "foundation/app_context.h"
#include "foundation/ini_text.h"
#include "project/record_values.h"
#include "project/upload_location.h"

#include <cstdlib>
#include <optional>

namespace {

// A whole number as the profile's integer reader takes it: leading blanks, a sign, digits;
// anything else reads as 0.
int32_t ParseProfileNumber(const std::string& text)
{
    // Reading stops at the first non-digit: "12abc" gives 12, "abc" gives 0.
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

bool HoldsLineBreak(const std::string& text)
{
    // The explicit length 3 keeps the null character in the search set.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

} // namespace

CProjectWizardAnswerStore::CProjectWizardAnswerStore()
{
    if (!ReadIniFile(AppContext().GetProfilePath(), m_strProfile))
        m_strProfile.clear();
}

void CProjectWizardAnswerStore::Load(EWizardAnswerGroup group, CProjectWizardAnswers& answers,
                                     const std::string& themeDefault) const
{
    CIniText ini(m_strProfile);
    for (const SWizardAnswerKey& entry : WizardAnswerKeys()) {
        if (entry.group != group)
            continue;
        std::optional<std::string> stored = ini.FindValue(kSection, entry.key);
        if (entry.number) {
            // The default applies to a missing key; a stored text that is no number gives 0.
            answers.*entry.number = stored ? ParseProfileNumber(*stored) : entry.defaultNumber;
            continue;
        }
        std::string value = group == EWizardAnswerGroup::Theme ? themeDefault : entry.defaultText;
        if (stored && !entry.password)
            value = *stored;
        else if (stored && !stored->empty())
            DecryptTextFromBase64(*stored, CUploadLocation::GetPasswordKey(), value);
        answers.*entry.text = value;
    }
}

void CProjectWizardAnswerStore::Stage(EWizardAnswerGroup group, const CProjectWizardAnswers& answers)
{
    for (const SWizardAnswerKey& entry : WizardAnswerKeys()) {
        if (entry.group != group)
            continue;
        if (entry.number) {
            m_aStaged.emplace_back(entry.key, std::to_string(answers.*entry.number));
            continue;
        }
        const std::string& text = answers.*entry.text;
        // The answer is left out of the staged values, so Commit does not write its key.
        if (HoldsLineBreak(text))
            continue;
        std::string value = text;
        // A failed encryption skips the entry, because value still holds the plain password then.
        if (entry.password && !EncryptTextToBase64(text, CUploadLocation::GetPasswordKey(), value))
            continue;
        // Base64 text comes in lines; one profile value holds it without them.
        std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
        m_aStaged.emplace_back(entry.key, value);
    }
}

bool CProjectWizardAnswerStore::Commit(std::string* error)
{
    if (m_aStaged.empty())
        return true;
    bool ok = AppContext().WriteProfileStrings(kSection, m_aStaged, error);
    // Cleared after a failed write too, so another try has to stage the answers again.
    m_aStaged.clear();
    return ok;
}
