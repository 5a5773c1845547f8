#pragma once
// Version-1.0 projects written on a Japanese, an Arabic and a Russian system: the sample project
// and server data with the texts of every kind of record in the language, stored as bytes in the
// language's code page (as version 1.0 wrote them there) or as UTF-16.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SV1LanguageSample {
    const char* m_szName;
    uint32_t m_nLanguageId;
    uint32_t m_nCodePage;
    // How many of the sample's texts hold characters Windows-1252 lacks, counted by hand.
    size_t m_nLostTexts;
};

class CV1LanguageSamples {
public:
    enum class EForm { kCodePage, kUtf16 };

    static const std::vector<SV1LanguageSample>& Samples();
    static const char* FormName(EForm form) { return form == EForm::kCodePage ? "code page" : "UTF-16"; }
    // "<name> (code page).rvp" and "... .uif" in the folder, the server file scrambled with key
    // and protected by CV1SampleFixtures::kServerPassword.
    static bool Write(const std::string& folder, const std::string& key, const SV1LanguageSample& sample, EForm form,
                      std::string* error);
    static std::string ProjectPath(const std::string& folder, const SV1LanguageSample& sample, EForm form);
    static std::string ServerPath(const std::string& folder, const SV1LanguageSample& sample, EForm form);
    // The sample's password of the FTP server, as written (UTF-8).
    static std::string Password(const SV1LanguageSample& sample);
};
