#pragma once
// Small helpers shared by the record tests: documents to write into and read from, binary forms
// as bytes, and hex literals for golden bytes.
#include "foundation/archive.h"
#include "foundation/xml_document.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

// A document whose current element is the root "Rec" holding the given markup, so that a
// record's element can be looked for among its children.
inline CXmlDocument RecordDoc(const std::string& markup = {})
{
    CXmlDocument doc;
    if (markup.empty())
        doc.AddElement("Rec");
    else
        doc.SetDocumentText("<Rec>" + markup + "</Rec>");
    doc.FindElement("Rec");
    return doc;
}

// A new document parsed from the text that was written, standing on its root "Rec".
inline CXmlDocument Reparsed(const CXmlDocument& written)
{
    CXmlDocument doc;
    EXPECT_TRUE(doc.SetDocumentText(written.GetDocumentText()));
    doc.FindElement("Rec");
    return doc;
}

// The record's own binary form (no class tag).
inline std::string Stored(CSerialObject& record)
{
    std::string bytes;
    CArchive ar(bytes);
    record.Serialize(ar);
    return bytes;
}

// The record as one tagged object, the way object lists carry it.
inline std::string StoredTagged(CSerialObject& record)
{
    std::string bytes;
    CArchive ar(bytes);
    ar.WriteObject(&record);
    return bytes;
}

template <class T> T Loaded(const std::string& bytes)
{
    T record;
    CArchive ar{std::string_view(bytes)};
    record.Serialize(ar);
    EXPECT_TRUE(ar.IsOk()) << ar.GetError();
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    return record;
}

template <class T> std::unique_ptr<T> LoadedTagged(const std::string& bytes)
{
    CArchive ar{std::string_view(bytes)};
    std::unique_ptr<T> record = ar.ReadObjectAs<T>();
    EXPECT_TRUE(ar.IsOk()) << ar.GetError();
    return record;
}

// Hex digits with any spacing, to bytes.
inline std::string FromHex(std::string_view hex)
{
    std::string bytes;
    int high = -1;
    for (char c : hex) {
        int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (v < 0)
            continue;
        if (high < 0) {
            high = v;
        } else {
            bytes += static_cast<char>(high << 4 | v);
            high = -1;
        }
    }
    return bytes;
}

// The text without its CR and LF characters (Base64 texts are broken into lines).
inline std::string WithoutLineBreaks(std::string text)
{
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}
