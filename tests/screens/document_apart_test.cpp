#include "screens/document_context.h"

#include "tests/screens/fake_document.h"

#include <thread>

#include <gtest/gtest.h>

// A reader working apart from the document finds none, and the scope tells that it looked; other
// threads, and this one afterwards, find the document as installed.
TEST(DocumentApart, AReaderApartFromTheDocumentFindsNoneAndIsNoted)
{
    CFakeDocument document;
    IDocumentContext* const installed = &document;
    {
        const CDocumentApart apart;
        EXPECT_FALSE(apart.WasAsked());
        IDocumentContext* elsewhere = nullptr;
        std::thread([&] { elsewhere = DocumentContext(); }).join();
        EXPECT_EQ(elsewhere, installed);
        EXPECT_FALSE(apart.WasAsked());
        EXPECT_EQ(DocumentContext(), nullptr);
        EXPECT_TRUE(apart.WasAsked());
    }
    EXPECT_EQ(DocumentContext(), installed);
}
