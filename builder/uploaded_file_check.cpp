/*
 * Decides whether a sent file arrived, first by its exact name in the folder's listing and then by
 * its size. Check passes a listed name on to CheckHeld, and a name that passes there joins
 * m_existing, so a later search for a missing file no longer takes it for new. That search is only
 * as good as the names given to NoteExisting beforehand.
 */
#include "builder/uploaded_file_check.h"

#include "builder/server_text.h"
#include "foundation/native_path.h"

#include <algorithm>

namespace {

// The result keeps its dot: "a.b.zip" gives ".zip". Names without a dot give an empty text and so
// match each other in CandidatesFor.
std::string ExtensionOf(const std::string& name)
{
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

} // namespace

bool CUploadedFileCheck::Check(const std::string& name, uint64_t expectedSize,
                               const std::vector<std::string>& listing, bool sizeKnown, uint64_t size)
{
    m_strFailure.clear();
    if (std::find(listing.begin(), listing.end(), name) == listing.end()) {
        m_strFailure = "The server does not list " + DisplayPath(name) + " after the upload";
        std::vector<std::string> candidates = CandidatesFor(name, listing);
        for (size_t i = 0; i < candidates.size(); ++i)
            m_strFailure += (i == 0 ? "; it holds " : ", ") + ServerText(DisplayPath(candidates[i]));
        return false;
    }
    return CheckHeld(name, expectedSize, sizeKnown, size);
}

bool CUploadedFileCheck::CheckHeld(const std::string& name, uint64_t expectedSize, bool sizeKnown, uint64_t size)
{
    m_strFailure.clear();
    // An unknown size passes, and the name is then recorded as held.
    if (sizeKnown && size != expectedSize) {
        m_strFailure = "The server holds " + DisplayPath(name) + " with " + std::to_string(size) +
                       " bytes, not the " + std::to_string(expectedSize) + " bytes sent";
        return false;
    }
    m_existing.insert(name);
    return true;
}

std::vector<std::string> CUploadedFileCheck::CandidatesFor(const std::string& name,
                                                           const std::vector<std::string>& listing) const
{
    std::vector<std::string> fresh, sameExtension;
    for (const std::string& entry : listing) {
        if (!m_existing.count(entry))
            fresh.push_back(entry);
        if (ExtensionOf(entry) == ExtensionOf(name))
            sameExtension.push_back(entry);
    }
    return fresh.empty() ? sameExtension : fresh;
}
