/*
 * Writes and reads the XML values that need more than a plain string: event lists, Base64 texts
 * and texts enciphered with Blowfish. The readers share one search that starts at the first child,
 * so elements can be read in any order. Enciphering pads the text, encrypts it and encodes it as
 * Base64; deciphering takes these steps in reverse. A text that is not found or cannot be
 * deciphered leaves the caller's string as it was.
 */
#include "project/record_values.h"

#include "foundation/blowfish.h"
#include "screens/qm_event.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

std::string DecodeBase64Text(const std::string& text)
{
    // The call without a buffer only yields the size to allocate; the second call fills the
    // buffer, which is then cut to the count really decoded.
    std::string bytes(static_cast<size_t>(CXmlDocument::DecodeBase64(text.c_str(), nullptr, 0)),
                      '\0');
    int decoded = CXmlDocument::DecodeBase64(
        text.c_str(), reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    bytes.resize(static_cast<size_t>(decoded));
    return bytes;
}

// The Base64 text of the element at the child position, decoded.
std::string DecodeChildBase64(const CXmlDocument& doc) { return DecodeBase64Text(doc.GetChildText()); }

// The bytes before the first zero byte: stored texts end there.
std::string UpToZero(const std::string& bytes)
{
    return bytes.substr(0, std::strlen(bytes.c_str()));
}

bool AddBase64Element(CXmlDocument& doc, const std::string& name, const std::string& bytes)
{
    std::string text = CXmlDocument::EncodeBase64(
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return doc.AddElement(name.c_str(), text.c_str(), false, true);
}

bool SetKey(CBlowfish& cipher, const std::string& key)
{
    // An empty key is refused here, so both encryption and decryption fail before they touch their
    // output.
    if (key.empty() || key.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    return cipher.SetKey(key.data(), static_cast<std::uint32_t>(key.size()));
}

} // namespace

bool XMLFindFirstChild(CXmlDocument& doc, const std::string& name)
{
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    // Child position 0 makes the search begin at the first child, wherever an earlier read left
    // the cursor. The former child position is not put back.
    doc.SetPosition(iParent, iCurrent, 0);
    return doc.FindChildElement(name.c_str());
}

bool XMLWriteEvents(CXmlDocument& doc, const std::vector<std::unique_ptr<CQMEvent>>* pList)
{
    if (!pList || !doc.AddElement("Events", nullptr, false, true))
        return false;
    doc.IntoElement();
    bool bOk = true;
    for (const auto& event : *pList) {
        // Null entries are skipped. A failed save ends the loop, but the cursor still leaves
        // "Events", so the caller's position stays right.
        if (event && !event->SaveXML(doc)) {
            bOk = false;
            break;
        }
    }
    doc.OutOfElement();
    return bOk;
}

bool XMLReadEvents(CXmlDocument& doc, std::vector<std::unique_ptr<CQMEvent>>* pList)
{
    if (!pList)
        return false;
    // Clearing comes before the search, so a record without "Events" ends with an empty list and
    // counts as success.
    pList->clear();
    if (!XMLFindFirstChild(doc, "Events"))
        return true;
    doc.IntoElement();
    bool bOk = true;
    while (doc.FindChildElement("Event")) {
        auto event = std::make_unique<CQMEvent>();
        // The reader leaves the child position on this "Event", so the search goes on after it.
        if (!event->LoadXML(doc))
            bOk = false;
        // An event that failed to load is still kept in the list; only the result tells of it.
        pList->push_back(std::move(event));
    }
    doc.OutOfElement();
    return bOk;
}

bool XMLWriteBase64(CXmlDocument& doc, const std::string& name, const std::string& text)
{
    return AddBase64Element(doc, name, text);
}

bool XMLReadBase64(CXmlDocument& doc, const std::string& name, std::string& text)
{
    if (!XMLFindFirstChild(doc, name))
        return false;
    text = UpToZero(DecodeChildBase64(doc));
    return true;
}

bool EncryptTextToBase64(const std::string& text, const std::string& key, std::string& base64)
{
    CBlowfish cipher;
    // The margin of 8 leaves room for a whole block of padding, so the padded length still fits in
    // 32 bits.
    if (!SetKey(cipher, key) || text.size() > std::numeric_limits<std::uint32_t>::max() - 8)
        return false;
    auto length = static_cast<std::uint32_t>(text.size());
    std::string bytes(CBlowfish::GetPaddedLength(length, true), '\0');
    std::memcpy(bytes.data(), text.data(), text.size());
    cipher.EncryptBuffer(bytes.data(), bytes.data(), length, true);
    base64 = CXmlDocument::EncodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        bytes.size());
    return true;
}

// Only whole blocks ending in valid padding are taken: anything else means a wrong key or a
// damaged text, and the caller's value is better kept than replaced with deciphered noise.
bool DecryptTextFromBase64(const std::string& base64, const std::string& key, std::string& text)
{
    CBlowfish cipher;
    if (!SetKey(cipher, key))
        return false;
    std::string bytes = DecodeBase64Text(base64);
    if (bytes.empty() || bytes.size() % CBlowfish::kBlockSize != 0)
        return false;
    auto length = static_cast<std::uint32_t>(bytes.size());
    cipher.DecryptBuffer(bytes.data(), bytes.data(), length);
    std::uint32_t pad = CBlowfish::GetPadCount(bytes.data(), length);
    if (pad == 0)
        return false;
    // The padding goes first: 16 deciphered bytes with a pad count of 3 leave 13, which are then
    // cut at the first zero byte.
    bytes.resize(length - pad);
    text = UpToZero(bytes);
    return true;
}

bool XMLWriteEncryptedString(CXmlDocument& doc, const std::string& name, const std::string& text,
                             const std::string& key)
{
    std::string base64;
    return EncryptTextToBase64(text, key, base64) &&
           doc.AddElement(name.c_str(), base64.c_str(), false, true);
}

bool XMLReadEncryptedString(CXmlDocument& doc, const std::string& name, std::string& text,
                            const std::string& key)
{
    return XMLFindFirstChild(doc, name) && DecryptTextFromBase64(doc.GetChildText(), key, text);
}
