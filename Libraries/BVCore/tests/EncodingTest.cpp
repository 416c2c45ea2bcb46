#include "BVCore/Text/EncodingConverters.h"
#include "BVCore/Text/EncodingGuesser.h"
#include "BVCore/Text/String.h"
#include "BVSystem/Exceptions/Exception.h"
#include "ErrorText.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

using namespace bv;
using namespace bv::test;
using namespace testing;
using namespace std::string_literals;

TEST(Compression, AgreesWithPython)
{
    // base64.b64encode(zlib.compress(bytes))
    const std::string bytes = "Bravine Bravine Bravine\0\xff!"s;
    const std::string text = "eJxzKkosy8xLVXBCpRn+KwIAgbkJtg==";
    EXPECT_EQ(String::compressBase64(bytes), text);
    EXPECT_EQ(String::decompressBase64(text, bytes.size()), bytes);
    EXPECT_EQ(String::decompressBase64(text.substr(0, text.size() - 2), UINT64_MAX), bytes);
}

TEST(Compression, RestoresExtremesAndRefusesDamage)
{
    for (const size_t size : {0, 1, 8'000'000}) {
        const std::string zeros(size, '\0');
        const std::string text = String::compressBase64(zeros);
        EXPECT_TRUE(String::decompressBase64(text, size) == zeros) << size;
        EXPECT_THROW(String::decompressBase64(String::replace(text, "J", "J\n"), size), GeneralException);
        if (size > 0) {
            EXPECT_EQ(getErrorText([&] { String::decompressBase64(text, size - 1); }),
                      "Decompression failed with code -5");
        }
    }
    EXPECT_THROW(String::compressRaw("", uint64_t{1} << 32), OutOfBoundsException);
}

TEST(BinaryToText, MatchesRfc4648)
{
    const std::tuple<std::string, const char*, const char*> vectors[] = {{"", "", ""},
                                                                         {"f", "Zg", "66"},
                                                                         {"fo", "Zm8", "666F"},
                                                                         {"foo", "Zm9v", "666F6F"},
                                                                         {"foobar", "Zm9vYmFy", "666F6F626172"},
                                                                         {"\xFB\xFF", "-_8", "FBFF"}};
    for (const auto& [text, base64, hex] : vectors) {
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        EXPECT_EQ(String::toBase64Url(bytes), base64);
        EXPECT_EQ(String::bytesFromBase64Url(base64), bytes);
        EXPECT_EQ(String::toHex(text), String::toLower(hex));
        EXPECT_EQ(String::fromHex(hex), text);
    }
}

TEST(BinaryToText, RefusesMalformedText)
{
    LogCapture log;
    EXPECT_EQ(String::fromBase64Url("Zm9vY"), "foo");
    EXPECT_EQ(getErrorText([] { String::fromBase64Url("Zg=="); }), "Invalid Base64Url character");
    EXPECT_EQ(getErrorText([] { String::bytesFromBase64Url("Zm9vY"); }), "Invalid Base64Url string length");
    EXPECT_EQ(getErrorText([] { String::bytesFromBase64Url("AB"); }), "Invalid Base64Url trailing bits");
    EXPECT_THROW(String::fromHex("abc"), InvalidArgumentException);
    EXPECT_THROW(String::bytesFromHexString("0G"), InvalidArgumentException);
    EXPECT_THAT(log.takeTexts(),
                ElementsAre(R"(Hex string length is not even: "abc")", R"(Invalid hex character "G")"));
}

TEST(TextEncoding, IsGuessedFromMarkAndContent)
{
    const std::pair<std::string, const char*> cases[] = {{"", "UTF-8"},
                                                         {"aä€𝄞", "UTF-8"},
                                                         {"\xEF\xBB\xBF", "UTF-8"},
                                                         {"\xEF\xBB\xBF!", "UTF-8 BOM"},
                                                         {"\xFF\xFE!", "UTF-16 LE BOM"},
                                                         {"\xFE\xFF!", "UTF-16 BE BOM"},
                                                         {"\xFF\xFE", "ISO 8859-1"},
                                                         {"caf\xE9", "ISO 8859-1"},
                                                         {"\xC3!", "ISO 8859-1"},
                                                         {"\xB5m", "ISO 8859-1"},
                                                         {"a\0"s, "ISO 8859-1"}};
    for (const auto& [bytes, name] : cases)
        EXPECT_EQ(EncodingGuesser()(bytes.data(), bytes.size()), TextEncoding::getType(name)) << String::toHex(bytes);
    EXPECT_EQ(getErrorText([] { TextEncoding::getType("utf-8"); }), "Encoding standard not found");
}

TEST(TextEncoding, ConvertsToUtf8)
{
    EXPECT_EQ(EncodingConverter_ISO88591ToUTF8()("A\xE9\x80\xB5\0cut"s), "Aéµ");

    const auto convert = [](TextEncoding::EncodingStandard encoding, std::u16string_view text) {
        std::vector<char> bytes;
        for (const char16_t unit : text) {
            for (const bool first : {true, false})
                bytes.push_back(
                    static_cast<char>(first == (encoding == TextEncoding::UTF16_LE_BOM) ? unit : unit >> 8));
        }
        return EncodingConverter_UTF16ToUTF8()(encoding, bytes);
    };
    for (const auto encoding : {TextEncoding::UTF16_LE_BOM, TextEncoding::UTF16_BE_BOM}) {
        EXPECT_EQ(convert(encoding, u"\uFEFFAé€𝄞!"), "Aé€𝄞!");
        EXPECT_EQ(convert(encoding, u"\uFEFF\xDC00!\xD800"), "\uFFFD!\uFFFD");
        EXPECT_THROW(convert(encoding, u""), std::out_of_range);
    }
}
