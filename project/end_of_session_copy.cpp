/*
 * Carries the account of how one session ended over to the next start. Note writes five values to
 * a profile section, or to a small ini file in the temporary folder when the profile does not take
 * them. OfferNoted gets them back through TakeNote, which clears the place it found them in, then
 * tells the user and returns the copy to open, if any. Both sides rely on the same keys and the
 * same separator between dialog titles.
 */
#include "project/end_of_session_copy.h"

#include "foundation/app_context.h"
#include "foundation/atomic_file.h"
#include "foundation/ini_text.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "platform/ascii_char.h"
#include "platform/shell_folders.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kProjectKey = "Project";
constexpr const char* kCopyKey = "Copy";
constexpr const char* kReasonKey = "Reason";
constexpr const char* kDroppedKey = "Dropped";
constexpr const char* kLostKey = "Lost";
constexpr const char* kNoteFileName = "end_of_session.ini";
// Between the titles of the dialogs whose edits were dropped, each in quotes.
constexpr const char* kDroppedSeparator = "\", \"";

// One line of profile text: line breaks become spaces.
std::string OneLine(const std::vector<std::string>& texts, const std::string& separator)
{
    std::string line;
    for (const std::string& text : texts) {
        // The test is on the text gathered so far, so empty texts at the start leave no separator
        // behind.
        if (!line.empty())
            line += separator;
        line += text;
    }
    // A value in an ini file ends with its line, so a break inside it would cut it short. "\r\n"
    // becomes two spaces.
    for (char& c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return line;
}

// The reasons as the sentences of one text: each one's closing full stop (and white space) goes,
// and one full stop and a space join them.
std::string Sentences(std::vector<std::string> reasons)
{
    // "Disk full." and "Access denied." become "Disk full. Access denied". The last full stop
    // stays off because OfferNoted puts the text in brackets and ends the sentence itself.
    for (std::string& reason : reasons) {
        while (!reason.empty() && (reason.back() == '.' || IsAsciiSpace(reason.back())))
            reason.pop_back();
    }
    return OneLine(reasons, ". ");
}

std::filesystem::path NoteFile()
{
    return ToNativePath(CEndOfSessionCopy::TemporaryFolder()) / kNoteFileName;
}

// The noted values, from the profile or else from the note file; both are emptied.
std::vector<std::pair<std::string, std::string>> TakeNote()
{
    // This order fixes the indexes used below and in OfferNoted: 0 project, 1 copy, 2 reason, 3
    // dropped, 4 lost.
    const char* keys[] = {kProjectKey, kCopyKey, kReasonKey, kDroppedKey, kLostKey};
    std::vector<std::pair<std::string, std::string>> values;
    CAppContext& app = AppContext();
    for (const char* key : keys)
        values.emplace_back(key, app.GetProfileString(CEndOfSessionCopy::kSection, key, ""));
    std::vector<std::pair<std::string, std::string>> cleared;
    for (const char* key : keys)
        cleared.emplace_back(key, "");
    // A copy, dropped dialogs or lost changes make a note worth telling; a project or reason alone
    // does not. When the profile holds one of the three, the note file is not looked at.
    if (!values[1].second.empty() || !values[3].second.empty() || !values[4].second.empty()) {
        app.WriteProfileStrings(CEndOfSessionCopy::kSection, cleared);
        return values;
    }
    std::string text;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(NoteFile(), ec) || !ReadIniFile(NoteFile(), text))
        return values;
    // The text is already in memory, so the file can go before it is parsed, and the next start
    // does not tell the same story again.
    std::filesystem::remove(NoteFile(), ec);
    const CIniText ini(std::move(text));
    for (auto& [key, value] : values)
        value = ini.GetString(CEndOfSessionCopy::kSection, key, "");
    return values;
}

} // namespace

std::string CEndOfSessionCopy::TemporaryFolder()
{
    return ToStoredPath(GetTempFolderPath()) + "\\Ravolin Autosave";
}

// Every key is written, the empty ones too, so that nothing of an earlier note stays mixed into
// this one.
void CEndOfSessionCopy::Note(const SEndOfSessionNote& note)
{
    // Native forms: the author reads them, and the copy opens from them.
    const std::vector<std::pair<std::string, std::string>> values = {
        {kProjectKey, note.project.empty() ? "" : ToNativePath(note.project).string()},
        {kCopyKey, note.copy.empty() ? "" : ToNativePath(note.copy).string()},
        {kReasonKey, Sentences(note.messages)},
        {kDroppedKey, OneLine(note.dropped, kDroppedSeparator)},
        {kLostKey, note.kept ? "" : "1"}};
    // The ini file is only the second choice, for a profile that could not be written.
    if (AppContext().WriteProfileStrings(kSection, values))
        return;
    CIniText ini;
    for (const auto& [key, value] : values)
        ini.SetString(kSection, key, value);
    std::error_code ec;
    // The folder may not exist yet, and the file cannot be written without it. The error code
    // keeps a failure from throwing while the session ends.
    std::filesystem::create_directories(NoteFile().parent_path(), ec);
    WriteFileAtomic(NoteFile(), ini.GetText());
}

std::string CEndOfSessionCopy::OfferNoted()
{
    // The note is taken before anything is shown, so it is used up whatever the user answers.
    const auto values = TakeNote();
    const std::string& project = values[0].second;
    const std::string& copy = values[1].second;
    const std::string& reason = values[2].second;
    const std::string& dropped = values[3].second;
    const std::string what = project.empty() ? "the untitled project" : "\"" + project + "\"";
    const std::string because = reason.empty() ? "" : " (" + reason + ")";
    if (!dropped.empty()) {
        // The separator occurs only between two titles, so finding it means more than one and
        // picks "were" over "was".
        const bool several = dropped.find(kDroppedSeparator) != std::string::npos;
        Notifier().Show("Notice", "When Ravolin last ended, \"" + dropped + (several ? "\" were" : "\" was") +
                                      " open: changes made there and not confirmed with OK were not kept.");
    }
    if (values[4].second == "1")
        Notifier().Show("Error", "When Ravolin last ended, the changes to " + what +
                                     " could not be saved anywhere" + because + ".");
    std::error_code ec;
    // The copy may have been moved or deleted since it was noted; then there is nothing to offer
    // and no question is asked.
    if (copy.empty() || !std::filesystem::is_regular_file(copy, ec))
        return {};
    const std::string question = "When Ravolin last ended, the changes to " + what +
                                 " could not be saved there" + because + ". They were kept in \"" +
                                 copy + "\".\nOpen them now?";
    // Any answer but Yes gives an empty text; the copy itself stays on disk.
    return Notifier().Ask("Confirm", question, NotifyAnswer::Yes) == NotifyAnswer::Yes ? copy : "";
}
