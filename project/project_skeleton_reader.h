#pragma once
// Reads a project file in blocks into its skeleton: the file's text up to the end of its root
// element, with the element of every screen in a screen list ("Screen" in
// "DocumentData/ClientData|ServerFileData/ScreenDataLists/ScreenList/RV20Screens") replaced by a
// placeholder, and each screen's place in the file handed to a CScreenPieceSource. The skeleton
// read as a document while the source is active gives the records the whole file gives, and
// neither the whole text nor its element table is held at once.
//
// The tags are followed by the rules of CXmlDocument's parser, restricted to what saved projects
// hold, so that where this reader puts a screen's ends the parser would too. Anything else
// (comments, declarations, CDATA, an end tag with blanks, an end tag that does not match, a NUL
// byte, a "Screen" tag with attributes, a file that ends inside the root or is too large for a
// document, a bookmark count larger than its screen's text) is refused: the caller then reads the file the ordinary way, which reports or
// accepts it as it always has.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CScreenPieceSource;

class CProjectSkeletonReader {
public:
    // Bytes read per block.
    static constexpr size_t kBlockSize = 1 << 20;

    explicit CProjectSkeletonReader(size_t nBlockSize = kBlockSize) : m_nBlockSize(nBlockSize) {}
    CProjectSkeletonReader(const CProjectSkeletonReader&) = delete;
    CProjectSkeletonReader& operator=(const CProjectSkeletonReader&) = delete;
    virtual ~CProjectSkeletonReader() = default;

    // Reads the source's open file from its start; false when it is refused (see above).
    bool Read(CScreenPieceSource& pieces);
    const std::string& GetSkeleton() const { return m_strSkeleton; }

private:
    enum class Step { More, Done, Refused };
    Step Scan(std::string_view text, size_t& nUsed);
    // tag: '<' to '>'; nAt: its offset in the file.
    bool StartTag(std::string_view tag, uint64_t nAt);
    bool EndTag(std::string_view tag, uint64_t nAt);
    bool AddScreen(uint64_t nEnd);
    void Keep(std::string_view text);
    bool IsScreenPlace() const;

    size_t m_nBlockSize;
    CScreenPieceSource* m_pPieces = nullptr;
    std::string m_strSkeleton;
    // Names of the open elements, outermost first.
    std::vector<std::string> m_aOpen;
    // The count of open elements when the current screen's opened; 0 outside a screen.
    size_t m_nScreenDepth = 0;
    uint64_t m_nScreenStart = 0;
    // The largest number in the current screen's bookmark tags.
    uint64_t m_nLargestCount = 0;
    // File offset of the text being scanned.
    uint64_t m_nBase = 0;
};
