#pragma once

#include "BVSystem/Exceptions/Exception.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

/// Ownership and error handling for the calls into OpenSSL.
namespace bv::openssl {

template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

using Key = std::unique_ptr<EVP_PKEY, Releaser<EVP_PKEY_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, Releaser<EVP_PKEY_CTX_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, Releaser<EVP_MD_CTX_free>>;
using PrivateKeyInfo = std::unique_ptr<PKCS8_PRIV_KEY_INFO, Releaser<PKCS8_PRIV_KEY_INFO_free>>;

/// Empties the thread's error queue on leaving a scope. The next TLS call on the thread would otherwise take what is
/// left there for its own failure.
struct ErrorQueueGuard {
    ~ErrorQueueGuard() { ERR_clear_error(); }
};

inline void require(bool succeeded, const char* failure)
{
    if (!succeeded)
        throw RuntimeException(failure);
}

} // namespace bv::openssl
