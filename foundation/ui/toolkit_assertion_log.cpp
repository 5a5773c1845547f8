#include "foundation/ui/toolkit_assertion_log.h"

#include "foundation/assertion_log.h"

#include <memory>
#include <wx/string.h>

namespace {

// The handler is a plain function: the log it writes to lives here for the rest of the run.
std::unique_ptr<CAssertionLog> g_pLog;

void LogAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    g_pLog->Record({file.utf8_string(), line, function.utf8_string(), condition.utf8_string(),
                    message.utf8_string()});
}

} // namespace

wxAssertHandler_t InstallToolkitAssertionLog(const std::filesystem::path& stateFolder)
{
    g_pLog = std::make_unique<CAssertionLog>(stateFolder);
    return wxSetAssertHandler(LogAssertion);
}
