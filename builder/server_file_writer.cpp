/*
 * Builds the complete server file in memory and then writes it in one step, so a failure while
 * building leaves the file on disk untouched. The order is fixed: XML text, zip, cipher, then the
 * two lengths. Each stage that fails sets the error text and gives back no bytes, which the
 * writing step turns into one logged error.
 */
#include "builder/server_file_writer.h"

#include "builder/build_log.h"
#include "foundation/atomic_file.h"
#include "foundation/blowfish.h"
#include "foundation/memory_zip.h"
#include "foundation/native_path.h"
#include "foundation/xml_document.h"
#include "foundation/zip_result.h"
#include "project/server_file_data.h"

#include <filesystem>
#include <limits>

namespace {

// Lowest byte first on any machine: 0x01020304 is appended as 04 03 02 01.
void AppendLittleEndian32(std::string& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// Stays one cipher block below the 32-bit limit, so that the length still fits in 32 bits after
// padding.
constexpr size_t kMaxLength = std::numeric_limits<uint32_t>::max() - CBlowfish::kBlockSize;

} // namespace

CServerFileWriter::CServerFileWriter(IBuildLog& log, const CServerFileData& serverData,
                                     const std::string& key)
    : m_log(log), m_ServerData(serverData), m_strKey(key)
{
}

int32_t CServerFileWriter::WriteServerFile(const std::string& path)
{
    m_log.LogLine("Creating Server file...");
    std::string error;
    std::string bytes = MakeServerFileBytes(&error);
    // Empty bytes can only mean failure, since a finished file holds at least its two lengths.
    if (!bytes.empty() && WriteFileAtomic(ToNativePath(path), bytes, &error))
        return 0;
    m_log.AddError(kCannotWriteServerFile,
                   "Failed to write server file: " + DisplayPath(path) + " (" + error + ")");
    return kCannotWriteServerFile;
}

std::string CServerFileWriter::MakeServerFileBytes(std::string* error) const
{
    CXmlDocument doc;
    if (!doc.AddElement(kRootElement) || !m_ServerData.SaveXML(doc)) {
        *error = "the server data could not be written as XML";
        return {};
    }
    // The client would read the file without the character: no file rather than a changed one.
    if (doc.GetLeftOutCharacter()) {
        *error = doc.LeftOutMessage();
        return {};
    }
    const std::string& text = doc.GetDocumentText();
    CMemoryZip zip;
    // Tested before compressing, because the text's length must later fit the 32-bit field at the
    // end.
    int code = text.size() > kMaxLength ? kZipErrInvalid : zip.Compress(text.data(), text.size());
    // Zip data that is too long comes with a code of 0, so the invalid code is put in its place
    // for the message.
    if (code != 0 || zip.GetResult().size() > kMaxLength) {
        *error = "compression failed: " + ZipResultText(code != 0 ? code : kZipErrInvalid);
        return {};
    }
    CBlowfish cipher;
    if (!cipher.SetKey(m_strKey.data(), static_cast<uint32_t>(m_strKey.size()))) {
        *error = "the project has no encryption key";
        return {};
    }
    const std::string& zipData = zip.GetResult();
    const auto zipLength = static_cast<uint32_t>(zipData.size());
    // The padded length is what the cipher writes, so the buffer must have that size before the
    // call.
    std::string bytes(CBlowfish::GetPaddedLength(zipLength, true), '\0');
    cipher.EncryptBuffer(zipData.data(), bytes.data(), zipLength, true);
    // Both lengths are added after the cipher has run and stay readable without the key. The first
    // tells a reader where the zip data ends and the padding begins.
    AppendLittleEndian32(bytes, zipLength);
    AppendLittleEndian32(bytes, static_cast<uint32_t>(text.size()));
    return bytes;
}
