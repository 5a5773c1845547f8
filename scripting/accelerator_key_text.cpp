/*
 * Converts between shortcut texts such as "Ctrl+Shift+A" and accelerator entries made of a virtual
 * key, modifier flags and a command. KeyOfName and NameOfKey translate the bare key in the two
 * directions and share one name table, while the modifier table serves both reading and writing.
 * The list functions at the end build on the single conversions: one turns bindings into a table,
 * the other brings a table back into the bindings without losing texts that have no accelerator
 * form.
 */
#include "scripting/accelerator_key_text.h"

#include "platform/ansi_text.h"

#include <algorithm>
#include <array>

namespace {

struct SKeyName {
    const char* m_pszName;
    uint16_t m_nKey;
};

// Named keys as the toolkit spells them, with their Windows virtual keys.
constexpr std::array kNamedKeys = {
    SKeyName{"Backspace", 0x08}, SKeyName{"Tab", 0x09},       SKeyName{"Enter", 0x0D},
    SKeyName{"Pause", 0x13},     SKeyName{"Esc", 0x1B},       SKeyName{"Space", 0x20},
    SKeyName{"Page Up", 0x21},   SKeyName{"Page Down", 0x22}, SKeyName{"End", 0x23},
    SKeyName{"Home", 0x24},      SKeyName{"Left", 0x25},      SKeyName{"Up", 0x26},
    SKeyName{"Right", 0x27},     SKeyName{"Down", 0x28},      SKeyName{"Insert", 0x2D},
    SKeyName{"Delete", 0x2E},    SKeyName{"Num *", 0x6A},     SKeyName{"Num +", 0x6B},
    SKeyName{"Num -", 0x6D},     SKeyName{"Num .", 0x6E},     SKeyName{"Num /", 0x6F},
    SKeyName{";", 0xBA},         SKeyName{"=", 0xBB},         SKeyName{",", 0xBC},
    SKeyName{"-", 0xBD},         SKeyName{".", 0xBE},         SKeyName{"/", 0xBF},
    SKeyName{"`", 0xC0},         SKeyName{"[", 0xDB},         SKeyName{"\\", 0xDC},
    SKeyName{"]", 0xDD},         SKeyName{"'", 0xDE},
};

constexpr uint16_t kVkNumpad0 = 0x60;
constexpr uint16_t kVkF1 = 0x70;
// F1 to F24 take the codes 0x70 to 0x87 without a break.
constexpr int kFunctionKeys = 24;

struct SModifier {
    const char* m_pszPrefix;
    uint8_t m_nFlag;
};

// The order here is also the order in which KeyTextFromAccelerator writes the prefixes.
constexpr std::array kModifiers = {SModifier{"Ctrl+", SAccelerator::kControl},
                                   SModifier{"Alt+", SAccelerator::kAlt},
                                   SModifier{"Shift+", SAccelerator::kShift}};

std::optional<uint16_t> KeyOfName(std::string_view name)
{
    // The virtual key of a digit or capital letter equals its character code, so the character is
    // the result; small letters are raised first, and "c" gives 0x43.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<uint16_t>(name[0]);
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<uint16_t>(name[0] - 'a' + 'A');
    for (const SKeyName& named : kNamedKeys) {
        if (AnsiEqualNoCase(std::string(name), named.m_pszName))
            return named.m_nKey;
    }
    if (AnsiStartsWithNoCase(name, "KP_") && name.size() == 4 && name[3] >= '0' && name[3] <= '9')
        return static_cast<uint16_t>(kVkNumpad0 + (name[3] - '0'));
    // A lone "F" is the letter key and has already returned above, so at least one character
    // follows here.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        const std::string digits(name.substr(1));
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            const int number = std::stoi(digits);
            // "F12" gives 0x70 + 12 - 1 = 0x7B, while "F0" and "F25" name no key and end in the
            // empty result.
            if (number >= 1 && number <= kFunctionKeys)
                return static_cast<uint16_t>(kVkF1 + number - 1);
        }
    }
    return std::nullopt;
}

std::string NameOfKey(uint16_t key)
{
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    for (const SKeyName& named : kNamedKeys) {
        if (named.m_nKey == key)
            return named.m_pszName;
    }
    if (key >= kVkNumpad0 && key < kVkNumpad0 + 10)
        return "KP_" + std::to_string(key - kVkNumpad0);
    if (key >= kVkF1 && key < kVkF1 + kFunctionKeys)
        return "F" + std::to_string(key - kVkF1 + 1);
    return {};
}

} // namespace

std::optional<SAccelerator> AcceleratorFromKeyText(std::string_view key, uint16_t command)
{
    SAccelerator accelerator;
    accelerator.m_nFlags = SAccelerator::kVirtKey;
    accelerator.m_nCommand = command;
    bool stripped = true;
    // Repeats until a pass removes nothing, so the prefixes may come in any order. "Shift+Ctrl+A"
    // loses "Shift+" in the first pass and "Ctrl+" in the second, and the third ends the loop.
    while (stripped) {
        stripped = false;
        for (const SModifier& modifier : kModifiers) {
            const std::string_view prefix(modifier.m_pszPrefix);
            // "Num +" and "+" name keys: a prefix needs a key after it.
            if (key.size() > prefix.size() && AnsiStartsWithNoCase(key, prefix)) {
                accelerator.m_nFlags |= modifier.m_nFlag;
                key.remove_prefix(prefix.size());
                stripped = true;
            }
        }
    }
    // Whatever is left must be a key name. "Ctrl+" alone is never stripped, matches no key and
    // gives no accelerator.
    const std::optional<uint16_t> code = KeyOfName(key);
    if (!code)
        return std::nullopt;
    accelerator.m_nKey = *code;
    return accelerator;
}

std::string KeyTextFromAccelerator(const SAccelerator& accelerator)
{
    const std::string name = NameOfKey(accelerator.m_nKey);
    if (name.empty())
        return {};
    std::string text;
    // The text comes out in one fixed spelling, so "shift+ctrl+a" read and written again becomes
    // "Ctrl+Shift+A".
    for (const SModifier& modifier : kModifiers) {
        if (accelerator.m_nFlags & modifier.m_nFlag)
            text += modifier.m_pszPrefix;
    }
    return text + name;
}

AcceleratorTable AcceleratorsFromKeyTexts(const std::vector<KeyTextBinding>& shortcuts)
{
    AcceleratorTable table;
    for (const auto& [command, key] : shortcuts) {
        // A text that does not convert is left out, so the table can be shorter than the list.
        if (auto accelerator = AcceleratorFromKeyText(key, static_cast<uint16_t>(command)))
            table.push_back(*accelerator);
    }
    return table;
}

std::vector<KeyTextBinding> MergeAcceleratorsIntoKeyTexts(const std::vector<KeyTextBinding>& shortcuts,
                                                          const AcceleratorTable& accelerators,
                                                          const std::vector<int>& commands)
{
    auto isMapped = [&](int command) {
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    };
    std::vector<KeyTextBinding> merged;
    for (const auto& binding : shortcuts) {
        // The command 0 is only a filler; what counts is whether the text converts.
        const bool converts = AcceleratorFromKeyText(binding.second, 0).has_value();
        // A binding is dropped only if its command is listed and its text converts, as the table
        // then speaks for it. With command 5 listed, "Ctrl+A" for 5 is dropped, while a text for 5
        // that names no known key is kept.
        if (!isMapped(binding.first) || !converts)
            merged.push_back(binding);
    }
    // The table's entries follow the kept bindings in table order. Those for unlisted commands are
    // passed over, since their bindings were kept above.
    for (const SAccelerator& accelerator : accelerators) {
        if (!isMapped(accelerator.m_nCommand))
            continue;
        const std::string key = KeyTextFromAccelerator(accelerator);
        if (!key.empty())
            merged.emplace_back(accelerator.m_nCommand, key);
    }
    return merged;
}
