#pragma once

#include <openssl/types.h>

#include <memory>
#include <string>

namespace bv::host {

/// The TLS configuration for a new connection: TLS 1.2 and 1.3, no resumption, and a client certificate asked for but
/// not demanded. The PEM files are read at every call, so a replaced one takes effect at once; the configuration is
/// built again only when their content has changed. Throws std::runtime_error.
std::shared_ptr<SSL_CTX> buildTlsConfig(const std::string& caPath, const std::string& certificatePath,
                                        const std::string& keyPath);

} // namespace bv::host
