// ravolin: reads the command line before any GUI toolkit could start.
#include <cstdio>
#include <cstring>

namespace {

void PrintUsage()
{
    std::printf("Usage: ravolin [/BUILD [/STDOUT] [/LOG:file] [/CONST:file]] [project.rv2]\n"
                "       ravolin --version\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0)) {
        std::printf("Ravolin %s\n", RV_VERSION);
        return 0;
    }
    std::printf("Ravolin %s\n", RV_VERSION);
    PrintUsage();
    return 0;
}
