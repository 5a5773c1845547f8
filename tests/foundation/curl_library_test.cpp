#include "foundation/curl_library.h"

#include <cstring>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

size_t CurlLibraryTestDropBody(char*, size_t size, size_t count, void*)
{
    return size * count;
}

} // namespace

// The first call opens the library; every kind of option value (long, text, function, 64-bit size)
// and an information item pass through to it as the library reads them.
TEST(CurlLibrary, ForwardsEveryKindOfValue)
{
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    ASSERT_TRUE(curl);
    EXPECT_TRUE(CCurlLibrary::IsOpen());
    EXPECT_EQ(curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(curl.get(), CURLOPT_URL, "file:///dev/null"), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &CurlLibraryTestDropBody), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t{1} << 40), CURLE_OK);
    // A value of the wrong range is refused by the library itself, so the type was read as given.
    EXPECT_EQ(curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, -1L), CURLE_BAD_FUNCTION_ARGUMENT);
    ASSERT_EQ(curl_easy_perform(curl.get()), CURLE_OK);
    long code = -1;
    EXPECT_EQ(curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &code), CURLE_OK);
    EXPECT_EQ(code, 0);
    EXPECT_STREQ(curl_easy_strerror(CURLE_OK), "No error");

    curl_slist* headers = curl_slist_append(nullptr, "Accept: text/plain");
    ASSERT_NE(headers, nullptr);
    EXPECT_STREQ(headers->data, "Accept: text/plain");
    curl_slist_free_all(headers);
}

TEST(CurlLibrary, ParsesAddresses)
{
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    ASSERT_TRUE(url);
    ASSERT_EQ(curl_url_set(url.get(), CURLUPART_URL, "https://example.org/a?b", 0), CURLUE_OK);
    char* host = nullptr;
    ASSERT_EQ(curl_url_get(url.get(), CURLUPART_HOST, &host, 0), CURLUE_OK);
    EXPECT_STREQ(host, "example.org");
    curl_free(host);
}
