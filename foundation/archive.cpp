#include "foundation/archive.h"

#include "platform/ansi_text.h"

#include "foundation/mem_file.h"
#include "foundation/unique_fd.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr uint16_t kNullTag = 0;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000;
constexpr uint16_t kWideTextMark = 0xFFFE;
// Our deepest records nest a handful of lists; the bound keeps hostile data off the stack's end.
constexpr int kMaxObjectDepth = 64;
// Bytes read between two releases of the pages read (see CArchive::SetReleaseBytesRead).
constexpr size_t kReleaseStep = size_t{4} << 20;

std::string Printable(std::string_view name)
{
    std::string out;
    for (char c : name.substr(0, 64))
        out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    return out;
}

} // namespace

CArchive::CArchive(CMemFile& file, Mode mode) : m_mode(mode), m_file(&file)
{
}

CArchive::CArchive(std::string& out) : m_mode(store), m_out(&out)
{
}

CArchive::CArchive(std::string_view in) : m_mode(load), m_in(in)
{
}

CArchive::CArchive(SFile file) : m_mode(store), m_out(&m_piece), m_fd(file.fd)
{
    // Room for a full piece and the number or tag that fills it up.
    m_piece.reserve(kFilePiece + 64);
}

CArchive::CArchive(PieceSink sink) : m_mode(store), m_out(&m_piece), m_sink(std::move(sink))
{
    m_piece.reserve(kFilePiece + 64);
}

bool CArchive::Flush()
{
    if (WritesInPieces() && IsOk() && !m_piece.empty())
        WritePiece();
    return IsOk();
}

// Called where records are written piece by piece (between texts and objects): the numbers in
// between are few, so the piece goes little over kFilePiece, and the numbers are written without
// a check each.
void CArchive::WritePieceWhenFull()
{
    // A record written whole stays in one piece, however long.
    if (WritesInPieces() && m_piece.size() >= kFilePiece && IsOk() && !m_bInRecord)
        WritePiece();
}

void CArchive::WritePiece()
{
    if (m_sink) {
        m_sink(m_piece);
        m_piece.clear();
        return;
    }
    if (!WriteAll(m_fd, m_piece)) {
        const int error = errno;
        SetError(std::string("Cannot write the archive: ") + std::strerror(error));
        errno = error;
    }
    m_piece.clear();
}

void CArchive::SetError(std::string text)
{
    if (m_error.empty())
        m_error = text.empty() ? "Archive error" : std::move(text);
}

size_t CArchive::GetBytesLeft() const
{
    if (m_mode != load)
        return 0;
    if (m_file) {
        size_t pos = m_file->GetPosition();
        return pos < m_file->GetLength() ? m_file->GetLength() - pos : 0;
    }
    return m_in.size() - m_nInPos;
}

size_t CArchive::GetOffset() const
{
    return m_file ? m_file->GetPosition() : m_nInPos;
}

bool CArchive::CanWrite()
{
    if (m_mode == store)
        return IsOk();
    SetError("Archive opened for loading cannot store");
    return false;
}

bool CArchive::CanRead()
{
    if (m_mode == load)
        return IsOk();
    SetError("Archive opened for storing cannot load");
    return false;
}

void CArchive::WriteRaw(const void* data, size_t count)
{
    if (!CanWrite() || count == 0)
        return;
    if (m_file) {
        m_file->Write(data, count);
        return;
    }
    // A long text goes on a piece at a time: appended whole, the piece would hold a second copy
    // of it (a large script in an undo snapshot), however soon it is handed on.
    const char* bytes = static_cast<const char*>(data);
    const size_t step = WritesInPieces() ? kFilePiece : count;
    for (size_t at = 0; at < count && IsOk(); at += step) {
        m_out->append(bytes + at, std::min(step, count - at));
        WritePieceWhenFull();
    }
}

// On failure the destination is zeroed, so callers always see defined values.
bool CArchive::ReadRaw(void* data, size_t count)
{
    if (count == 0)
        return CanRead();
    if (!CanRead() || count > GetBytesLeft()) {
        if (IsOk()) {
            SetError("Archive data ends early at offset " + std::to_string(GetOffset()) + " (" +
                     std::to_string(count) + " bytes needed, " + std::to_string(GetBytesLeft()) +
                     " left)");
        }
        std::memset(data, 0, count);
        return false;
    }
    if (m_file) {
        m_file->Read(data, count);
    } else {
        std::memcpy(data, m_in.data() + m_nInPos, count);
        m_nInPos += count;
        if (m_bReleaseRead && m_nInPos - m_nReleased >= kReleaseStep)
            ReleaseBytesRead();
    }
    return true;
}

// The whole pages between what was released before and the read position.
void CArchive::ReleaseBytesRead()
{
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(m_in.data());
    const uintptr_t first = (start + m_nReleased + page - 1) & ~(page - 1);
    const uintptr_t last = (start + m_nInPos) & ~(page - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    m_nReleased = m_nInPos;
}

void CArchive::WriteLE(uint32_t value, size_t bytes)
{
    // Storing into bytes, as snapshots do with hundreds of thousands of numbers: byte by byte
    // at the end, without the general write's checks and call per number.
    if (m_out && m_error.empty()) {
        for (size_t i = 0; i < bytes; ++i)
            m_out->push_back(static_cast<char>(value >> (8 * i)));
        return;
    }
    unsigned char buffer[4];
    for (size_t i = 0; i < bytes; ++i)
        buffer[i] = static_cast<unsigned char>(value >> (8 * i));
    WriteRaw(buffer, bytes);
}

uint32_t CArchive::ReadLE(size_t bytes)
{
    unsigned char buffer[4];
    ReadRaw(buffer, bytes);
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
        value |= static_cast<uint32_t>(buffer[i]) << (8 * i);
    return value;
}

CArchive& CArchive::operator<<(uint8_t value) { WriteLE(value, 1); return *this; }
CArchive& CArchive::operator<<(int8_t value) { WriteLE(static_cast<uint8_t>(value), 1); return *this; }
CArchive& CArchive::operator<<(uint16_t value) { WriteLE(value, 2); return *this; }
CArchive& CArchive::operator<<(int16_t value) { WriteLE(static_cast<uint16_t>(value), 2); return *this; }
CArchive& CArchive::operator<<(uint32_t value) { WriteLE(value, 4); return *this; }
CArchive& CArchive::operator<<(int32_t value) { WriteLE(static_cast<uint32_t>(value), 4); return *this; }
CArchive& CArchive::operator<<(bool value) { WriteLE(value ? 1 : 0, 4); return *this; }

CArchive& CArchive::operator>>(uint8_t& value) { value = static_cast<uint8_t>(ReadLE(1)); return *this; }
CArchive& CArchive::operator>>(int8_t& value) { value = static_cast<int8_t>(ReadLE(1)); return *this; }
CArchive& CArchive::operator>>(uint16_t& value) { value = static_cast<uint16_t>(ReadLE(2)); return *this; }
CArchive& CArchive::operator>>(int16_t& value) { value = static_cast<int16_t>(ReadLE(2)); return *this; }
CArchive& CArchive::operator>>(uint32_t& value) { value = ReadLE(4); return *this; }
CArchive& CArchive::operator>>(int32_t& value) { value = static_cast<int32_t>(ReadLE(4)); return *this; }
CArchive& CArchive::operator>>(bool& value) { value = ReadLE(4) != 0; return *this; }

uint32_t CArchive::ExchangeVersion(uint32_t written)
{
    uint32_t version = written;
    Exchange(version);
    return version;
}

void CArchive::ExchangeStringList(std::vector<std::string>& texts)
{
    if (IsStoring()) {
        WriteStringList(texts);
        return;
    }
    texts.clear();
    ReadStringList(texts);
}

void CArchive::WriteString(std::string_view text)
{
    if (!CanWrite())
        return;
    WriteStringLength(text.size());
    if (IsOk())
        WriteRaw(text.data(), text.size());
}

void CArchive::WriteStringLength(size_t length)
{
    if (length >= 0xFFFFFFFF) {
        SetError("Text too long for the archive (" + std::to_string(length) + " bytes)");
        return;
    }
    if (length < 0xFF) {
        WriteLE(static_cast<uint32_t>(length), 1);
    } else if (length < 0xFFFE) {
        WriteLE(0xFF, 1);
        WriteLE(static_cast<uint32_t>(length), 2);
    } else {
        WriteLE(0xFF, 1);
        WriteLE(0xFFFF, 2);
        WriteLE(static_cast<uint32_t>(length), 4);
    }
}

void CArchive::WriteSharedText(const CSharedText& text)
{
    if (!m_sharedSink || !m_sink || m_bInRecord || text.size() < kSharedTextMin || !CanWrite()) {
        WriteString(text.Get());
        return;
    }
    WriteStringLength(text.size());
    if (!IsOk())
        return;
    // The bytes before it go first, so that the sinks see them in order.
    if (!m_piece.empty())
        WritePiece();
    m_sharedSink(text.Share());
}

bool CArchive::ReadSharedText(CSharedText& text)
{
    text.clear();
    uint32_t length = 0;
    bool wide = false;
    if (!ReadStringLength(length, wide))
        return false;
    if (m_pSharedTexts && !wide) {
        const auto found = m_pSharedTexts->find(GetOffset());
        if (found != m_pSharedTexts->end() && found->second && found->second->size() == length) {
            text = CSharedText(found->second);
            return true;
        }
    }
    std::string bytes;
    if (!ReadStringBytes(length, wide, bytes))
        return false;
    text = std::move(bytes);
    return true;
}

// The length prefix; wide is set when the UTF-16 mark preceded it (the length then counts
// 16-bit characters).
bool CArchive::ReadStringLength(uint32_t& length, bool& wide)
{
    wide = false;
    if (!CanRead())
        return false;
    length = ReadLE(1);
    if (length < 0xFF)
        return IsOk();
    length = ReadLE(2);
    if (length == kWideTextMark) {
        wide = true;
        length = ReadLE(1);
        if (length < 0xFF)
            return IsOk();
        length = ReadLE(2);
    }
    if (length < 0xFFFF)
        return IsOk();
    length = ReadLE(4);
    return IsOk();
}

bool CArchive::ReadWideString(uint32_t length, std::string& text)
{
    if (uint64_t{length} * 2 > GetBytesLeft()) {
        SetError("Text of " + std::to_string(length) + " UTF-16 characters at offset " +
                 std::to_string(GetOffset()) + " exceeds the data left");
        return false;
    }
    std::string bytes(size_t{length} * 2, '\0');
    if (!ReadRaw(bytes.data(), bytes.size()))
        return false;
    std::u16string units(length, u'\0');
    for (size_t i = 0; i < length; ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    AppendAnsiOf(units, text);
    return true;
}

void CArchive::AppendAnsiOf(std::u16string_view units, std::string& text)
{
    const size_t start = text.size();
    size_t lost = 0;
    text.reserve(text.size() + units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t ch = units[i];
        // A surrogate pair is one character, which the code page cannot hold: one '?'.
        const bool pair = ch >= 0xD800 && ch <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                          units[i + 1] <= 0xDFFF;
        if (pair)
            ++i;
        const char ansi = Utf16ToAnsi(ch);
        if (pair || (ansi == '?' && ch != u'?'))
            ++lost;
        text += ansi;
    }
    m_nLostCharacters += lost;
    if (lost > 0 && m_lostSink)
        m_lostSink(units, std::string_view(text).substr(start), lost);
}

bool CArchive::ReadString(std::string& text)
{
    text.clear();
    uint32_t length = 0;
    bool wide = false;
    return ReadStringLength(length, wide) && ReadStringBytes(length, wide, text);
}

bool CArchive::ReadStringBytes(uint32_t length, bool wide, std::string& text)
{
    if (wide)
        return ReadWideString(length, text);
    if (length > GetBytesLeft()) {
        SetError("Text of " + std::to_string(length) + " bytes at offset " +
                 std::to_string(GetOffset()) + " exceeds the data left");
        return false;
    }
    text.resize(length);
    if (!ReadRaw(text.data(), length))
        return false;
    size_t high = 0;
    size_t undefined = 0;
    for (unsigned char byte : text) {
        if (byte < 0x80)
            continue;
        ++high;
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
            ++undefined;
    }
    m_nHighBytes += high;
    if (high > 0 && m_byteDecoder) {
        const std::u16string units = m_byteDecoder(text);
        text.clear();
        AppendAnsiOf(units, text);
        return true;
    }
    m_nLostCharacters += undefined;
    if (undefined > 0 && m_lostSink) {
        std::u16string units;
        for (char byte : text)
            units += AnsiToUtf16(byte);
        m_lostSink(units, text, undefined);
    }
    return true;
}

void CArchive::WriteCount(size_t count)
{
    if (count > 0xFFFFFFFF) {
        SetError("Count too large for the archive (" + std::to_string(count) + ")");
        return;
    }
    if (count < 0xFFFF) {
        WriteLE(static_cast<uint32_t>(count), 2);
        return;
    }
    WriteLE(0xFFFF, 2);
    WriteLE(static_cast<uint32_t>(count), 4);
}

size_t CArchive::ReadCount(size_t minElementBytes)
{
    if (!CanRead())
        return 0;
    size_t offset = GetOffset();
    uint32_t count = ReadLE(2);
    if (count == 0xFFFF)
        count = ReadLE(4);
    if (!IsOk())
        return 0;
    if (uint64_t{count} * minElementBytes > GetBytesLeft()) {
        SetError("Count " + std::to_string(count) + " at offset " + std::to_string(offset) +
                 " exceeds the data left");
        return 0;
    }
    return count;
}

void CArchive::WriteByteArray(std::string_view bytes)
{
    WriteCount(bytes.size());
    WriteRaw(bytes.data(), bytes.size());
}

void CArchive::WriteByteArray(const std::vector<uint8_t>& bytes)
{
    WriteCount(bytes.size());
    WriteRaw(bytes.data(), bytes.size());
}

bool CArchive::ReadByteArray(std::string& bytes)
{
    bytes.clear();
    size_t count = ReadCount(1);
    bytes.resize(count);
    return ReadRaw(bytes.data(), count);
}

bool CArchive::ReadByteArray(std::vector<uint8_t>& bytes)
{
    bytes.clear();
    size_t count = ReadCount(1);
    bytes.resize(count);
    return ReadRaw(bytes.data(), count);
}

void CArchive::WriteDWordArray(const std::vector<uint32_t>& values)
{
    WriteCount(values.size());
    for (uint32_t value : values)
        WriteLE(value, 4);
}

bool CArchive::ReadDWordArray(std::vector<uint32_t>& values)
{
    values.clear();
    size_t count = ReadCount(4);
    values.reserve(count);
    for (size_t i = 0; i < count; ++i)
        values.push_back(ReadLE(4));
    return IsOk();
}

void CArchive::WriteStringList(const std::vector<std::string>& texts)
{
    WriteCount(texts.size());
    for (const std::string& text : texts)
        WriteString(text);
}

bool CArchive::ReadStringList(std::vector<std::string>& texts)
{
    size_t count = ReadCount(1);
    for (size_t i = 0; i < count && IsOk(); ++i) {
        std::string text;
        if (ReadString(text))
            texts.push_back(std::move(text));
    }
    return IsOk();
}

// A reference to index i: 0x8000 | i for a class, i for an object, the 32-bit form from 0x7FFF.
void CArchive::WriteTag(uint32_t index, bool isClass)
{
    if (index < kBigObjectTag) {
        WriteLE(isClass ? (kClassTag | index) : index, 2);
        return;
    }
    WriteLE(kBigObjectTag, 2);
    WriteLE(isClass ? (kBigClassTag | index) : index, 4);
}

// The index of a class written before, or 0. A list's elements mostly share one class, so the
// class asked for last is answered without a look-up.
uint32_t CArchive::FindClass(const CRuntimeClass& runtimeClass)
{
    if (&runtimeClass == m_pLastClass)
        return m_nLastClassIndex;
    const uint32_t index = m_storeMap.Find(&runtimeClass);
    if (index) {
        m_pLastClass = &runtimeClass;
        m_nLastClassIndex = index;
    }
    return index;
}

// The class's tag when index (from FindClass) is not 0; else the class is new and takes the
// next index.
void CArchive::WriteClass(const CRuntimeClass& runtimeClass, uint32_t index)
{
    if (index) {
        WriteTag(index, true);
        return;
    }
    std::string_view name = runtimeClass.m_lpszClassName;
    WriteLE(kNewClassTag, 2);
    WriteLE(runtimeClass.m_wSchema & 0xFFFF, 2);
    WriteLE(static_cast<uint32_t>(name.size()), 2);
    WriteRaw(name.data(), name.size());
    m_storedClasses.emplace_back(&runtimeClass, m_nMapCount);
    m_storeMap.Add(&runtimeClass, m_nMapCount++);
}

void CArchive::WriteObject(CSerialObject* object)
{
    if (!CanWrite())
        return;
    if (!object) {
        WriteLE(kNullTag, 2);
        return;
    }
    const CRuntimeClass& runtimeClass = *object->GetRuntimeClass();
    const uint32_t classIndex = FindClass(runtimeClass);
    // An object new to the archive takes the index after its class's when the class is new too;
    // one probe either finds the object written before or enters it under that index.
    const uint32_t objectIndex = classIndex ? m_nMapCount : m_nMapCount + 1;
    const uint32_t index = m_bEachObjectOnce ? 0 : m_storeMap.FindOrAdd(object, objectIndex);
    if (index) {
        WriteTag(index, false);
        return;
    }
    WriteClass(runtimeClass, classIndex);
    m_nMapCount = objectIndex + 1;
    WritePieceWhenFull();
    object->Serialize(*this);
}

// Records do not nest: a record within one is part of its bytes.
bool CArchive::WritesRecords() const
{
    return m_pRecords && m_sink && m_bEachObjectOnce && !m_bInRecord && IsOk();
}

void CArchive::WriteRecord(CSerialObject* object)
{
    if (!object || !WritesRecords() || !CanWrite()) {
        WriteObject(object);
        return;
    }
    WriteRecordWhole(*object);
}

const std::vector<const CSerialObject*>* CArchive::OfferedRun(const CSerialObject* first, size_t index,
                                                             bool& bKnown)
{
    if (!first || !WritesRecords() || !IsStoring())
        return nullptr;
    return m_pRecords->OfferRun(*first, index, m_storedClasses, bKnown);
}

// What was written before the run goes to the sink first, so that the bytes stay in order.
void CArchive::TakeOfferedRun()
{
    if (!m_piece.empty())
        WritePiece();
    // The objects keep their indices, so that a class made known later takes the same one.
    m_nMapCount += m_pRecords->TakeRun();
}

// What was written before the record goes to the sink, so that the piece holds the record alone.
void CArchive::WriteRecordWhole(CSerialObject& object)
{
    if (!m_piece.empty())
        WritePiece();
    uint32_t objects = 0;
    if (m_pRecords->Reuse(object, m_storedClasses, objects)) {
        // The objects keep their indices, so that a class made known later takes the same one.
        m_nMapCount += objects;
        return;
    }
    const size_t classesBefore = m_storedClasses.size();
    const uint32_t first = m_nMapCount;
    m_bInRecord = true;
    WriteObject(&object);
    m_bInRecord = false;
    if (!IsOk())
        return;
    const bool madeClass = m_storedClasses.size() != classesBefore;
    m_pRecords->Written(object, m_piece, madeClass ? IArchiveRecords::kMadeClass : classesBefore,
                        m_nMapCount - first);
    m_piece.clear();
}

const CRuntimeClass* CArchive::ReadNewClass()
{
    ReadLE(2);   // schema: any is accepted, the layout does not depend on it
    uint32_t length = ReadLE(2);
    if (!IsOk())
        return nullptr;
    if (length > GetBytesLeft()) {
        SetError("Class name at offset " + std::to_string(GetOffset()) + " exceeds the data left");
        return nullptr;
    }
    std::string name(length, '\0');
    if (!ReadRaw(name.data(), length))
        return nullptr;
    const CRuntimeClass* runtimeClass = CSerialClassRegistry::Find(name);
    if (!runtimeClass) {
        SetError("Unknown class \"" + Printable(name) + "\" in archive");
        return nullptr;
    }
    m_loadClasses.emplace_back(m_nLoadCount++, runtimeClass);
    return runtimeClass;
}

void CArchive::SetLoadedClasses(const IArchiveRecords::ClassTable& classes)
{
    // The table is in the order written, so its indices ascend as LoadedClass needs.
    m_loadClasses.clear();
    for (const auto& [runtimeClass, index] : classes) {
        m_loadClasses.emplace_back(index, runtimeClass);
        m_nLoadCount = std::max(m_nLoadCount, index + 1);
    }
}

// The class read under index; null when index is not a class's.
const CRuntimeClass* CArchive::LoadedClass(uint32_t index) const
{
    const auto found = std::lower_bound(
        m_loadClasses.begin(), m_loadClasses.end(), index,
        [](const std::pair<uint32_t, const CRuntimeClass*>& entry, uint32_t wanted) {
            return entry.first < wanted;
        });
    return found != m_loadClasses.end() && found->first == index ? found->second : nullptr;
}

const CRuntimeClass* CArchive::FindLoadedClass(uint32_t index)
{
    const CRuntimeClass* runtimeClass = LoadedClass(index);
    if (!runtimeClass) {
        SetError("Bad class index " + std::to_string(index) + " at offset " +
                 std::to_string(GetOffset()));
    }
    return runtimeClass;
}

void CArchive::FailReference(uint32_t index)
{
    if (index < m_nLoadCount && !LoadedClass(index)) {
        SetError("Object " + std::to_string(index) + " appears twice in archive (offset " +
                 std::to_string(GetOffset()) + "); each record can have one owner only");
        return;
    }
    SetError("Bad object tag " + std::to_string(index) + " at offset " + std::to_string(GetOffset()));
}

std::unique_ptr<CSerialObject> CArchive::TakeFromSource(Acceptor accepts)
{
    if (!m_pObjectSource || m_file)
        return nullptr;
    size_t length = 0;
    uint32_t objects = 0;
    std::unique_ptr<CSerialObject> object = m_pObjectSource->TakeAt(m_nInPos, length, objects);
    if (!object || length > GetBytesLeft() || (accepts && !accepts(*object)))
        return nullptr;
    m_nInPos += length;
    m_nLoadCount += objects;
    return object;
}

std::unique_ptr<CSerialObject> CArchive::ReadObjectImpl(Acceptor accepts)
{
    if (!CanRead())
        return nullptr;
    if (std::unique_ptr<CSerialObject> taken = TakeFromSource(accepts))
        return taken;
    uint16_t shortTag = static_cast<uint16_t>(ReadLE(2));
    uint32_t tag = (shortTag == kBigObjectTag)
                       ? ReadLE(4)
                       : (static_cast<uint32_t>(shortTag & kClassTag) << 16) | (shortTag & 0x7FFFu);
    if (!IsOk())
        return nullptr;
    if (!(tag & kBigClassTag)) {
        if (tag != 0)
            FailReference(tag);
        return nullptr;
    }
    const CRuntimeClass* runtimeClass =
        (shortTag == kNewClassTag) ? ReadNewClass() : FindLoadedClass(tag & ~kBigClassTag);
    if (!runtimeClass)
        return nullptr;
    std::unique_ptr<CSerialObject> object = runtimeClass->CreateObject();
    if (accepts && !accepts(*object)) {
        SetError(std::string("Object of class \"") + runtimeClass->m_lpszClassName +
                 "\" does not belong here (offset " + std::to_string(GetOffset()) + ")");
        return nullptr;
    }
    if (m_nDepth >= kMaxObjectDepth) {
        SetError("Objects nested too deeply at offset " + std::to_string(GetOffset()));
        return nullptr;
    }
    ++m_nLoadCount;
    ++m_nDepth;
    object->Serialize(*this);
    --m_nDepth;
    return IsOk() ? std::move(object) : nullptr;
}

void CArchive::CopyThrough(const std::function<void(CArchive&)>& store, const std::function<void(CArchive&)>& load)
{
    std::string bytes;
    {
        CArchive out(bytes);
        store(out);
    }
    CArchive in{std::string_view(bytes)};
    load(in);
}
