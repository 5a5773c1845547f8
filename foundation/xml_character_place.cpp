/*
 * Finds the first forbidden character in a document's text and describes it by its code, line and
 * element path. The path comes from walking down the elements and testing whose markup contains
 * the character's address.
 */
#include "foundation/xml_character_place.h"

#include "foundation/xml_document.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// Compares addresses, not contents, so markup and at must point into the same text buffer.
bool Holds(std::string_view markup, const char* at)
{
    return at >= markup.data() && at < markup.data() + markup.size();
}

// The names of the elements whose markup holds at, outermost first, joined by '/'.
std::string ElementPathAt(const CXmlDocument& doc, const char* at)
{
    CXmlDocument walk(doc); // shares the text and records: nothing is copied
    walk.SetPosition(0, 0, 0);
    std::string path;
    if (!walk.FindElement())
        return path;
    int iParent = 0, iCurrent = 0, iChild = 0;
    walk.GetPosition(iParent, iCurrent, iChild);
    if (!Holds(walk.GetElementMarkupView(iCurrent), at))
        return path;
    path = walk.GetNodeName();
    for (;;) {
        bool inside = false;
        // Tries the children in turn and stops at the one holding the character; when none does,
        // the path so far already names the innermost element.
        while (!inside && walk.FindChildElement()) {
            walk.GetPosition(iParent, iCurrent, iChild);
            inside = Holds(walk.GetElementMarkupView(iChild), at);
        }
        if (!inside || !walk.IntoElement())
            return path;
        path += "/" + walk.GetNodeName();
    }
}

} // namespace

SXmlCharacterPlace SXmlCharacterPlace::FindIn(const CXmlDocument& doc)
{
    SXmlCharacterPlace place;
    const std::string& text = doc.GetDocumentText();
    const auto found = std::find_if(text.begin(), text.end(), CXmlDocument::IsForbiddenCharacter);
    if (found == text.end())
        return place;
    place.c = *found;
    place.element = ElementPathAt(doc, &*found);
    place.nLine = 1 + static_cast<size_t>(std::count(text.begin(), found, '\n'));
    return place;
}

std::string SXmlCharacterPlace::Message() const
{
    char code[8];
    // Going through unsigned char keeps a negative char from being sign-extended; a vertical tab
    // prints as "000B".
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    return "The character U+" + std::string(code) + " in \"" + element + "\" cannot be stored in an XML file.";
}

std::string SXmlCharacterPlace::LeftOutNote(const CXmlDocument& doc)
{
    // The leading space lets the note be appended directly to another sentence.
    return doc.GetLeftOutCharacter() ? " " + doc.LeftOutMessage() : std::string();
}
