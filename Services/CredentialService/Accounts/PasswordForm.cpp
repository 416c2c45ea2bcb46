#include "CredentialService/Accounts/PasswordForm.h"

#include "BVCore/Text/String.h"
#include "CredentialService/Accounts/HashingGate.h"
#include "CredentialService/Database/GeneratedName.h"

#include <algorithm>
#include <array>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <stdexcept>
#include <thread>

namespace bv::credentials {

namespace {

constexpr std::string_view scryptPrefix = "scrypt$";
constexpr size_t saltBytes = 16;

std::string hashWith(const EVP_MD* algorithm, std::string_view bytes)
{
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), hash, &size, algorithm, nullptr) != 1)
        throw std::runtime_error("The password could not be hashed.");
    return {hash, hash + size};
}

/// Hashes run outside the request lock, so a flood of logins would otherwise take 32 MiB and a core for each.
HashingGate& hashingSlots()
{
    static HashingGate slots(std::clamp<int>(static_cast<int>(std::thread::hardware_concurrency() / 2), 2, 8));
    return slots;
}

/// RFC 7914 with N = 2^15, r = 8 and p = 1: 32 MiB and about a tenth of a second. Other costs need another prefix.
std::string scryptForm(std::string_view password, std::string_view salt, const HashTurn& turn)
{
    constexpr uint64_t memoryLimit = 64 << 20;
    std::array<uint8_t, 32> key;
    const HashingGate::Slot slot(hashingSlots(), turn);
    if (EVP_PBE_scrypt(password.data(), password.size(), reinterpret_cast<const unsigned char*>(salt.data()),
                       salt.size(), 1 << 15, 8, 1, memoryLimit, key.data(), key.size()) != 1)
        throw std::runtime_error("The password could not be hashed.");
    return std::string(scryptPrefix).append(salt).append("$").append(String::toHexString(key));
}

/// The version 3 UUID of RFC 4122 in the X.500 name space.
std::string uuidForm(std::string_view password)
{
    std::string bytes = hashWith(EVP_md5(), String::fromHex("6ba7b8149dad11d180b400c04fd430c8").append(password));
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x30);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);

    std::string text = String::toHex(bytes);
    for (const size_t position : {8, 13, 18, 23})
        text.insert(position, "-");
    return text;
}

/// scrypt pads the password with zero bytes, so "\0" would pass for the empty password of a single sign-on account.
bool holdsZeroByte(std::string_view password)
{
    return password.find('\0') != std::string_view::npos;
}

} // namespace

std::string passwordForm(std::string_view password, const HashTurn& turn)
{
    if (holdsZeroByte(password))
        throw std::runtime_error("A password must not contain a zero byte.");
    return scryptForm(password, generateRandomHex(saltBytes), turn);
}

bool matchesPasswordForm(std::string_view password, std::string_view form, const HashTurn& turn)
{
    if (holdsZeroByte(password))
        return false;
    if (isOutdatedPasswordForm(form))
        return isSameSecret(form, uuidForm(password));
    return isSameSecret(form, scryptForm(password, form.substr(scryptPrefix.size(), 2 * saltBytes), turn));
}

bool isOutdatedPasswordForm(std::string_view form)
{
    return !form.starts_with(scryptPrefix);
}

std::string passwordDigest(std::string_view password)
{
    return hashWith(EVP_sha256(), password);
}

bool isSameSecret(std::string_view first, std::string_view second)
{
    return first.size() == second.size() && CRYPTO_memcmp(first.data(), second.data(), first.size()) == 0;
}

} // namespace bv::credentials
