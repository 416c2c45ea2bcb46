/*
 * Checks SignatureProvider against published Ed25519 vectors and against keys that it must refuse.
 * The keys are put together from a fixed DER prefix and the raw key in hexadecimal, so a test can
 * spoil one part and expect the exact message for it. The last check makes sure that these
 * failures leave nothing in OpenSSL's error queue.
 */
#include "BVCrypto/Keys/SignatureProvider.h"

#include "BVSystem/Exceptions/Exception.h"

#include <gmock/gmock.h>
#include <openssl/err.h>

namespace bv {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

// Reads two digits for each byte, so "72" gives the single byte 0x72 and an empty text gives no
// bytes. Expects an even number of digits.
CryptoBytes fromHex(const std::string& text)
{
    CryptoBytes bytes;
    for (size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The DER in front of a raw key (RFC 8410).
const std::string PrivatePrefix = "302e020100300506032b657004220420";
// These 12 bytes and the 32 of the raw key make the 44 bytes of a public key. The private prefix
// has 16 bytes, which makes 48.
const std::string PublicPrefix = "302a300506032b6570032100";

// RFC 8032, section 7.1.
const struct {
    std::string privateKey, publicKey, message, signature;
} Vectors[] = {
    {"9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
     "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e06522490155"
     "5fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b"},
    {"4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
     "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
     "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00"},
};

TEST(SignatureProvider, GivesAndAcceptsOnlyThePublishedSignatures)
{
    for (const auto& vector : Vectors) {
        const CryptoBytes publicKey = fromHex(PublicPrefix + vector.publicKey);
        const CryptoBytes message = fromHex(vector.message);
        const CryptoBytes signature = fromHex(vector.signature);
        // An exact comparison is possible because Ed25519 uses no random numbers when signing.
        EXPECT_EQ(SignatureProvider::sign(fromHex(PrivatePrefix + vector.privateKey), message), signature);
        EXPECT_TRUE(SignatureProvider::verify(publicKey, message, signature));

        // The extra byte also turns the empty message of the first vector into a message of one
        // zero byte.
        EXPECT_FALSE(SignatureProvider::verify(publicKey, fromHex(vector.message + "00"), signature));
        // A changed first byte, 65 bytes instead of 64, and no bytes at all: each must give false
        // rather than throw.
        for (const std::string& wrong : {"00" + vector.signature.substr(2), vector.signature + "00", std::string()})
            EXPECT_FALSE(SignatureProvider::verify(publicKey, message, fromHex(wrong)));
    }
}

TEST(SignatureProvider, RefusesOtherKeysAndLeavesNoErrorsBehind)
{
    const std::string privateKey = PrivatePrefix + Vectors[0].privateKey;
    const std::string publicKey = PublicPrefix + Vectors[0].publicKey;
    // Changes the last byte of the algorithm identifier from Ed25519's 0x70 to X25519's 0x6e. The
    // length stays the same, so the key still decodes and only the check of its type can refuse
    // it.
    const auto asX25519 = [](std::string key) { return key.replace(key.find("2b6570"), 6, "2b656e"); };

    // The cases follow the checks in readKey: empty input, input of the wrong form, bytes after
    // the key, and a key of another type.
    const std::pair<std::string, const char*> privateCases[] = {
        {"", "Failed to deserialize private key."},
        {publicKey, "Failed to deserialize private key."},
        {privateKey + "00", "Invalid private key data."},
        {asX25519(privateKey), "Private key is not an Ed25519 key."},
    };
    for (const auto& [key, text] : privateCases)
        EXPECT_THAT([&] { SignatureProvider::sign(fromHex(key), {}); }, ThrowsMessage<RuntimeException>(StrEq(text)));

    const std::pair<std::string, const char*> publicCases[] = {
        {asX25519(publicKey), "Public key is not an Ed25519 key."},
        {publicKey + "00", "Invalid public key data."},
        {privateKey, "Failed to deserialize public key."},
    };
    for (const auto& [key, text] : publicCases)
        EXPECT_THAT([&] { SignatureProvider::verify(fromHex(key), {}, {}); },
                    ThrowsMessage<RuntimeException>(StrEq(text)));
    // Failed decoding puts entries into OpenSSL's queue. It is empty here only because the guard
    // clears it while the exception leaves the call.
    EXPECT_EQ(ERR_peek_error(), 0U);
}

} // namespace
} // namespace bv
