/*
 * Checks the two stages of reading an upload: the base64 decoder alone, on texts whose last group
 * has two, three or four characters, and the inflation of its output against the size that the
 * caller states.
 */
#include "DatasetImportService/Transfer/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace bv::datasetImport;

TEST(Base64, DecodesTheLastGroupWithAndWithoutPadding)
{
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"Zg==", "f"},
                                                         {"Zm8=", "fo"},
                                                         {"Zm9v", "foo"},
                                                         {"Zm9vYg==", "foob"},
                                                         {"Zm9vYmE=", "fooba"},
                                                         {"Zm9vYmFy", "foobar"}};
    for (const auto& [text, bytes] : cases) {
        // The filler is not zero, so the check of the closing byte below passes only if the
        // decoder wrote it.
        std::string buffer(decodedBase64Size(text), 'x');
        const size_t length = decodeBase64(reinterpret_cast<uint8_t*>(buffer.data()), text);
        EXPECT_EQ(buffer.substr(0, length), bytes) << text;
        EXPECT_EQ(buffer[length], '\0') << text;
    }
}

TEST(Base64, InflationChecksTheStatedSize)
{
    // zlib's compress of "1 0.9 -10 5 80", 14 bytes.
    const char upload[] = "eJwzVDDQs1TQNTRQMFWwMAAAEkMCdA==";
    EXPECT_EQ(inflateUpload(upload, 14), "1 0.9 -10 5 80");
    // One byte too few, one too many and none at all: a size that is merely near the 14 bytes is
    // refused as well.
    for (uint64_t wrongSize : {uint64_t{13}, uint64_t{15}, uint64_t{0}})
        EXPECT_THROW(inflateUpload(upload, wrongSize), std::runtime_error) << wrongSize;
    EXPECT_THROW(inflateUpload("", 14), std::runtime_error);
    // The first 16 characters of the upload decode cleanly to 12 bytes, but the zlib stream breaks
    // off there.
    EXPECT_THROW(inflateUpload("eJwzVDDQs1TQNTRQ", 14), std::runtime_error);
    // The stated size is the client's word: beyond the largest file it uploads, nothing is reserved for it.
    EXPECT_THROW(inflateUpload(upload, UINT64_MAX), std::runtime_error);
}
