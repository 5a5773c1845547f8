/*
 * Turns a zip result code into text by way of libzip's own error strings, and checks while
 * compiling that the named constants equal libzip's numbers.
 */
#include "foundation/zip_result.h"

#include <zip.h>

static_assert(kZipOk == ZIP_ER_OK);
static_assert(kZipErrWrite == ZIP_ER_WRITE);
static_assert(kZipErrNoSuchFile == ZIP_ER_NOENT);
static_assert(kZipErrExists == ZIP_ER_EXISTS);
static_assert(kZipErrOpen == ZIP_ER_OPEN);
static_assert(kZipErrInvalid == ZIP_ER_INVAL);
static_assert(kZipErrNotZip == ZIP_ER_NOZIP);
static_assert(kZipErrWrongPassword == ZIP_ER_WRONGPASSWD);
static_assert(kZipErrCancelled == ZIP_ER_CANCELLED);

std::string ZipResultText(int code)
{
    // This code belongs to the wrappers, not to libzip, so it is answered before libzip is asked.
    if (code == kZipNoSource)
        return "No source data";
    zip_error_t error;
    zip_error_init(&error);
    error.zip_err = code;
    std::string text = zip_error_strerror(&error);
    // A code alone carries no system error; drop the empty system part libzip appends.
    if (zip_error_system_type(&error) == ZIP_ET_SYS)
        text = text.substr(0, text.find(": "));
    // Releases the string libzip built; text already holds a copy.
    zip_error_fini(&error);
    return text;
}
