/*
 * Makes UUID text with libuuid.
 */
#include "foundation/guid_generator.h"

#include <uuid/uuid.h>

std::string CGuidGenerator::NewGuidText() const
{
    uuid_t id;
    uuid_generate(id);
    // 36 characters plus the terminating null.
    char text[37];
    uuid_unparse_upper(id, text);
    return std::string(text, 36);
}
