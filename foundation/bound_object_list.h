#pragma once
// An owner's list of records seen without its record type, so that one list control and one
// undo history serve every kind of record list (servers, upload locations, include files,
// languages). The adapter does not own the list; removing an entry deletes its record.
#include "foundation/archive.h"
#include "foundation/serial_object.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class IBoundObjectList {
public:
    virtual ~IBoundObjectList() = default;
    virtual size_t GetCount() const = 0;
    virtual CSerialObject* GetAt(size_t index) const = 0;
    // Deletes the record at the index.
    virtual void RemoveAt(size_t index) = 0;
    // Each place keeps its position and takes the other's record.
    virtual void Swap(size_t first, size_t second) = 0;
    // Deletes every record.
    virtual void RemoveAll() = 0;
    // The count, then each record with its class name, in list order; false when reading fails.
    virtual bool Serialize(CArchive& ar) = 0;
};

template <class T>
class CBoundObjectList final : public IBoundObjectList {
public:
    explicit CBoundObjectList(std::vector<std::unique_ptr<T>>& list) : m_list(list) {}

    size_t GetCount() const override { return m_list.size(); }
    CSerialObject* GetAt(size_t index) const override
    {
        return index < m_list.size() ? m_list[index].get() : nullptr;
    }
    void RemoveAt(size_t index) override
    {
        if (index < m_list.size())
            m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Swap(size_t first, size_t second) override { std::swap(m_list.at(first), m_list.at(second)); }
    void RemoveAll() override { m_list.clear(); }
    bool Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteObjectList(m_list);
            return true;
        }
        return ar.ReadObjectList(m_list);
    }

    std::vector<std::unique_ptr<T>>& GetList() { return m_list; }

private:
    std::vector<std::unique_ptr<T>>& m_list;
};
