// Writes the sample version-1.0 client project and server file into a folder, for tests of the
// importer, and the Japanese, Arabic and Russian samples in both text forms: rv_v1_fixture_tool <folder>.
#include "tests/import_v1/fixture_tool/language_samples.h"
#include "tests/import_v1/fixture_tool/sample_fixtures.h"

#include "import_v1/server_file_key.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: rv_v1_fixture_tool <folder>\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    std::string error;
    if (!CV1SampleFixtures::WriteSamples(argv[1], GetServerFileKey(), &error)) {
        std::cerr << "Failed to write the samples: " << error << "\n";
        return 1;
    }
    std::cout << CV1SampleFixtures::kProjectFileName << "\n" << CV1SampleFixtures::kServerFileName << "\n";
    using Samples = CV1LanguageSamples;
    for (const SV1LanguageSample& sample : Samples::Samples()) {
        for (Samples::EForm form : {Samples::EForm::kCodePage, Samples::EForm::kUtf16}) {
            if (!Samples::Write(argv[1], GetServerFileKey(), sample, form, &error)) {
                std::cerr << "Failed to write the " << sample.m_szName << " sample: " << error << "\n";
                return 1;
            }
            std::cout << Samples::ProjectPath("", sample, form) << "\n" << Samples::ServerPath("", sample, form) << "\n";
        }
    }
    return 0;
}
