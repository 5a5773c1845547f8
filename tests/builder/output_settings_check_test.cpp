/*
 * Runs a table of folder, file name and prefix settings through the check and compares the box it
 * blames and how its message starts.
 */
#include "builder/output_settings_check.h"

#include <gtest/gtest.h>

TEST(OutputSettingsCheckTest, FirstRefusalNamesItsBox)
{
    using EField = COutputSettingsCheck::EField;
    struct SCase {
        const char* folder;
        const char* fileName;
        const char* prefix;
        EField field;
        const char* messageStart;
    };
    // The third row has all three settings wrong and blames the folder; the fourth has a good
    // folder and blames the file name. This pins the order folder, file name, prefix.
    const SCase cases[] = {
        {"/out", "Client.exe", "product", EField::None, ""},
        {"/out", "Client.exe", "", EField::None, ""}, // the build's own checks stop an empty prefix
        {"", "", "..", EField::Folder, "Please enter an output folder."},
        {"/out", "", "..", EField::FileName, "Please enter a Ravolin client filename."},
        {"/out", "../x", "product", EField::FileName, "The Ravolin Client filename becomes a file name"},
        {"/out", "Client.exe", "a|b", EField::Prefix, "The Server files prefix becomes a file name"},
        {"/out", "Client.exe", ".", EField::Prefix, "The Server files prefix becomes a file name"},
    };
    for (const SCase& c : cases) {
        const COutputSettingsCheck::SRefusal refusal = COutputSettingsCheck::Check(c.folder, c.fileName, c.prefix);
        EXPECT_EQ(refusal.m_eField, c.field) << c.fileName << " " << c.prefix;
        // Searching back from position 0 can match only at the start, so the message's ending is
        // left open.
        EXPECT_EQ(refusal.m_strMessage.rfind(c.messageStart, 0), 0u) << refusal.m_strMessage;
    }
}
