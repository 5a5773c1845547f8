#pragma once
// Makes a name unique within a list of names ("Script 01", "Script 02", ...).
#include <string>
#include <string_view>
#include <vector>

class CUniqueNameGenerator {
public:
    // Callers mostly set prefix " ", no suffix and width 2.
    explicit CUniqueNameGenerator(std::string prefix = " [", std::string suffix = "]",
                                  int width = 1);
    virtual ~CUniqueNameGenerator() = default;

    void SetPrefix(std::string prefix) { m_prefix = std::move(prefix); }
    void SetSuffix(std::string suffix) { m_suffix = std::move(suffix); }
    void SetWidth(int width) { m_width = width; }

    // The name itself when no entry equals it ignoring case; otherwise the name without the
    // number it may end with (prefix, digits, suffix) followed by prefix, the next free number
    // padded with zeros to the width, and suffix.
    std::string MakeUniqueName(std::string_view name, const std::vector<std::string>& taken) const;

private:
    bool SplitNumber(std::string_view name, std::string_view& base, int& counter) const;

    std::string m_prefix;
    std::string m_suffix;
    int m_width;
};
