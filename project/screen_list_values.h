#pragma once
// Value functions for the screens of a record: a list of screens made by the screen factory from
// their type codes, and a list of screen lists. Writers add their element after the child
// position of the current element; readers search the children of the current element from the
// first, so a caller may stand on the parent or on the element.
//
// A screen that cannot be made or read is left out of its list and every other screen and list
// is kept. When the caller passes a problem list, each entry left out adds one sentence to it
// saying which one and why (screen names and type codes only).
#include "foundation/xml_document.h"
#include "project/screen_list_context.h"
#include "screens/screen_loader.h"

#include <memory>
#include <string>
#include <vector>

class CScreenListData;

using CScreenListVector = std::vector<std::unique_ptr<CScreenListData>>;

// The element holding each screen's "Screen" element with its message tables, in list order
// (each handed to the context's sink, when it has one). The screens' own results are not looked
// at. False for a null list.
bool XMLWriteObList(CXmlDocument& doc, const CScreenList* pList, const std::string& name,
                    const SScreenListContext& context = {});

// Replaces the screens of the list with those under the element: each "Screen" child becomes a
// screen of the kind its "Type" names (CScreenLoader::CreateScreen) and reads itself, with its
// message tables; a placeholder of the context's piece source is read from that source. A missing
// element leaves the list empty. False only for a null list.
bool XMLReadScreenList(CXmlDocument& doc, CScreenList* pList, const std::string& name,
                       std::vector<std::string>* pProblems = nullptr,
                       const SScreenListContext& context = {});

// The element holding one "ScreenList" per screen list, in list order. False for a null list.
bool XMLWriteScreenLists(CXmlDocument& doc, const CScreenListVector* pList,
                         const std::string& name, const SScreenListContext& context = {});

// Replaces the screen lists with one new CScreenListData per "ScreenList" child of the element;
// a missing element leaves the list empty. The lists the context's look-ahead read from this
// element are taken instead of being read again. False only for a null list.
bool XMLReadScreenLists(CXmlDocument& doc, CScreenListVector* pList, const std::string& name,
                        std::vector<std::string>* pProblems = nullptr,
                        const SScreenListContext& context = {});
