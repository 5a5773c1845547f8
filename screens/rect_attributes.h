#pragma once
// A rectangle kept as the attributes "Left", "Top", "Width" and "Height" of one element, as
// controls and custom control slots store theirs.
#include "screens/screen_geometry.h"

class CXmlDocument;

// The rectangle in the attributes of the document's current child; a missing attribute reads 0.
CRect ReadRectAttributes(CXmlDocument& doc);
// Sets "Top", "Width" and "Height" of the element at iChild, which was added with "Left" as its
// first attribute (so that the attributes stand in that order).
void WriteRectAttributesAfterLeft(CXmlDocument& doc, int iChild, const CRect& rect);
