#pragma once
// The binary archive through which every record's binary form is written and read. The client
// runtime reads these bytes, so the layout is fixed:
//
//  - numbers little-endian: 8, 16 and 32 bits, signed or not; a bool is a 32-bit BOOL (0 or 1;
//    any non-zero value reads as true);
//  - a text: its length, one byte when below 255, else 0xFF and a 16-bit length when below
//    0xFFFE, else 0xFF, 0xFFFF and a 32-bit length; then the bytes, no terminator. On reading,
//    0xFF 0xFFFE announces a UTF-16 text (length again in the same form, in characters), which
//    is converted to Windows-1252 with '?' for characters it cannot hold;
//  - a count: 16 bits below 0xFFFF, else 0xFFFF and 32 bits; byte arrays, doubleword arrays and
//    text lists are a count followed by the elements;
//  - a tagged object: a 16-bit tag. 0 is a null object; 0xFFFF introduces a class not seen
//    before (16-bit schema, 16-bit name length, name); 0x8000 | i names the class at index i;
//    1 to 0x7FFE refers back to the object at that index. 0x7FFF is followed by a 32-bit tag
//    for indices of 0x7FFF and above (class bit 0x80000000). Classes and objects share one
//    index sequence counting from 1, in order of first appearance, a new class before its
//    object. An object list is a count followed by that many tagged objects.
//
// Errors: reading never throws for bad data. The first failure (data cut short, a count or
// length larger than the bytes left could hold, an unknown class, a bad tag, objects nested too
// deeply, a list element of the wrong class) is kept as the archive's error; from then on every
// read yields zero values and empty texts, counts read as 0 and objects as null, so a record's
// Serialize simply runs to its end. Callers check IsOk() and report GetError() afterwards. No
// read allocates more than the bytes left in the source could fill.
//
// A back-reference to an object read earlier is refused when reading: our records own their
// elements, and holding one object in two places would leave it deleted twice. Writing the same
// object twice produces a back-reference, as the format defines.
#include "foundation/archive_object_source.h"
#include "foundation/archive_records.h"
#include "foundation/owned_list.h"
#include "foundation/pointer_index_map.h"
#include "foundation/serial_object.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include "foundation/shared_text.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class CMemFile;

class CArchive {
public:
    enum Mode { store, load };

    // Stores at, or loads from, the file's position; the file moves on as bytes pass.
    CArchive(CMemFile& file, Mode mode);
    // Stores by appending to out.
    explicit CArchive(std::string& out);
    // Loads from bytes that outlive the archive.
    explicit CArchive(std::string_view in);
    // Stores into an open file (the caller's to close) in pieces: the archive holds back about
    // kFilePiece bytes at most, however large the records it writes. Flush() writes the rest.
    struct SFile {
        int fd;
    };
    explicit CArchive(SFile file);
    static constexpr size_t kFilePiece = size_t{1} << 20;
    // Stores in pieces of about kFilePiece bytes, each handed to sink as it fills; Flush() hands
    // over the rest.
    using PieceSink = std::function<void(std::string_view)>;
    explicit CArchive(PieceSink sink);

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    // Copies records through their binary form, which holds every field: store writes them into
    // one archive, load reads them back from another.
    static void CopyThrough(const std::function<void(CArchive&)>& store, const std::function<void(CArchive&)>& load);

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    bool IsOk() const { return m_error.empty(); }
    const std::string& GetError() const { return m_error; }

    // What the texts read so far could not bring into Windows-1252: the UTF-16 characters the
    // code page lacks (each read as '?') and the bytes of byte texts that the code page leaves
    // undefined (a text written in another code page). Records that name what lost characters
    // read the count before and after themselves.
    size_t GetLostCharacterCount() const { return m_nLostCharacters; }
    // The bytes of 0x80 and above in the byte texts read so far: a text written in another code
    // page than Windows-1252 comes in wrong by these.
    size_t GetHighByteCount() const { return m_nHighBytes; }
    // Loading texts another program wrote as bytes in its own code page: the decoder turns each
    // byte text holding bytes of 0x80 and above into UTF-16, which then comes into Windows-1252
    // as a UTF-16 text does. Without one, byte texts are taken as Windows-1252.
    using ByteTextDecoder = std::function<std::u16string(std::string_view)>;
    void SetByteTextDecoder(ByteTextDecoder decoder) { m_byteDecoder = std::move(decoder); }
    const ByteTextDecoder& GetByteTextDecoder() const { return m_byteDecoder; }
    // Byte texts kept as stored, whatever decoder a reader sets: for a file read back as written.
    void KeepByteTextsAsStored() { m_bKeepByteTexts = true; }
    bool KeepsByteTextsAsStored() const { return m_bKeepByteTexts; }
    // Loading: told of each text that lost characters on its way into Windows-1252, with the
    // text as it was written (UTF-16), as it was read and the number of characters lost.
    using LostTextSink = std::function<void(std::u16string_view original, std::string_view read, size_t lost)>;
    void SetLostTextSink(LostTextSink sink) { m_lostSink = std::move(sink); }
    const LostTextSink& GetLostTextSink() const { return m_lostSink; }
    // Records that find their own data unusable fail the archive the same way; the first
    // error is the one kept.
    void SetError(std::string text);
    // Storing into a file: writes the bytes held back. False with the archive failed when a
    // write fails (errno then tells why) or when the archive had failed before.
    bool Flush();
    // Bytes not yet read (loading).
    size_t GetBytesLeft() const;
    // Loading from bytes that are read once and then dropped (the process's own or a file mapped
    // privately): the pages read are given back to the system as the reading goes on, so that the
    // records read and the bytes left take about as much memory as the larger of the two, not
    // both. Bytes of the process's own read as zeros afterwards.
    void SetReleaseBytesRead() { m_bReleaseRead = true; }
    // Storing the form a build works on: records write zeros in place of what only the editor
    // uses (which page of a record's dialog was open last). Saves and snapshots keep it.
    void SetEditorStateLeftOut() { m_bEditorStateLeftOut = true; }
    bool IsEditorStateLeftOut() const { return m_bEditorStateLeftOut; }

    CArchive& operator<<(uint8_t value);
    CArchive& operator<<(int8_t value);
    CArchive& operator<<(uint16_t value);
    CArchive& operator<<(int16_t value);
    CArchive& operator<<(uint32_t value);
    CArchive& operator<<(int32_t value);
    CArchive& operator<<(bool value);
    CArchive& operator<<(std::string_view text) { WriteString(text); return *this; }
    CArchive& operator<<(const char* text) { WriteString(text); return *this; }
    // A char is neither a text nor a number here: write it as uint8_t or as a text.
    CArchive& operator<<(char) = delete;

    CArchive& operator>>(uint8_t& value);
    CArchive& operator>>(int8_t& value);
    CArchive& operator>>(uint16_t& value);
    CArchive& operator>>(int16_t& value);
    CArchive& operator>>(uint32_t& value);
    CArchive& operator>>(int32_t& value);
    CArchive& operator>>(bool& value);
    CArchive& operator>>(std::string& text) { ReadString(text); return *this; }
    // A template, so that a std::string never converts to a shared text on its way in.
    template <class T, std::enable_if_t<std::is_same_v<T, CSharedText>, int> = 0>
    CArchive& operator<<(const T& text)
    {
        WriteSharedText(text);
        return *this;
    }
    CArchive& operator>>(CSharedText& text) { ReadSharedText(text); return *this; }

    // Both ways in one call, so that a record names its fields once and in one order: storing
    // writes the fields as << does, loading reads them as >> does.
    template <class... Fields> void Exchange(Fields&... fields);
    // A record's version number: storing writes written and returns it; loading returns the
    // number read (0 once the archive has failed).
    uint32_t ExchangeVersion(uint32_t written);
    // An owning object list both ways: storing writes it as WriteObjectList; loading replaces it
    // with the elements read (ReadObjectList).
    template <class List> void ExchangeObjectList(List& list);
    // A list of texts both ways; loading replaces it.
    void ExchangeStringList(std::vector<std::string>& texts);

    void WriteString(std::string_view text);
    bool ReadString(std::string& text);
    // The same binary form as a string. Storing in pieces with a shared-text sink, a text of at
    // least kSharedTextMin bytes outside a record goes to the sink as a handle between the pieces,
    // its bytes not copied; loading, a text found in the shared texts is taken over.
    void WriteSharedText(const CSharedText& text);
    bool ReadSharedText(CSharedText& text);
    static constexpr size_t kSharedTextMin = size_t{1} << 20;
    using SharedTextSink = std::function<void(std::shared_ptr<const std::string>)>;
    void SetSharedTextSink(SharedTextSink sink) { m_sharedSink = std::move(sink); }
    // Loading: texts whose bytes the archive's input leaves out, by the offset where they would
    // start (after their length). Must outlive the archive.
    using SharedTexts = std::map<size_t, std::shared_ptr<const std::string>>;
    void SetSharedTexts(const SharedTexts* texts) { m_pSharedTexts = texts; }

    void WriteCount(size_t count);
    // The count, or 0 with the archive failed when count * minElementBytes exceeds the bytes
    // left (every element of a binary form takes at least one byte).
    size_t ReadCount(size_t minElementBytes = 1);

    // Byte and doubleword arrays: reading replaces the content.
    void WriteByteArray(std::string_view bytes);
    void WriteByteArray(const std::vector<uint8_t>& bytes);
    bool ReadByteArray(std::string& bytes);
    bool ReadByteArray(std::vector<uint8_t>& bytes);
    void WriteDWordArray(const std::vector<uint32_t>& values);
    bool ReadDWordArray(std::vector<uint32_t>& values);
    // A list of texts: reading appends, as lists do.
    void WriteStringList(const std::vector<std::string>& texts);
    bool ReadStringList(std::vector<std::string>& texts);

    // A tagged object (null allowed).
    void WriteObject(CSerialObject* object);
    // The writer's promise that no object is written twice, as in a tree of owned records:
    // objects then take their indices without being entered in the table of objects written,
    // which for a large project takes megabytes. The bytes stay the same while the promise holds.
    void SetEachObjectWrittenOnce() { m_bEachObjectOnce = true; }
    // A new object of any registered class; null for a null tag or on failure (see IsOk).
    std::unique_ptr<CSerialObject> ReadObject() { return ReadObjectImpl(nullptr); }
    // As ReadObject, failing the archive when the object is not a T.
    template <class T> std::unique_ptr<T> ReadObjectAs();

    // An owning object list (a vector of owning pointers or a COwnedList): its count, then each
    // element tagged.
    template <class List> void WriteObjectList(const List& list);

    // Storing in pieces with every object written once: records written by WriteRecord go to
    // records whole, which may hand back their bytes of an earlier write instead (see
    // IArchiveRecords). records must outlive the writing. Without it WriteRecord is WriteObject.
    void SetRecords(IArchiveRecords* records) { m_pRecords = records; }
    // A tagged object that is one record of a list, written as WriteObject writes it: the same
    // bytes, whether or not they were taken from an earlier write.
    void WriteRecord(CSerialObject* object);
    // The records of a list, each as WriteRecord writes it; runs of records the record sink
    // holds unchanged are taken whole (IArchiveRecords::OfferRun). The sink is told the list's
    // stamp, so that it may know a run to be the list's without comparing the two.
    template <class T> void WriteRecordList(const COwnedList<T>& list);
    // Storing: the classes written so far, in order, with their indices.
    const IArchiveRecords::ClassTable& GetStoredClasses() const { return m_storedClasses; }
    // Appends the elements read; null elements are left out (records never hold nulls). The
    // elements read before a failure stay in the list. false when the archive has failed.
    template <class List> bool ReadObjectList(List& list);
    // Loading from bytes in memory: objects source holds are taken in place of reading them.
    // source must outlive the reading.
    void SetObjectSource(IArchiveObjectSource* source) { m_pObjectSource = source; }
    // Loading one record's bytes cut out of a longer archive that made classes known before it:
    // the record names those classes by the indices the longer archive gave them.
    void SetLoadedClasses(const IArchiveRecords::ClassTable& classes);

private:
    using Acceptor = bool (*)(const CSerialObject&);

    bool CanWrite();
    bool CanRead();
    void WriteRaw(const void* data, size_t count);
    void WritePieceWhenFull();
    void WritePiece();
    bool WritesInPieces() const { return m_fd >= 0 || m_sink; }
    bool ReadRaw(void* data, size_t count);
    void ReleaseBytesRead();
    uint32_t ReadLE(size_t bytes);
    void WriteLE(uint32_t value, size_t bytes);
    size_t GetOffset() const;
    bool ReadStringLength(uint32_t& length, bool& wide);
    bool ReadWideString(uint32_t length, std::string& text);
    // Appends the Windows-1252 form of a UTF-16 text, counting (and telling the sink of) the
    // characters the code page lacks.
    void AppendAnsiOf(std::u16string_view units, std::string& text);
    void WriteStringLength(size_t length);
    bool ReadStringBytes(uint32_t length, bool wide, std::string& text);
    void WriteTag(uint32_t index, bool isClass);
    uint32_t FindClass(const CRuntimeClass& runtimeClass);
    void WriteClass(const CRuntimeClass& runtimeClass, uint32_t index);
    std::unique_ptr<CSerialObject> ReadObjectImpl(Acceptor accepts);
    std::unique_ptr<CSerialObject> TakeFromSource(Acceptor accepts);
    const CRuntimeClass* ReadNewClass();
    const CRuntimeClass* LoadedClass(uint32_t index) const;
    const CRuntimeClass* FindLoadedClass(uint32_t index);
    void FailReference(uint32_t index);
    void WriteRecordWhole(CSerialObject& object);
    // The run of records from list[first] on that the record sink offers, when it is the one
    // the list holds: taken, and its length returned; else 0.
    template <class T> size_t TakeRecordRun(const COwnedList<T>& list, size_t first);
    const std::vector<const CSerialObject*>* OfferedRun(const CSerialObject* first, size_t index, bool& bKnown);
    void TakeOfferedRun();
    bool WritesRecords() const;

    Mode m_mode;
    CMemFile* m_file = nullptr;
    std::string* m_out = nullptr;
    // Storing in pieces: the file's descriptor or the sink, and the bytes not yet handed over.
    int m_fd = -1;
    PieceSink m_sink;
    SharedTextSink m_sharedSink;
    const SharedTexts* m_pSharedTexts = nullptr;
    std::string m_piece;
    std::string_view m_in;
    size_t m_nInPos = 0;
    std::string m_error;
    size_t m_nLostCharacters = 0;
    size_t m_nHighBytes = 0;
    ByteTextDecoder m_byteDecoder;
    bool m_bKeepByteTexts = false;
    LostTextSink m_lostSink;

    // Storing: index of each class and object written so far.
    CPointerIndexMap m_storeMap;
    uint32_t m_nMapCount = 1;
    bool m_bEachObjectOnce = false;
    const CRuntimeClass* m_pLastClass = nullptr;
    uint32_t m_nLastClassIndex = 0;
    // Storing: the classes in the order written, for records; the record being written whole.
    IArchiveRecords::ClassTable m_storedClasses;
    IArchiveRecords* m_pRecords = nullptr;
    bool m_bInRecord = false;
    // Loading: the classes read with their indices, in order, and the next index. Objects take an
    // index each but need no entry, as a reference to one is refused: a large copy read back
    // holds no table as long as its objects.
    std::vector<std::pair<uint32_t, const CRuntimeClass*>> m_loadClasses;
    uint32_t m_nLoadCount = 1;
    IArchiveObjectSource* m_pObjectSource = nullptr;
    bool m_bReleaseRead = false;
    bool m_bEditorStateLeftOut = false;
    size_t m_nReleased = 0;
    int m_nDepth = 0;
};

template <class... Fields> void CArchive::Exchange(Fields&... fields)
{
    if (IsStoring())
        (*this << ... << fields);
    else
        (*this >> ... >> fields);
}

template <class List> void CArchive::ExchangeObjectList(List& list)
{
    if (IsStoring()) {
        WriteObjectList(list);
        return;
    }
    list.clear();
    ReadObjectList(list);
}

template <class T> std::unique_ptr<T> CArchive::ReadObjectAs()
{
    Acceptor accepts = nullptr;
    if constexpr (!std::is_same_v<T, CSerialObject>)
        accepts = [](const CSerialObject& o) { return dynamic_cast<const T*>(&o) != nullptr; };
    std::unique_ptr<CSerialObject> object = ReadObjectImpl(accepts);
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

template <class List> void CArchive::WriteObjectList(const List& list)
{
    WriteCount(list.size());
    for (const auto& element : list)
        WriteObject(element.get());
}

template <class T> void CArchive::WriteRecordList(const COwnedList<T>& list)
{
    WriteCount(list.size());
    const bool bRecords = WritesRecords();
    if (bRecords)
        m_pRecords->BeginList(list.GetStamp(), list.size());
    for (size_t i = 0; i < list.size();) {
        const size_t taken = TakeRecordRun(list, i);
        if (taken > 0) {
            i += taken;
            continue;
        }
        WriteRecord(list[i].get());
        ++i;
    }
    if (bRecords)
        m_pRecords->EndList();
}

template <class T> size_t CArchive::TakeRecordRun(const COwnedList<T>& list, size_t first)
{
    const T* head = list[first].get();
    bool bKnown = false;
    const std::vector<const CSerialObject*>* run = OfferedRun(head, first, bKnown);
    if (!run || run->empty() || run->size() > list.size() - first)
        return 0;
    if (bKnown) {
        TakeOfferedRun();
        return run->size();
    }
    // Every address compared, in one pass of the library's fastest comparison over the two
    // arrays: an owning pointer holds its address alone, and a record of this list is at the
    // address of its serial object (else no run is taken and the records go one by one).
    static_assert(sizeof(std::unique_ptr<T>) == sizeof(const CSerialObject*));
    if (static_cast<const void*>(static_cast<const CSerialObject*>(head)) != static_cast<const void*>(head))
        return 0;
    if (std::memcmp(static_cast<const void*>(list.data() + first), run->data(), run->size() * sizeof(const CSerialObject*)) != 0)
        return 0;
    TakeOfferedRun();
    return run->size();
}

template <class List> bool CArchive::ReadObjectList(List& list)
{
    using T = typename List::value_type::element_type;
    // Elements an object source holds take no bytes here; the list reserves nothing by the count.
    size_t count = ReadCount(m_pObjectSource ? 0 : 2);
    for (size_t i = 0; i < count && IsOk(); ++i) {
        std::unique_ptr<T> element = ReadObjectAs<T>();
        if (element)
            list.push_back(std::move(element));
    }
    return IsOk();
}
