// Reads an object list of two record kinds (one nesting a list of the other) from arbitrary
// bytes. Whatever was read successfully must store and read back to the same bytes.
#include "foundation/archive.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The two record classes give the archive's object list something to create while input is parsed,
// and a group's own object list lets records nest. Each Serialize serves both directions, so its
// load branch must take fields in the order its store branch writes them. The entry point loads a
// list, stores it, loads that result and stores it again, comparing the two stored forms.
class CFuzzPoint : public CSerialObject {
    RV_DECLARE_SERIAL(CFuzzPoint)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_x << m_name << m_flag;
        else
            ar >> m_x >> m_name >> m_flag;
    }
    int32_t m_x = 0;
    std::string m_name;
    bool m_flag = false;
};
RV_IMPLEMENT_SERIAL(CFuzzPoint)

class CFuzzGroup : public CSerialObject {
    RV_DECLARE_SERIAL(CFuzzGroup)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << uint32_t{1};
            ar.WriteDWordArray(m_values);
            ar.WriteStringList(m_texts);
            ar.WriteObjectList(m_items);
            return;
        }
        // Read only to keep the stream in step: a group loaded with version 7 is accepted and
        // stored again with 1, so the input itself is no basis for comparison.
        uint32_t version = 0;
        ar >> version;
        ar.ReadDWordArray(m_values);
        ar.ReadStringList(m_texts);
        ar.ReadObjectList(m_items);
    }
    std::vector<uint32_t> m_values;
    std::vector<std::string> m_texts;
    std::vector<std::unique_ptr<CSerialObject>> m_items;
};
RV_IMPLEMENT_SERIAL(CFuzzGroup)

std::string Store(std::vector<std::unique_ptr<CSerialObject>>& list)
{
    std::string out;
    CArchive ar(out);
    ar.WriteObjectList(list);
    if (!ar.IsOk())
        __builtin_trap();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CArchive ar(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::unique_ptr<CSerialObject>> list;
    if (!ar.ReadObjectList(list)) {
        // A refused input is a normal outcome, but it must leave an error text.
        if (ar.GetError().empty())
            __builtin_trap();
        return 0;
    }
    std::string first = Store(list);
    std::vector<std::unique_ptr<CSerialObject>> again;
    // Braces are needed here: with parentheses this would declare a function taking a parameter
    // named first.
    CArchive back{std::string_view(first)};
    // Leftover bytes would mean loading consumes less than storing wrote.
    if (!back.ReadObjectList(again) || back.GetBytesLeft() != 0 || Store(again) != first)
        __builtin_trap();
    return 0;
}
