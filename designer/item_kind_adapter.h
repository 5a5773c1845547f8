#pragma once
// The part of an item kind that only names its screen kind and its record type: the casts to them
// and the calls passed on. A kind derives from CItemKindAdapter<its screen, its record> and writes
// only what is its own: its page's description, the record's message ids, and the exchange between
// the record and the screen's controls.
#include "designer/item_list_kind.h"
#include "screens/vyx_screen_element_list_base.h"

#include <cstdint>
#include <memory>

template <class Screen, class Record> class CItemKindAdapter : public CItemListKind {
public:
    std::unique_ptr<CSerialObject> NewRecord() const override { return std::make_unique<Record>(); }
    int32_t NumberOf(const CSerialObject& record) const override { return Of(record).m_nID; }
    void SetNumber(CSerialObject& record, int32_t nNumber) const override { Of(record).m_nID = nNumber; }

    bool SaveXML(const CSerialObject& record, CXmlDocument& doc) const override { return Of(record).SaveXML(doc); }
    bool LoadXML(CSerialObject& record, CXmlDocument& doc) const override { return Of(record).LoadXML(doc); }

    // Only a screen of the kind has the list: for any other there is none and the calls do nothing.
    CScreenElementList* Elements(CVYXScreenBase& screen) const override
    {
        Screen* kind = KindOf(screen);
        return kind ? &kind->GetElements() : nullptr;
    }
    void AddElement(CVYXScreenBase& screen, int32_t nNumber) const override
    {
        if (Screen* kind = KindOf(screen))
            kind->AddElement(nNumber);
    }
    void RemoveElement(CVYXScreenBase& screen, int32_t nNumber) const override
    {
        if (Screen* kind = KindOf(screen))
            kind->RemoveElement(nNumber);
    }
    void ClearElements(CVYXScreenBase& screen) const override
    {
        if (Screen* kind = KindOf(screen))
            kind->ClearElements();
    }

protected:
    static Record& Of(CSerialObject& record) { return static_cast<Record&>(record); }
    static const Record& Of(const CSerialObject& record) { return static_cast<const Record&>(record); }

private:
    static Screen* KindOf(CVYXScreenBase& screen) { return dynamic_cast<Screen*>(&screen); }
};
