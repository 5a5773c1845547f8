#pragma once
// The program's record of failed internal assertions: each one is written as one line, with its
// place, condition and message, to stderr and to the end of "assertions.log" in the state folder,
// and the program goes on. Nothing is asked of the user.
#include <filesystem>
#include <string>

class CAssertionLog {
public:
    struct SAssertion {
        std::string m_strFile;
        int m_nLine = 0;
        std::string m_strFunction;
        std::string m_strCondition;
        std::string m_strMessage;
    };

    static constexpr const char* kFileName = "assertions.log";

    // Logs to stateFolder/"assertions.log"; the folder is made when the first line is written.
    explicit CAssertionLog(std::filesystem::path stateFolder);

    // Writes the line to stderr and appends it to the file. A file that cannot be written is
    // told on stderr; the program goes on either way.
    void Record(const SAssertion& assertion) const;

    const std::filesystem::path& GetPath() const { return m_path; }

    // "<UTC time> <file>:<line> in <function>(): assertion "<condition>" failed: <message>".
    static std::string LineOf(const SAssertion& assertion, const std::string& utcTime);

private:
    std::filesystem::path m_path;
};
