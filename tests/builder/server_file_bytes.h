#pragma once
// Reading back a server file the build wrote, in tests: its little-endian numbers, and the one
// member of the zip archive it holds once deciphered.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <string>

inline uint32_t LittleEndian32At(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The one member of a zip archive held in memory, with its name; empty when the archive holds
// another number.
inline std::string OnlyMember(const std::string& archive, std::string& name)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t* za = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    std::string data;
    if (za && zip_get_num_entries(za, 0) == 1) {
        zip_stat_t st;
        zip_stat_index(za, 0, 0, &st);
        name = st.name;
        data.resize(st.size);
        zip_file_t* file = zip_fopen_index(za, 0, 0);
        data.resize(static_cast<size_t>(zip_fread(file, data.data(), st.size)));
        zip_fclose(file);
    }
    if (za)
        zip_discard(za);
    else if (source)
        zip_source_free(source);
    zip_error_fini(&error);
    return data;
}

inline std::string OnlyMember(const std::string& archive)
{
    std::string name;
    return OnlyMember(archive, name);
}
