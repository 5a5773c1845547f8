#pragma once
// Objects a loading archive takes in place of reading them (CArchive::SetObjectSource): the
// reader already holds objects equal to what some of the bytes ahead would make, so that reading
// a large state back costs only the objects that differ from those held.
#include "foundation/serial_object.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class IArchiveObjectSource {
public:
    virtual ~IArchiveObjectSource() = default;
    // An object equal to the one the tagged object at offset would make, or null to have it read.
    // With one, length is how many bytes of the archive it stands for (0 where they were left out
    // of the archive) and objects how many objects those bytes hold; the bytes make no class known.
    virtual std::unique_ptr<CSerialObject> TakeAt(size_t offset, size_t& length, uint32_t& objects) = 0;
};
