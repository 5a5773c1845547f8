#pragma once
// Reading one record's element where a caller may stand in either of two places: on the parent
// with the record's element at the child position (the scope enters it, and leaving the scope
// puts the cursor back with that element as the child position, so the caller's next sibling
// search goes on after it), or already on the element itself (read in place).
#include "foundation/xml_document.h"

#include <string>

class CRecordElementScope {
public:
    CRecordElementScope(CXmlDocument& doc, const char* name) : m_doc(doc)
    {
        if (doc.GetChildElementName() == name)
            m_bEntered = doc.IntoElement();
        m_bOpen = m_bEntered || doc.GetNodeName() == name;
    }
    ~CRecordElementScope()
    {
        if (m_bEntered)
            m_doc.OutOfElement();
    }
    CRecordElementScope(const CRecordElementScope&) = delete;
    CRecordElementScope& operator=(const CRecordElementScope&) = delete;

    // False when neither place holds such an element.
    bool IsOpen() const { return m_bOpen; }

private:
    CXmlDocument& m_doc;
    bool m_bEntered = false;
    bool m_bOpen = false;
};
