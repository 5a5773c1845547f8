#pragma once
// The XML of a screen in tests: the elements its kind writes inside "Screen", and the whole
// screen with its languages as the project file holds it.
#include "foundation/xml_document.h"
#include "screens/vyx_screen_base.h"

#include <gtest/gtest.h>

#include <string>

// What SaveKindXML writes inside a "Screen" element.
inline std::string KindXml(const CVYXScreenBase& screen)
{
    CXmlDocument doc;
    doc.AddElement("Screen");
    EXPECT_TRUE(screen.SaveKindXML(doc));
    return doc.GetDocumentText();
}

// Reads the kind's elements from the children of a "Screen" document.
inline bool LoadKindXml(CVYXScreenBase& screen, const std::string& text)
{
    CXmlDocument doc;
    if (!doc.SetDocumentText(text) || !doc.FindElement("Screen"))
        return false;
    return screen.LoadKindXML(doc);
}

// The screen as the project file holds it, with its languages.
inline std::string ScreenXml(CVYXScreenBase& screen)
{
    CXmlDocument doc;
    doc.AddElement("Screens");
    EXPECT_TRUE(screen.SaveXML(doc, true));
    return doc.GetDocumentText();
}

// Reads the screen from ScreenXml text.
inline bool LoadScreenXml(CVYXScreenBase& screen, const std::string& text)
{
    CXmlDocument doc;
    if (!doc.SetDocumentText(text))
        return false;
    doc.FindElement("Screens");
    return screen.LoadXML(doc, true);
}
