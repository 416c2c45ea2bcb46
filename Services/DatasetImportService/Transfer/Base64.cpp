/*
 * Turns the text of an upload back into the bytes of the file: inflateUpload sizes a buffer with
 * decodedBase64Size, fills it with decodeBase64 and hands the result to zlib. Both base64
 * functions measure the text with alphabetLength, so buffer and decoder agree on where the data
 * ends. A character outside the alphabet ends the data without an error; damage shows only when
 * zlib inflates the bytes or their number differs from the stated one.
 */
#include "DatasetImportService/Transfer/Base64.h"

#include <zlib.h>

#include <array>
#include <stdexcept>

namespace bv::datasetImport {

namespace {

constexpr uint8_t outsideAlphabet = 64;

// The fill comes first, so that padding, line breaks and other characters outside the alphabet
// keep 64, one above the largest sextet.
constexpr std::array<uint8_t, 256> decodingTable = [] {
    std::array<uint8_t, 256> table{};
    table.fill(outsideAlphabet);
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (uint8_t value = 0; value < 64; ++value)
        table[static_cast<uint8_t>(alphabet[value])] = value;
    return table;
}();

size_t alphabetLength(std::string_view text)
{
    size_t length = 0;
    while (length < text.size() && decodingTable[static_cast<uint8_t>(text[length])] != outsideAlphabet)
        ++length;
    return length;
}

uint8_t sextet(std::string_view text, size_t index)
{
    return decodingTable[static_cast<uint8_t>(text[index])];
}

} // namespace

size_t decodedBase64Size(std::string_view text)
{
    // Rounds up to whole groups of four: "Zg==" counts 2 characters, which gives 3 + 1 bytes.
    return (alphabetLength(text) + 3) / 4 * 3 + 1;
}

size_t decodeBase64(uint8_t* buffer, std::string_view text)
{
    const size_t length = alphabetLength(text);
    uint8_t* out = buffer;
    size_t index = 0;
    // Leaves one to four characters of a non-empty text to the steps below: of 8 characters, 4 are
    // decoded here and 4 there.
    for (; length - index > 4; index += 4) {
        *out++ = static_cast<uint8_t>(sextet(text, index) << 2 | sextet(text, index + 1) >> 4);
        *out++ = static_cast<uint8_t>(sextet(text, index + 1) << 4 | sextet(text, index + 2) >> 2);
        *out++ = static_cast<uint8_t>(sextet(text, index + 2) << 6 | sextet(text, index + 3));
    }
    const size_t rest = length - index;
    // A single leftover character carries six bits, too few for a byte, and is dropped.
    if (rest > 1)
        *out++ = static_cast<uint8_t>(sextet(text, index) << 2 | sextet(text, index + 1) >> 4);
    if (rest > 2)
        *out++ = static_cast<uint8_t>(sextet(text, index + 1) << 4 | sextet(text, index + 2) >> 2);
    if (rest > 3)
        *out++ = static_cast<uint8_t>(sextet(text, index + 2) << 6 | sextet(text, index + 3));
    *out = 0;
    return static_cast<size_t>(out - buffer);
}

std::string inflateUpload(std::string_view base64, uint64_t uncompressedSize)
{
    // The size comes from the client, which reads no file larger than this: a larger one would only reserve memory.
    constexpr uint64_t largestUpload = uint64_t{1} << 30;
    if (uncompressedSize > largestUpload)
        throw std::runtime_error("The uploaded file states " + std::to_string(uncompressedSize) +
                                 " bytes; no file larger than 1 GiB (" + std::to_string(largestUpload) +
                                 " bytes) is read.");
    std::vector<uint8_t> compressed(decodedBase64Size(base64));
    const size_t compressedSize = decodeBase64(compressed.data(), base64);

    std::string content(uncompressedSize, '\0');
    // The limit above keeps this cast lossless even where uLongf has 32 bits. On success,
    // uncompress replaces the value with the number of bytes written.
    uLongf inflatedSize = static_cast<uLongf>(uncompressedSize);
    const int result = uncompress(reinterpret_cast<Bytef*>(content.data()), &inflatedSize, compressed.data(),
                                  static_cast<uLong>(compressedSize));
    // Empty input is excluded here, so that it is reported as damaged and not as larger than
    // stated.
    if (result == Z_BUF_ERROR && compressedSize > 0)
        throw std::runtime_error("The uploaded file is larger than the " + std::to_string(uncompressedSize) +
                                 " bytes that its transfer states.");
    if (result != Z_OK)
        throw std::runtime_error("The uploaded file is damaged and cannot be decompressed (" +
                                 std::string(zError(result)) + ").");
    if (inflatedSize != uncompressedSize)
        throw std::runtime_error("The uploaded file has " + std::to_string(inflatedSize) + " bytes instead of the " +
                                 std::to_string(uncompressedSize) + " that its transfer states.");
    return content;
}

} // namespace bv::datasetImport
