#pragma once
// The ID-constants file "\Data\_ctrl_IDs.xml" of the program folder. Every Custom screen reads it
// when it is reset, so a project of many screens would parse it once per screen: the parsed file
// is kept and handed out as a copy while the file on disk is unchanged.
class CXmlDocument;
class IScreenDocument;

// Loads the document's ID-constants file into doc; false without a document or when the file
// cannot be read or parsed (doc is then left empty).
bool LoadCtrlIdConstants(const IScreenDocument* document, CXmlDocument& doc);
