/*
 * Turns a target kind and a file path into either one text for the page's box or a caption and
 * message that explain the refusal. Read picks the route: kinds 0 and 1 go to ReadVersion, 2 and 3
 * to ReadDate, and 4 is computed in place. No state is kept between calls. The cancel flag reaches
 * only the kinds that go through CFileToolValues::Compute, as reading a date takes no flag.
 */
#include "settings/project_wizard_target_reader.h"

#include "foundation/file_info.h"
#include "foundation/file_version_info.h"
#include "foundation/file_tool_values.h"

#include <ctime>

namespace {

STargetReading Refused(const std::string& caption, const std::string& message)
{
    // Filled by position, so the field order of STargetReading (ok, value, caption, message) must
    // stay as it is.
    return {false, {}, caption, message};
}

} // namespace

STargetReading CProjectWizardTargetReader::Read(int32_t kind, const std::filesystem::path& path,
                                                const CancelFlag* cancel)
{
    if (kind == 0 || kind == 1)
        return ReadVersion(kind, path, cancel);
    if (kind == 2 || kind == 3)
        return ReadDate(kind, path);
    // An unknown kind gives ok false with an empty message, which a caller handles like a
    // cancelled read.
    if (kind != 4)
        return {};
    STargetReading reading;
    std::string error;
    if (!CFileToolValues::Compute(CFileToolValues::kCrc, path, &reading.value, &error, cancel))
        return Refused(error.empty() ? "" : "Error", error);
    reading.ok = true;
    return reading;
}

STargetReading CProjectWizardTargetReader::ReadVersion(int32_t kind, const std::filesystem::path& path,
                                                       const CancelFlag* cancel)
{
    STargetReading reading;
    std::string error;
    if (!CFileToolValues::Compute(CFileToolValues::kVersion, path, &reading.value, &error, cancel))
        return Refused(error.empty() ? "" : "Error", error);
    // The product version is looked up only once the file has shown a version. Otherwise
    // kNoVersion stays as the value.
    if (kind == 1 && reading.value != CFileToolValues::kNoVersion)
        reading.value = CFileVersionInfo().GetProductVersion(path);
    // A file without version information gives the text that says so, in the box like a value:
    // the author sees why and types the version over it.
    if (reading.value.empty())
        reading.value = CFileToolValues::kNoVersion;
    reading.ok = true;
    return reading;
}

STargetReading CProjectWizardTargetReader::ReadDate(int32_t kind, const std::filesystem::path& path)
{
    std::error_code ec;
    // The overload with an error code does not throw: a missing path or a folder simply gives
    // false.
    if (!std::filesystem::is_regular_file(path, ec))
        return Refused("Error", "The file \"" + path.string() + "\" cannot be read.");
    CFileInfo info;
    info.FindFile(path.string());
    const std::time_t time = kind == 2 ? info.m_tCreated : info.m_tWritten;
    // A time of 0 stands for "no date kept".
    if (info.m_strPath.empty() || time == 0)
        return Refused("Notice", kind == 2 ? kNoCreationDate : kNoModifiedDate);
    std::tm local{};
    localtime_r(&time, &local);
    // The text takes 19 characters and the closing null, as in "2024-03-05T14:07:09".
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return {true, text, {}, {}};
}
