#pragma once
// Version-1.0 records list their fields once: the same call stores them when the archive is
// storing and loads them when it is loading, so the two sides cannot drift apart.
#include "foundation/archive.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace v1 {

// Every body starts with this word; it is written as 1 and read over whatever it holds.
constexpr uint32_t kRecordSchemaWord = 1;

template <class... Fields> void SerializeFields(CArchive& ar, Fields&... fields)
{
    if (ar.IsStoring())
        (ar << ... << fields);
    else
        (ar >> ... >> fields);
}

// The schema word, then the fields.
template <class... Fields> void SerializeBody(CArchive& ar, Fields&... fields)
{
    uint32_t schema = kRecordSchemaWord;
    SerializeFields(ar, schema, fields...);
}

template <class T> void SerializeList(CArchive& ar, std::vector<std::unique_ptr<T>>& list)
{
    if (ar.IsStoring())
        ar.WriteObjectList(list);
    else
        ar.ReadObjectList(list);
}

// A deep copy of an owning list (the copy constructors of the records).
template <class T> std::vector<std::unique_ptr<T>> CopyList(const std::vector<std::unique_ptr<T>>& list)
{
    std::vector<std::unique_ptr<T>> copy;
    copy.reserve(list.size());
    for (const auto& element : list)
        copy.push_back(std::make_unique<T>(*element));
    return copy;
}

} // namespace v1
