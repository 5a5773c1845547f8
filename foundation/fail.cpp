/*
 * Leaves a null error pointer untouched; the result is false regardless.
 */
#include "foundation/fail.h"

bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}
