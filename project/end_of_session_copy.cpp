#include "project/end_of_session_copy.h"

#include "foundation/app_context.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kProjectKey = "Project";
constexpr const char* kCopyKey = "Copy";

} // namespace

void CEndOfSessionCopy::Note(const std::string& project, const std::string& copy)
{
    // Native forms: the author reads them, and the copy opens from them.
    AppContext().WriteProfileStrings(
        kSection, {{kProjectKey, project.empty() ? "" : ToNativePath(project).string()},
                   {kCopyKey, ToNativePath(copy).string()}});
}

std::string CEndOfSessionCopy::OfferNoted()
{
    CAppContext& app = AppContext();
    const std::string copy = app.GetProfileString(kSection, kCopyKey, "");
    if (copy.empty())
        return {};
    const std::string project = app.GetProfileString(kSection, kProjectKey, "");
    app.WriteProfileStrings(kSection, {{kProjectKey, ""}, {kCopyKey, ""}});
    std::error_code ec;
    if (!std::filesystem::is_regular_file(copy, ec))
        return {};
    const std::string what = project.empty() ? "the untitled project" : "\"" + project + "\"";
    const std::string question = "When Ravolin last ended, the changes to " + what +
                                 " could not be saved there. They were kept in \"" + copy +
                                 "\".\nOpen them now?";
    return Notifier().Ask("Confirm", question, NotifyAnswer::Yes) == NotifyAnswer::Yes ? copy : "";
}
