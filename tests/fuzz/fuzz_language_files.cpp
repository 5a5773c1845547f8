// Reads arbitrary bytes as a message file or, with the first byte odd, as the language map file,
// or, with its second bit set, as exported screen strings ("ExportedScreenData"). A message table
// that reads is written and read again: the second writing must equal the first.
#include "designer/screen_language_importer.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/language_map_list.h"
#include "screens/vyx_language_file.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Gives the table a comparable form: two tables count as equal here when their written texts
// match.
std::string Written(const CVYXLanguageFile& table)
{
    CXmlDocument doc;
    // The document starts empty, so true is passed; ReadExportedStrings passes false after adding
    // the enclosing element itself.
    if (!table.SaveXML(doc, true))
        std::abort();
    return doc.GetDocumentText();
}

void ReadMessageFile(std::string_view bytes)
{
    const auto path = CFuzzScratch::Get().Write("English.xml", bytes);
    CVYXLanguageFile table;
    if (!CLanguageMapList::LoadMessageFile(path.string(), &table))
        return;
    table.FindMessage("IDS_HEADER_TEXT");
    // The input is no basis for comparison, since it may be laid out differently from what the
    // table writes; the first writing is.
    const std::string first = Written(table);
    CXmlDocument doc;
    CVYXLanguageFile again;
    // Order matters: the text must parse and the element be found before LoadXML reads from that
    // position, and only then is the second writing compared.
    if (!doc.SetDocumentText(first) || !doc.FindElement("VYX70Messages") || !again.LoadXML(doc) ||
        Written(again) != first)
        std::abort();
}

void ReadExportedStrings(std::string_view bytes)
{
    CXmlDocument doc;
    CScreenLanguageImporter::SContent content;
    // A refusal is a valid end; only content that was read goes on to the round trip.
    if (!doc.SetDocumentText(bytes) ||
        CScreenLanguageImporter::Read(doc, content) != CScreenLanguageImporter::ERead::kRead)
        return;
    CXmlDocument again;
    again.AddElement("ExportedScreenData");
    // The screen type lies outside the table, so it is written separately and compared separately
    // below.
    XMLWriteInt(again, "ScreenType", content.nScreenType);
    if (!content.table.SaveXML(again, false))
        std::abort();
    CXmlDocument reread;
    CScreenLanguageImporter::SContent second;
    if (!reread.SetDocumentText(again.GetDocumentText()) ||
        CScreenLanguageImporter::Read(reread, second) != CScreenLanguageImporter::ERead::kRead ||
        second.nScreenType != content.nScreenType || Written(second.table) != Written(content.table))
        std::abort();
}

void ReadMapFile(std::string_view bytes)
{
    const auto path = CFuzzScratch::Get().Write("language_map.xml", bytes);
    CLanguageMapList list;
    if (!list.LoadMapFile(path.string())) {
        if (list.GetLastError().empty())
            std::abort();  // every refusal says why
        return;
    }
    // Looks up each language by its own IDs; the results are ignored, so this only exercises the
    // search.
    for (const auto& language : list.GetLanguages())
        list.FindLanguage(language->m_nPrimary, language->m_aSecondary);
    list.AssignMessageFiles(CFuzzScratch::Get().Root().string());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a selector byte there is nothing to choose by, and size - 1 would wrap around.
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Bit 0 is tested first: 3 reads a map file, 2 exported strings, 4 a message file.
    if (data[0] & 1)
        ReadMapFile(bytes);
    else if (data[0] & 2)
        ReadExportedStrings(bytes);
    else
        ReadMessageFile(bytes);
    return 0;
}
