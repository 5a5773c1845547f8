/*
 * Writes a sample project and its server data with texts in Japanese, Arabic or Russian, as code
 * page bytes or as UTF-16. The shared sample records are filled first, then chosen fields are
 * overwritten with short ASCII placeholders and the whole is stored to bytes. Placed then swaps
 * each stored placeholder, length byte included, for the converted text in its stored form. This
 * lets the ordinary Store code produce the layout while the text encoding is decided afterwards.
 */
#include "tests/import_v1/fixture_tool/language_samples.h"

#include "tests/import_v1/fixture_tool/sample_fixtures.h"
#include "import_v1/server_file_container.h"

#include "foundation/atomic_file.h"

#include <iconv.h>

#include <array>
#include <filesystem>
#include <stdexcept>

using namespace v1;

namespace {

// The texts the placeholders stand for, in UTF-8: Japanese, Arabic, Russian.
enum EText {
    // The order is shared with the three arrays below, which are indexed by these values.
    // kTextCount must stay last, as it gives the array size and the loop bound.
    kProduct, kCompany, kClientFile, kScreenName, kScreenTitle, kFits, kNextButton, kVariableDefault,
    kLanPath, kPassword, kVersionName, kUpdateSize, kVersionTest, kActionText, kTextCount
};

using Texts = std::array<const char*, kTextCount>;

// A text left out of an initializer still compiles and leaves a null pointer at the end of the
// array.
const Texts kJapanese = {
    "カフェ トラッカー", "カフェ株式会社", "カフェUpdate.exe", "ようこそ", "%ProductName% へようこそ", "Checking 1.0",
    "次へ >", "1.0 版", "\\\\サーバー\\更新\\Update.uif", "パスワード", "1.5 ベータ", "2 メガバイト",
    "Software\\カフェ Tracker", "完了",
};
const Texts kArabic = {
    "متتبع المقهى", "شركة المقهى", "مقهىUpdate.exe", "مرحبا", "مرحبا بكم في %ProductName%", "«Checking» é",
    "التالي >", "1.0 إصدار", "\\\\خادم\\Update.uif", "كلمة", "1.5 تجريبي", "2 ميغابايت",
    "Software\\مقهى Tracker", "تم",
};
const Texts kRussian = {
    "Кафе Трекер", "ООО «Кафе»", "КафеUpdate.exe", "Добро пожаловать", "Добро пожаловать в %ProductName%",
    "«Checking»", "Далее >", "1.0 версия", "\\\\сервер\\обновления\\Update.uif", "пароль", "1.5 бета", "2 МБ",
    "Software\\Кафе Tracker", "Готово",
};

const Texts& TextsOf(const SV1LanguageSample& sample)
{
    switch (sample.m_nLanguageId) {
    case 17: return kJapanese;
    case 1: return kArabic;
    // A sample with any other language id also gets the Russian texts, so a new language needs its
    // own case.
    default: return kRussian;
    }
}

// Starting at 10 gives all 14 texts two digits, @@10 to @@23, so no placeholder is the beginning
// of another. kPassword, for example, is @@19.
std::string Placeholder(int text) { return "@@" + std::to_string(10 + text); }

std::string Convert(const std::string& utf8, const std::string& to)
{
    iconv_t cd = iconv_open(to.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("no converter to " + to);
    // iconv does not grow its output, so the buffer is made larger than the text needs: four bytes
    // for each input byte and four to spare.
    std::string out(utf8.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* at = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(cd, &in, &inLeft, &at, &outLeft);
    // Closed before the result is checked, so the throw below does not leak the converter.
    iconv_close(cd);
    if (result == static_cast<size_t>(-1))
        throw std::runtime_error("\"" + utf8 + "\" does not convert to " + to);
    // iconv has lowered outLeft by the bytes it wrote; what remains is unused space.
    out.resize(out.size() - outLeft);
    return out;
}

// The stored form of a text: its length (below 255) and its bytes, or the UTF-16 mark, its
// length in characters and its units.
std::string StoredText(const std::string& utf8, uint32_t codePage, CV1LanguageSamples::EForm form)
{
    if (form == CV1LanguageSamples::EForm::kCodePage) {
        const std::string bytes = Convert(utf8, "CP" + std::to_string(codePage));
        return std::string(1, static_cast<char>(bytes.size())) + bytes;
    }
    // Naming the byte order keeps iconv from adding a byte order mark of its own. "Далее >"
    // becomes 14 bytes here and is stored with the count 7.
    const std::string units = Convert(utf8, "UTF-16LE");
    return "\xFF\xFE\xFF" + std::string(1, static_cast<char>(units.size() / 2)) + units;
}

std::string Placed(std::string bytes, const SV1LanguageSample& sample, CV1LanguageSamples::EForm form)
{
    for (int text = 0; text < kTextCount; ++text) {
        const std::string placeholder = Placeholder(text);
        // The length byte is part of the search, so it is replaced together with the text and the
        // new length may differ from the old one.
        const std::string stored = std::string(1, static_cast<char>(placeholder.size())) + placeholder;
        for (size_t at = bytes.find(stored); at != std::string::npos; at = bytes.find(stored, at)) {
            const std::string replacement = StoredText(TextsOf(sample)[text], sample.m_nCodePage, form);
            bytes.replace(at, stored.size(), replacement);
            // Continues behind the inserted text, which is therefore not searched again for this
            // placeholder.
            at += replacement.size();
        }
    }
    return bytes;
}

std::string ProjectBytes(const SV1LanguageSample& sample, CV1LanguageSamples::EForm form)
{
    CClientProjectFile project;
    // The indexes used below rely on what this call adds: two screens or more, the first with a
    // message, and at least one language and one variable.
    CV1SampleFixtures::FillProject(project);
    CProjectInfo& info = project.m_projectInfo;
    info.m_strProductName = Placeholder(kProduct);
    info.m_strCompanyName = Placeholder(kCompany);
    info.m_strClientExeName = Placeholder(kClientFile);
    project.m_lstScreens[0]->m_strDescription = Placeholder(kScreenName);
    project.m_lstScreens[0]->m_lstMessages[0]->m_strText = Placeholder(kScreenTitle);
    project.m_lstScreens[1]->m_strDescription = Placeholder(kFits);
    // The language of the system the project was written on is the default; English stays.
    auto language = std::make_unique<CLanguage>();
    language->m_nLanguageID = sample.m_nLanguageId;
    language->m_bDefault = 1;
    language->m_lstMessages.push_back(std::make_unique<CMessage>("Buttons", "Next", Placeholder(kNextButton)));
    // Must come before the insertion, while index 0 is still the sample's own default language;
    // otherwise the new one would lose its flag.
    project.m_lstLanguages[0]->m_bDefault = 0;
    project.m_lstLanguages.insert(project.m_lstLanguages.begin(), std::move(language));
    project.m_lstVariables[0]->m_strDefault = Placeholder(kVariableDefault);
    auto lan = std::make_unique<CServerConfigLocation>();
    lan->m_nType = CServerConfigLocation::LocalFile;
    lan->m_strAddress = Placeholder(kLanPath);
    project.m_lstServerLocations.insert(project.m_lstServerLocations.begin(), std::move(lan));
    // The new location went to the front, so the last one is still the FTP server of the sample.
    project.m_lstServerLocations.back()->m_strPassword = Placeholder(kPassword);
    return Placed(project.Store(), sample, form);
}

std::string ServerDataBytes(const SV1LanguageSample& sample, CV1LanguageSamples::EForm form)
{
    CServerDataFile data;
    CV1SampleFixtures::FillServerData(data);
    // Index 1 is the older version, whose first identifier and last action take the remaining
    // placeholders.
    CVersionData& older = *data.m_lstVersions[1];
    older.m_strVersion = Placeholder(kVersionName);
    older.m_strUpdateSize = Placeholder(kUpdateSize);
    older.m_lstIdentifiers[0]->m_strSubKey = Placeholder(kVersionTest);
    older.m_lstActions.back()->m_strValue = Placeholder(kActionText);
    return Placed(data.Store(), sample, form);
}

std::string BaseName(const SV1LanguageSample& sample, CV1LanguageSamples::EForm form)
{
    return std::string(sample.m_szName) + " (" + CV1LanguageSamples::FormName(form) + ")";
}

} // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Each lost count is 14 - 1 = 13.
const std::vector<SV1LanguageSample>& CV1LanguageSamples::Samples()
{
    // Every text but the one that fits loses characters: "Checking 1.0" is ASCII, and « » and é
    // are in Windows-1252 as they are in Windows-1256 and Windows-1251.
    static const std::vector<SV1LanguageSample> samples = {
        {"Japanese", 17, 932, kTextCount - 1},
        {"Arabic", 1, 1256, kTextCount - 1},
        {"Russian", 25, 1251, kTextCount - 1},
    };
    return samples;
}

std::string CV1LanguageSamples::ProjectPath(const std::string& folder, const SV1LanguageSample& sample, EForm form)
{
    return (std::filesystem::path(folder) / (BaseName(sample, form) + ".rvp")).string();
}

std::string CV1LanguageSamples::ServerPath(const std::string& folder, const SV1LanguageSample& sample, EForm form)
{
    return (std::filesystem::path(folder) / (BaseName(sample, form) + ".uif")).string();
}

std::string CV1LanguageSamples::Password(const SV1LanguageSample& sample) { return TextsOf(sample)[kPassword]; }

// A failed write returns false, but a text that does not convert throws from ProjectBytes or
// ServerDataBytes. If the server file fails, the project file is already in the folder.
bool CV1LanguageSamples::Write(const std::string& folder, const std::string& key, const SV1LanguageSample& sample,
                               EForm form, std::string* error)
{
    if (!WriteFileAtomic(ProjectPath(folder, sample, form), ProjectBytes(sample, form), error))
        return false;
    return CServerFileContainer::Write(ServerPath(folder, sample, form), ServerDataBytes(sample, form), key, error);
}
