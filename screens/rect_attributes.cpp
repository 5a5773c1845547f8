/*
 * Converts between a rectangle's edges and the position and size kept as XML attributes.
 */
#include "screens/rect_attributes.h"

#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

CRect ReadRectAttributes(CXmlDocument& doc)
{
    auto attribute = [&doc](const char* name) {
        return static_cast<int32_t>(XMLDecimalValue(doc.GetChildAttribute(name)));
    };
    CRect rect;
    rect.left = attribute("Left");
    rect.top = attribute("Top");
    // Needs left to be read already: Left 10 and Width 30 give a right edge of 40.
    rect.right = WrapAdd(rect.left, attribute("Width"));
    rect.bottom = WrapAdd(rect.top, attribute("Height"));
    return rect;
}

void WriteRectAttributesAfterLeft(CXmlDocument& doc, int iChild, const CRect& rect)
{
    // Left is not written here, so a changed rect.left would go unsaved.
    doc.SetAttributeInt(iChild, "Top", rect.top);
    doc.SetAttributeInt(iChild, "Width", rect.Width());
    doc.SetAttributeInt(iChild, "Height", rect.Height());
}
