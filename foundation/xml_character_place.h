#pragma once
// Where a document read from a file holds a character that no XML 1.0 document can hold (a raw
// control character, see CXmlDocument::IsForbiddenCharacter), for a message that says where it is.
#include <cstddef>
#include <string>

class CXmlDocument;

struct SXmlCharacterPlace {
    char c = 0;             // 0: the text holds none
    std::string element;    // the elements around it, outermost first, joined by '/'
    size_t nLine = 0;       // 1-based

    // The first such character in the document's text.
    static SXmlCharacterPlace FindIn(const CXmlDocument& doc);
    // "The character U+0016 in \"a/b\" cannot be stored in an XML file."
    std::string Message() const;
    // For a writer's failure message: " " and the message of the character doc left out, or
    // nothing when it left none out.
    static std::string LeftOutNote(const CXmlDocument& doc);
};
