#pragma once
// One XML document held as a single text with a table of element positions and a cursor.
// Nothing is turned into node objects: parsing records where each element's tags lie, reading cuts
// pieces out of the text, editing splices the text and moves the recorded offsets. Bytes are kept
// exactly as given (Windows-1252, no re-encoding); the text never holds a NUL byte.
// A copy shares the text and table with its original until either is edited, so copying is cheap.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IXmlTextOutlet;

// One element's place in the text and its links, 32 bytes. The four offsets are stored relative
// to the shift of the record's chunk (see CXmlDocument); read them through CXmlDocument.
struct XmlElementPos {
    int nTagOpen = 0;     // '<' of the start tag
    int nTagClose = 0;    // '>' of the start tag
    int nEndTagOpen = 0;  // '<' of the end tag; the '/' of an empty element ("<a/>")
    int nEndTagClose = 0; // '>' of the end tag; nTagClose for an empty element
    int iParent = 0;
    int iFirstChild = 0;
    int iNextSibling = 0;
    // Length of the name that starts right after '<'; -1 when a blank comes first. Name searches
    // rule most siblings out by it without reading the text.
    int nNameLength = -1;
};

// What only editing needs of a record, kept apart from the records (see CXmlDocument::Shared), so
// that a document that is only read neither holds nor reads it.
struct XmlEditLinks {
    // Kept so that inserting never walks a sibling chain.
    int iPrevSibling = 0;
    int iLastChild = 0;
    int iChunk = 0; // chunk of the document-order sequence that holds this record
};

// One child element of a run added in one edit (see CXmlDocument::AddChildElements).
struct XmlChildText {
    XmlChildText() = default;
    XmlChildText(std::string_view name_, std::string_view text_, std::string_view attribute_ = {},
                 std::string_view value_ = {})
        : name(name_), text(text_), attribute(attribute_), value(value_)
    {
    }
    std::string_view name;
    std::string_view text;      // unescaped; empty writes "<name/>"
    std::string_view attribute; // none when empty
    std::string_view value;     // the attribute's, unescaped
};

class CXmlDocument {
public:
    CXmlDocument();
    CXmlDocument(const CXmlDocument& other);
    CXmlDocument& operator=(const CXmlDocument& other);
    virtual ~CXmlDocument();

    // Replaces the document with text (nullptr = empty; anything after a NUL byte is dropped) and
    // parses it. True when a root element was parsed; otherwise GetLastError tells why.
    bool SetDocumentText(const char* text);
    bool SetDocumentText(std::string_view text);
    // As SetDocumentText, in the storage of the text it replaces: a writer that makes one small
    // document after another in the same object allocates the text once.
    bool SetDocumentTextInPlace(std::string_view text);
    bool IsWellFormed() const;
    // path may be in stored form (backslashes). LoadFile leaves the document as it was when the
    // file cannot be read; SaveFile writes the text byte for byte, atomically.
    bool LoadFile(std::string_view path);
    bool SaveFile(std::string_view path);
    const std::string& GetDocumentText() const { return m_p->strText; }
    // Control characters other than tab, CR and LF: no XML 1.0 document can hold them, not even
    // as references. A text written into the document leaves them out and the document notes the
    // first one (and the element it belonged to) until its text is set anew; SaveFile then
    // refuses to write it, so that nothing is lost without a word.
    static bool IsForbiddenCharacter(char c);
    char GetLeftOutCharacter() const { return m_cLeftOut; }
    const std::string& GetLeftOutElement() const { return m_strLeftOutElement; }
    // What another document left out, noted here when this one has nothing noted yet (a piece
    // written for this document's file).
    void NoteLeftOutOf(const CXmlDocument& piece);
    // "The character U+000C in \"Script\" cannot be stored in an XML file.""
    std::string LeftOutMessage() const;
    // The message of the last failed parse or file operation.
    const std::string& GetLastError() const { return m_strLastError; }
    // Where the last failed parse of the current text stopped: 1-based line and column (bytes
    // from the line's start). False when the last failure was no parse of it.
    bool GetErrorPlace(size_t& line, size_t& column) const;

    // Navigation. name is an element name or a path ("a/b", "/root/a", "*"); nullptr or "" = any.
    bool FindElement(const char* name = nullptr);
    bool FindChildElement(const char* name = nullptr);
    // The first matching child of the current element: what SetPosition(P, C, 0) followed by
    // FindChildElement(name) finds, found sooner when fields are read in the order written.
    bool FindFirstChildElement(const char* name);
    // Asks the processor to fetch the text and records of the child after the current one while
    // the current one is read: a reader that walks a long list of large children (the screens of
    // a project) then finds each in the cache. Changes nothing.
    void PrefetchNextChild() const;
    // How many times FindChildElement(name) would succeed from here on; the cursor stays.
    size_t CountChildElements(const char* name) const;
    // Inline: every record a reader walks goes in and out once.
    bool IntoElement()
    {
        if (!m_iCurrent)
            return false;
        m_iParent = m_iCurrent;
        m_iCurrent = m_iChild;
        m_iChild = 0;
        return true;
    }
    bool OutOfElement()
    {
        if (!m_iParent)
            return false;
        m_iChild = m_iCurrent;
        m_iCurrent = m_iParent;
        m_iParent = Rec(m_iParent).iParent;
        return true;
    }
    void SetPosition(int iParent, int iCurrent, int iChild);
    void GetPosition(int& iParent, int& iCurrent, int& iChild) const;
    // The child position alone (0: before the first child), and a move of it that keeps the parent
    // and current positions, as SetPosition with the two unchanged does.
    int GetChildPosition() const { return m_iChild; }
    void SetChildPosition(int iChild) { SetPosition(m_iParent, m_iCurrent, iChild); }

    // Reading; an invalid position gives "".
    std::string GetNodeName() const;
    std::string GetElementName(int iPos) const;
    std::string GetChildElementName() const;
    // The name GetChildElementName gives, as a view into the document (valid until the next edit).
    std::string_view GetChildElementNameView() const { return NameAt(m_iChild); }
    std::string GetText(int iPos) const;
    std::string GetChildText() const;
    // GetText(iPos) written into out, whose storage is used again: a reader that keeps its string
    // across records copies each text once.
    void GetText(int iPos, std::string& out) const;
    void GetChildText(std::string& out) const { GetText(m_iChild, out); }
    // The text GetText(iPos) gives, without a copy when it needs no decoding: then a view into the
    // document (valid until the next edit), else scratch holds the decoded text.
    std::string_view GetTextView(int iPos, std::string& scratch) const;
    std::string_view GetChildTextView(std::string& scratch) const
    {
        return GetTextView(m_iChild, scratch);
    }
    std::string GetAttribute(int iPos, const char* name) const;
    std::string GetChildAttribute(const char* name) const;
    // The value GetAttribute(iPos, name) gives, without a copy when it needs no decoding: then a
    // view into the document (valid until the next edit), else scratch holds the decoded value.
    std::string_view GetAttributeView(int iPos, const char* name, std::string& scratch) const;
    std::string_view GetChildAttributeView(const char* name, std::string& scratch) const
    {
        return GetAttributeView(m_iChild, name, scratch);
    }
    std::string GetElementMarkup(int iPos) const;
    std::string GetChildMarkup() const;
    // The text GetElementMarkup(iPos) gives, as a view into the document (valid until the next
    // edit): a caller that only compares it makes no copy.
    std::string_view GetElementMarkupView(int iPos) const;
    std::string_view GetChildMarkupView() const;

    // Editing.
    bool AddElement(const char* name, const char* text = nullptr, bool bInsertBefore = false,
                    bool bAsChild = false);
    // The text AddElement as child followed by SetAttribute on the new element would give, made in
    // one edit: saves write every colour this way.
    bool AddChildElementWithAttribute(const char* name, const char* text, const char* attribute,
                                      const char* value);
    // Adds the children in order after the current child, giving the text, records and cursor
    // that AddElement(name, text, false, true), or AddChildElementWithAttribute for a child with
    // an attribute, would give for each, in one edit when it can: saves write the fields of a
    // record this way.
    bool AddChildElements(const XmlChildText* children, size_t count);
    // While an outlet is set, a text of kOutletText bytes or more that AddElement or
    // AddChildElements is given goes to the outlet, escaped piece by piece from the caller's
    // string, and the document holds its element empty ("<name/>"): a document written to a file
    // as it is built (see CXmlFileStream) holds no copy of a large text. The file's bytes are
    // those the document would hold without the outlet. Null ends it; a copy of the document
    // has none.
    void SetTextOutlet(IXmlTextOutlet* outlet) { m_pOutlet = outlet; }
    static constexpr size_t kOutletText = 64 * 1024;
    // The largest text a document holds or a file written for one may have.
    static constexpr size_t kLargestText = 0x7FFFFFFE;

    bool SetAttribute(int iPos, const char* name, const char* value);
    bool SetAttributeInt(int iPos, const char* name, int value);

    static std::string EscapeText(std::string_view text, bool bAttribute);
    static std::string EncodeBase64(const unsigned char* data, size_t length);
    // Bytes decoded into buffer; with bufferSize 0 the size a caller allocates; 0 when too small.
    static int DecodeBase64(const char* text, unsigned char* buffer, int bufferSize);

private:
    struct Token {
        size_t nStart = 0; // first character of the token's text
        size_t nLength = 0;
        bool bQuoted = false;
    };
    // The document-order sequence of records is cut into chunks; a chunk's shift is added to the
    // offsets of all its records, so moving every record after an edit point costs one addition per
    // chunk instead of one per record.
    struct Chunk {
        std::vector<int> aRecords;
        int nShift = 0;
        int iOrder = 0; // index in Shared::aChunkOrder
    };
    struct Located { // the real offsets of one record
        int nTagOpen, nTagClose, nEndTagOpen, nEndTagClose;
    };

    bool TakeText(std::string text);
    void ResetTable();
    // Parses the text; bNul tells whether it holds a NUL byte, and then what was parsed is void.
    bool Parse(bool& bNul);
    bool ParseFail(const std::string& message, size_t offset);
    int ReadEndTag(size_t nOpen, std::string_view name);
    bool SkipNode(size_t nOpen, size_t& nEnd) const;
    bool NextToken(size_t& nScan, Token& token) const;
    std::string_view TokenText(const Token& token) const;
    std::string_view NameAt(int iPos) const;
    bool IsRecord(int iPos) const { return iPos > 0 && iPos < m_p->records.Size(); }
    XmlElementPos& Rec(int iPos) { return m_p->records[iPos]; }
    const XmlElementPos& Rec(int iPos) const { return m_p->records[iPos]; }
    Located Locate(int iPos) const
    {
        const XmlElementPos& pos = Rec(iPos);
        const int shift = Shift(iPos);
        const int endShift = shift + PendingEndShift(iPos);
        return {pos.nTagOpen + shift, pos.nTagClose + shift, pos.nEndTagOpen + endShift,
                pos.nEndTagClose + endShift};
    }
    // What the open chain (see Shared::aOpenChain) still owes the end tags of iPos.
    int PendingEndShift(int iPos) const
    {
        const std::vector<OpenEnd>& chain = m_p->aOpenChain;
        int nOwed = 0;
        for (size_t i = chain.size(); i-- > 0;) {
            nOwed += chain[i].nDelta;
            if (chain[i].iPos == iPos)
                return nOwed;
        }
        return 0;
    }
    // What the record's chunk adds to its stored offsets; nothing before the first edit.
    int Shift(int iPos) const
    {
        return m_p->bChunked ? m_p->aChunks[m_p->aLinks[iPos].iChunk].nShift : 0;
    }
    XmlEditLinks& Links(int iPos) { return m_p->aLinks[iPos]; }
    int AllocRecord();
    bool FindInChain(int iFirst, const char* name, int& iFound) const;
    bool FindInPath(int iFirst, const char* name, int& iFound) const;
    int FindPlainChild(int iFirst, std::string_view name) const;
    int FindUnusualChild(int iFirst, std::string_view name) const;
    bool SameName(int iPos, std::string_view name) const;
    bool ChildNamesDistinct(int iPos);
    bool LearnChildNames(int iPos);
    bool NamesDistinct(int iFirst) const;
    bool NamesDistinctSorted(int iFirst) const;
    bool FindAttribute(int iPos, std::string_view name, Token& value) const;
    std::string Unescape(size_t nStart, size_t nEnd) const;
    void UnescapeInto(size_t nStart, size_t nAmp, size_t nEnd, std::string& out) const;
    char* DecodeFrom(char* write, size_t i, size_t nAmp, size_t nEnd) const;
    size_t DecodeEntity(size_t nAmp, size_t nEnd, char& out) const;
    // The first character it left out, 0 for none.
    static char AppendEscaped(std::string& out, std::string_view text, bool bAttribute);
    void NoteLeftOut(char c, std::string_view element);

    // Editing helpers.
    struct Attribute {
        std::string_view name;
        std::string_view value; // unescaped
    };
    // Where an insert goes and what it changes around the inserted lines.
    struct InsertPoint {
        int iParent = 0;
        int iRef = 0;
        Located parent{};
        bool bParentEmpty = false;
        bool bParentBare = false;
        size_t nAt = 0;
        size_t nRemove = 0;
        size_t nLines = 0; // length of the inserted element lines
        int nDelta = 0;    // what the splice moved the following text by
        // The insert comes last in document order into a table not yet cut into chunks: the table
        // stays in document order and uncut (see AppendsInOrder).
        bool bInOrder = false;
    };
    // One element's line in the insert buffer.
    struct ElementLine {
        std::string_view name;
        size_t nBody = 0; // where its '<' is in the buffer
        int nStartTag = 0;
        size_t nEscaped = 0;
        int nNameLength = -1; // what the record keeps (XmlElementPos::nNameLength)
        bool bEmpty = false;
        char cLeftOut = 0; // the first character escaping left out
    };
    bool InsertElement(const char* name, const char* text, const Attribute* attribute,
                       bool bInsertBefore, bool bAsChild);
    bool AddChildElementsOneByOne(const XmlChildText* children, size_t count);
    bool AddChildElementsThroughOutlet(const XmlChildText* children, size_t count);
    bool IsForOutlet(std::string_view text) const
    {
        return m_pOutlet && text.size() >= kOutletText;
    }
    void WriteToOutlet(int iPos, std::string_view text);
    bool PlanInsert(bool bInsertBefore, bool bAsChild, InsertPoint& at) const;
    bool FollowedByMarkup(const InsertPoint& at) const;
    std::string& StartInsert(const InsertPoint& at);
    static ElementLine AppendElementLine(std::string& out, std::string_view name,
                                         std::string_view text, const Attribute* attribute);
    static void AppendChildLine(std::string& out, const XmlChildText& child, ElementLine& line);
    bool SpliceInsert(InsertPoint& at, std::string& insert);
    int PredecessorOf(const InsertPoint& at, bool bInsertBefore) const;
    int AddInsertedRecord(const InsertPoint& at, const ElementLine& line, bool bInsertBefore,
                          int iPred);
    int LastDescendant(int iPos) const;
    bool AppendsInOrder(int iPos) const;
    int ChildOnLastPath(int iParent, int iLast) const;
    void LinkRecord(int iNew, int iParent, int iRef, bool bBefore);
    void LinkLastRecord(int iNew, int iParent, int iPrev);
    void ShiftAfter(int iPred, int iAncestor, int nDelta);
    void ShiftAncestorEnds(int iAncestor, int nDelta);
    void CloseOpenEnd();
    void PlaceInOrder(int iNew, int iPred);
    void SplitChunk(int iChunk);
    void EnsureChunks();
    void SetOffsets(int iPos, const Located& loc);
    bool Splice(size_t nAt, size_t nRemove, std::string_view insert);

    // Records in blocks of a fixed size: a growing table neither copies nor moves a record, and
    // the blocks of a document just dropped are found again on the heap by the next one.
    template <typename T>
    class BlockTable {
    public:
        BlockTable() = default;
        BlockTable(const BlockTable& other);
        BlockTable& operator=(const BlockTable&) = delete;
        T& operator[](int i) const { return m_aBlocks[i >> kBlockBits][i & kBlockMask]; }
        int Size() const { return m_nSize; }
        // Appends a record and returns its index.
        int Add(const T& record = T())
        {
            if (m_nSize == m_nCapacity)
                Grow();
            (*this)[m_nSize] = record;
            return m_nSize++;
        }
        // Appends a record whose every field the caller writes next.
        int AddUnset()
        {
            if (m_nSize == m_nCapacity)
                Grow();
            return m_nSize++;
        }
        // Appends the rest of the last block's room, one record at least, for records whose
        // every field the caller writes next; count tells how many. A parse writes them in turn
        // through the pointer returned. Growing the small first block moves its records: moved
        // tells it.
        T* AddUnsetRun(int& count, bool& moved)
        {
            moved = m_nSize == m_nCapacity && m_nCapacity > 0 && m_nCapacity < kBlockSize;
            if (m_nSize == m_nCapacity)
                Grow();
            T* first = &(*this)[m_nSize];
            count = std::min(m_nCapacity, (m_nSize | kBlockMask) + 1) - m_nSize;
            m_nSize += count;
            return first;
        }
        // Keeps the first nSize records; the room of the others is used again.
        void Truncate(int nSize) { m_nSize = nSize; }

    private:
        struct FreeBlock {
            bool bFull = false; // a block of kBlockSize records, kept for the next table
            void operator()(T* block) const;
        };
        using Block = std::unique_ptr<T[], FreeBlock>;
        static constexpr int kBlockBits = 10;
        static constexpr int kBlockSize = 1 << kBlockBits;
        static constexpr int kBlockMask = kBlockSize - 1;
        // The first block starts small, so that an empty or tiny document stays small.
        static constexpr int kFirstRoom = 16;
        static Block NewBlock(int nRecords);
        void Grow();

        std::vector<Block> m_aBlocks;
        int m_nSize = 0;
        int m_nCapacity = 0;
    };

    // An element of the open chain and what its end tags are owed (see Shared::aOpenChain).
    struct OpenEnd {
        int iPos = 0;
        int nDelta = 0; // owed by this element and every one below it in the chain
    };

    // The text and its table; copies of a document share one until either edits.
    struct Shared {
        Shared() = default;
        Shared(const Shared&) = default;
        ~Shared(); // gives a large text's memory to the next document (see LoadFile)
        std::string strText;
        BlockTable<XmlElementPos> records;
        std::vector<Chunk> aChunks;
        std::vector<int> aChunkOrder;
        bool bChunked = false; // see EnsureChunks
        // Per record, from the first edit on (see EnsureChunks).
        BlockTable<XmlEditLinks> aLinks;
        // Per record, whether its children's names are known to be all different (see
        // ChildNamesDistinct); filled on demand, dropped by a parse, cleared for an edited parent.
        std::vector<unsigned char> aChildNames;
        // A root element and its descendants down to the parent of the latest insert, each the
        // parent of the next. Their end tags move with every insert into the last one; what they
        // are owed is added up here and written into the records only when the chain is left, so
        // that appending in document order does not walk every ancestor per element.
        std::vector<OpenEnd> aOpenChain;
    };
    void Detach();

    std::shared_ptr<Shared> m_p;
    std::string m_strLastError;
    char m_cLeftOut = 0;
    std::string m_strLeftOutElement;
    // The text offset where the last parse failed; npos after any other outcome.
    size_t m_nErrorOffset = std::string::npos;
    int m_iParent = 0;
    int m_iCurrent = 0;
    int m_iChild = 0;
    // InsertElement's buffer, kept between calls; never copied with the document.
    std::string m_strInsert;
    std::vector<ElementLine> m_aLines; // AddChildElements' lines, kept likewise
    IXmlTextOutlet* m_pOutlet = nullptr; // never copied with the document
};
