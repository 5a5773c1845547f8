#pragma once
// The pictures one build ships: an owning list of CImageInfo records, each picture and kind once.
#include "foundation/image_info.h"

#include <memory>
#include <string_view>
#include <vector>

class CArchive;

class CImageInfoList {
public:
    CImageInfoList() = default;
    CImageInfoList(const CImageInfoList&) = delete;
    CImageInfoList& operator=(const CImageInfoList&) = delete;

    // Appends a record with this path and kind (prepared path empty) unless the path is empty or
    // the list already holds it (see Contains).
    void AddImage(std::string_view path, int32_t kind);
    // True when a record has this kind and this source path, the path compared ignoring case.
    bool Contains(std::string_view path, int32_t kind) const;
    void RemoveAll() { m_images.clear(); }
    size_t GetCount() const { return m_images.size(); }

    std::vector<std::unique_ptr<CImageInfo>>& GetImages() { return m_images; }
    const std::vector<std::unique_ptr<CImageInfo>>& GetImages() const { return m_images; }

    // The archive's object-list form: a count, then each record tagged as a CImageInfo. Loading
    // appends to the list.
    void Serialize(CArchive& ar);

private:
    std::vector<std::unique_ptr<CImageInfo>> m_images;
};
