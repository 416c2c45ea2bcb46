#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace bv {

/// A key, a signature or the data that is signed.
using CryptoBytes = std::vector<uint8_t>;

/// An Ed25519 public key as DER SubjectPublicKeyInfo and its private key as DER PKCS #8 (RFC 8410).
/// It cannot be copied, so that the private key does not spread by accident.
class CryptoKeyPair {
public:
    CryptoKeyPair() = default;
    CryptoKeyPair(CryptoBytes publicKey, CryptoBytes privateKey)
        : m_publicKey(std::move(publicKey)), m_privateKey(std::move(privateKey))
    {}
    CryptoKeyPair(CryptoKeyPair&&) = default;
    CryptoKeyPair& operator=(CryptoKeyPair&&) = default;

    const CryptoBytes& getPublicKey() const { return m_publicKey; }
    void setPublicKey(CryptoBytes key) { m_publicKey = std::move(key); }

    const CryptoBytes& getPrivateKey() const { return m_privateKey; }
    void setPrivateKey(CryptoBytes key) { m_privateKey = std::move(key); }

private:
    CryptoBytes m_publicKey;
    CryptoBytes m_privateKey;
};

} // namespace bv
