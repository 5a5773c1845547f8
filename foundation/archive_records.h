#pragma once
// What an archive storing in pieces (CArchive::PieceSink) hands each record written through
// CArchive::WriteRecord to, whole, and may take such a record from instead of writing it again.
//
// A record's bytes (its tag and its body) depend on the record and on the classes the archive
// knew before it, by index: the same record written after the same class table comes out as the
// same bytes, as long as it made no class known itself. The table is the list of classes in the
// order they became known, each with its index.
#include "foundation/serial_object.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class IArchiveRecords {
public:
    using ClassTable = std::vector<std::pair<const CRuntimeClass*, uint32_t>>;
    // classesBefore of a record that made a class known: its bytes hold for that place only.
    static constexpr size_t kMadeClass = static_cast<size_t>(-1);

    virtual ~IArchiveRecords() = default;
    // True when the record's bytes, as written before after the same class table, were taken
    // in place of writing it; *objects is then how many objects those bytes hold.
    virtual bool Reuse(const CSerialObject& record, const ClassTable& classes, uint32_t& objects) = 0;
    // The record just written: its bytes, the number of classes known before it (or kMadeClass)
    // and how many objects the bytes hold.
    virtual void Written(const CSerialObject& record, std::string_view bytes, size_t classesBefore,
                         uint32_t objects) = 0;
    // The records of a list are written next, count of them, the list as it stood at stamp (see
    // COwnedList): a list with the stamp it had at a write holds the same records, in the same
    // order. EndList follows its last record.
    virtual void BeginList(uint64_t stamp, size_t count) = 0;
    virtual void EndList() = 0;
    // A run of records, first among them and at index in its list, whose bytes as written before
    // after the same class table the sink could take whole: the records in order, or null. The
    // archive takes the run (TakeRun) only when its list goes on with exactly these records: when
    // the sink knows they are the list's from index on (bKnown, from the list's stamp), or else by
    // comparing their addresses, so a long list whose records did not change costs no visit to
    // each.
    virtual const std::vector<const CSerialObject*>* OfferRun(const CSerialObject& first, size_t index,
                                                              const ClassTable& classes, bool& bKnown) = 0;
    // The run last offered is taken in place of writing its records; returns how many objects
    // its bytes hold.
    virtual uint32_t TakeRun() = 0;
};
