/*
 * Keeps picture records without repeats as they are added, and saves or loads the whole list
 * through an archive.
 */
#include "foundation/image_info_list.h"

#include "platform/ansi_text.h"
#include "foundation/archive.h"

#include <string>

void CImageInfoList::AddImage(std::string_view path, int32_t kind)
{
    if (path.empty() || Contains(path, kind))
        return;
    m_images.push_back(std::make_unique<CImageInfo>(std::string(path), kind));
}

bool CImageInfoList::Contains(std::string_view path, int32_t kind) const
{
    // The same path under another kind is a separate record, so both must match.
    for (const auto& image : m_images)
        if (image->GetKind() == kind && AnsiEqualNoCase(image->GetSourcePath(), path))
            return true;
    return false;
}

void CImageInfoList::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar.WriteObjectList(m_images);
    else
        ar.ReadObjectList(m_images);
}
