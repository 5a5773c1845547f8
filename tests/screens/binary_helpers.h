#pragma once
// Binary forms in tests: a record's bytes as hex and hex literals back to bytes.
#include "foundation/archive.h"
#include "tests/support/hex_bytes.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

// The record's binary form.
template <class T> std::string StoreBytes(T& record)
{
    std::string out;
    CArchive ar(out);
    record.Serialize(ar);
    return out;
}

// Reads the record from bytes; true when the archive stayed sound.
template <class T> bool LoadBytes(T& record, std::string_view bytes)
{
    CArchive ar(bytes);
    record.Serialize(ar);
    return ar.IsOk();
}
