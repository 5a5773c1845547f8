#pragma once
// Value functions for the composite values of records: lists of objects, event scripts, Base64
// texts and enciphered texts. Like the simple value functions (foundation/xml_values.h), writers
// add their element after the child position of the current element; readers search the children
// of the current element from the first, so a caller may stand on the parent or on the element.
#include "foundation/xml_document.h"

#include <memory>
#include <string>
#include <vector>

class CQMEvent;

// Resets the child position and finds the first child of the current element with that name.
bool XMLFindFirstChild(CXmlDocument& doc, const std::string& name);

// Adds the element and has every object of the list add its own element inside it, in list
// order. The objects' results are not looked at. False for a null list.
template <class T>
bool XMLWriteObList(CXmlDocument& doc, const std::vector<std::unique_ptr<T>>* pList,
                    const std::string& name)
{
    if (!pList || !doc.AddElement(name.c_str(), nullptr, false, true))
        return false;
    doc.IntoElement();
    for (const auto& object : *pList) {
        if (object)
            object->SaveXML(doc);
    }
    doc.OutOfElement();
    return true;
}

// "Events" with one "Event" per script. False for a null list, or when an event could not be
// written (the events after it are not written).
bool XMLWriteEvents(CXmlDocument& doc, const std::vector<std::unique_ptr<CQMEvent>>* pList);
// Replaces the list with the events under "Events"; no "Events" leaves it empty (true). Every
// "Event" is read on its own and appended, also one whose reader fails (it keeps what was read
// of it); the result is then false, but the events after it are still read.
bool XMLReadEvents(CXmlDocument& doc, std::vector<std::unique_ptr<CQMEvent>>* pList);

// The element's text is the Base64 form of the text's bytes.
bool XMLWriteBase64(CXmlDocument& doc, const std::string& name, const std::string& text);
// The decoded bytes up to the first zero byte. False, text unchanged, when the element is missing.
bool XMLReadBase64(CXmlDocument& doc, const std::string& name, std::string& text);

// The Base64 form of the text enciphered with Blowfish (ECB) under the key text's bytes, padded
// with 1 to 8 bytes of the pad count. False when the key is empty.
bool EncryptTextToBase64(const std::string& text, const std::string& key, std::string& base64);
// The text back from that form (the bytes up to the first zero byte). False, text unchanged, when
// the key is empty or the deciphered bytes do not end in valid padding (a wrong key or damaged
// text).
bool DecryptTextFromBase64(const std::string& base64, const std::string& key, std::string& text);

// The element's text is the Base64 form of the text enciphered with Blowfish (ECB) under the
// key text's bytes, padded with 1 to 8 bytes of the pad count. False when the key is empty.
bool XMLWriteEncryptedString(CXmlDocument& doc, const std::string& name, const std::string& text,
                             const std::string& key);
// Deciphers the element back into the text (the bytes up to the first zero byte). False, text
// unchanged, when the element is missing, the key is empty, or the deciphered bytes do not end
// in valid padding (a wrong key or damaged text).
bool XMLReadEncryptedString(CXmlDocument& doc, const std::string& name, std::string& text,
                            const std::string& key);
