#include "BVCore/Credentials/Encryption.h"

#include "BVCore/Text/String.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace bv {

namespace {

constexpr size_t HeaderSize = 4;

/// The standard fixes what seed_seq generates, so every build arrives at the same table.
std::array<uint32_t, 2048> createScrambleTable()
{
    std::string key = OperatingSystem::getEnvironmentVariableString("BRAVINE_SCRAMBLER_KEY");
    if (key.empty())
        key = "Bravine";

    const std::vector<uint8_t> bytes(key.begin(), key.end());
    std::array<uint32_t, 2048> table;
    std::seed_seq(bytes.begin(), bytes.end()).generate(table.begin(), table.end());
    return table;
}

/// Its own inverse.
void combineWithTable(std::string& buffer, size_t textLength)
{
    const auto table = createScrambleTable();
    for (size_t i = 0; i < 2 * textLength; ++i)
        buffer[HeaderSize + i] ^= static_cast<char>(table[i % table.size()]);
}

std::string toPaddedBase64(std::string_view bytes)
{
    std::string text = String::replace(String::replace(String::toBase64Url(bytes), '-', '+'), '_', '/');
    return text.append((4 - text.size() % 4) % 4, '=');
}

/// Stops at the first character outside the alphabet.
std::string fromBase64Prefix(std::string_view text)
{
    const size_t end = text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    return String::fromBase64Url(
        String::replace(String::replace(std::string(text.substr(0, end)), '+', '-'), '/', '_'));
}

} // namespace

std::string Encryption::encryptString(std::string_view text)
{
    thread_local std::minstd_rand filler(std::random_device{}());

    std::string buffer;
    for (size_t i = 0; i < HeaderSize; ++i)
        buffer += static_cast<char>(text.size() >> 8 * i);
    for (const char byte : text) {
        buffer += byte;
        buffer += static_cast<char>('a' + filler() % 26);
    }
    buffer += '\0';

    combineWithTable(buffer, text.size());
    return toPaddedBase64(buffer);
}

std::string Encryption::decryptString(std::string_view scrambled)
{
    std::string buffer = fromBase64Prefix(scrambled);
    if (buffer.size() < HeaderSize)
        return {};

    uint64_t length = 0;
    for (size_t i = 0; i < HeaderSize; ++i)
        length |= uint64_t{static_cast<uint8_t>(buffer[i])} << 8 * i;
    if (buffer.size() < HeaderSize + 2 * length)
        return {};

    combineWithTable(buffer, length);
    std::string text;
    for (size_t i = 0; i < length && buffer[HeaderSize + 2 * i] != '\0'; ++i)
        text += buffer[HeaderSize + 2 * i];
    return text;
}

} // namespace bv
