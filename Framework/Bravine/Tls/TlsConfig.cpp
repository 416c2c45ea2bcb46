#include "Bravine/Tls/TlsConfig.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <array>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <vector>

namespace bv::host {
namespace {

template <typename Object, auto Free>
using Owned = std::unique_ptr<Object, decltype([](Object* object) { Free(object); })>;
using Certificate = Owned<X509, X509_free>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using Der = std::vector<unsigned char>;

struct PemFile {
    std::string path;
    std::string content;

    bool operator==(const PemFile&) const = default;
};

PemFile readPemFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::system_error(errno, std::generic_category(), "Cannot open " + path);
    return {path, {std::istreambuf_iterator<char>(file), {}}};
}

/// The blocks with the given label. A broken or encrypted block throws `failure`, followed by the path.
std::vector<Der> decodeBlocks(const PemFile& file, std::string_view label, const std::string& failure)
{
    const Owned<BIO, BIO_free> input(BIO_new_mem_buf(file.content.data(), static_cast<int>(file.content.size())));
    std::vector<Der> blocks;
    bool isEncrypted = false;

    char* name = nullptr;
    char* headers = nullptr;
    unsigned char* bytes = nullptr;
    long length = 0;
    while (PEM_read_bio(input.get(), &name, &headers, &bytes, &length)) {
        isEncrypted |= *headers != '\0';
        if (name == label)
            blocks.emplace_back(bytes, bytes + length);
        OPENSSL_free(name);
        OPENSSL_free(headers);
        OPENSSL_free(bytes);
    }

    const bool reachedEnd = ERR_GET_REASON(ERR_peek_last_error()) == PEM_R_NO_START_LINE;
    ERR_clear_error();
    if (!reachedEnd || isEncrypted)
        throw std::runtime_error(failure + file.path);
    return blocks;
}

Certificate parseCertificate(const Der& der)
{
    const unsigned char* bytes = der.data();
    return Certificate(d2i_X509(nullptr, &bytes, static_cast<long>(der.size())));
}

void useKey(SSL_CTX* context, const PemFile& file)
{
    const std::vector<Der> blocks = decodeBlocks(file, PEM_STRING_RSA, "Cannot load private key from ");
    if (blocks.empty())
        throw std::runtime_error("No keys found in the private key file " + file.path);

    const unsigned char* bytes = blocks.front().data();
    const Key key(d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &bytes, static_cast<long>(blocks.front().size())));
    if (!key || !SSL_CTX_use_PrivateKey(context, key.get()))
        throw std::runtime_error("unexpected error: invalid private key");
}

constexpr char ChainFailure[] = "Cannot load certificate from ";

std::vector<Der> decodeChain(const PemFile& file)
{
    return decodeBlocks(file, PEM_STRING_X509, ChainFailure);
}

void useChain(SSL_CTX* context, const std::vector<Der>& chain, const PemFile& file)
{
    bool isFirst = true;
    for (const Der& block : chain) {
        const Certificate certificate = parseCertificate(block);
        const bool isUsed = certificate && (isFirst ? SSL_CTX_use_certificate(context, certificate.get())
                                                    : SSL_CTX_add1_chain_cert(context, certificate.get()));
        if (!isUsed)
            throw std::runtime_error(ChainFailure + file.path);
        isFirst = false;
    }
    SSL_CTX_set_mode(context, SSL_MODE_NO_AUTO_CHAIN);
}

void trustAuthorities(SSL_CTX* context, const PemFile& file)
{
    X509_STORE* const store = SSL_CTX_get_cert_store(context);
    for (const Der& block : decodeBlocks(file, PEM_STRING_X509, "Failed to load root cert store from ")) {
        if (const Certificate authority = parseCertificate(block)) {
            X509_STORE_add_cert(store, authority.get());
            // Without the names, a browser would offer its user every certificate that it holds.
            SSL_CTX_add_client_CA(context, authority.get());
        }
    }
    // An intermediate authority in the file is an anchor too.
    X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
}

std::shared_ptr<SSL_CTX> createContext()
{
    const std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    if (!context)
        throw std::runtime_error("Cannot create a TLS context");

    SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION);
    SSL_CTX_set_ciphersuites(context.get(), "TLS_AES_256_GCM_SHA384:TLS_AES_128_GCM_SHA256:"
                                            "TLS_CHACHA20_POLY1305_SHA256");
    SSL_CTX_set_cipher_list(context.get(), "ECDHE+AESGCM:ECDHE+CHACHA20");
    SSL_CTX_set_options(context.get(), SSL_OP_NO_TICKET | SSL_OP_NO_RENEGOTIATION);
    SSL_CTX_set_session_cache_mode(context.get(), SSL_SESS_CACHE_OFF);
    SSL_CTX_set_num_tickets(context.get(), 0);
    return context;
}

} // namespace

std::shared_ptr<SSL_CTX> buildTlsConfig(const std::string& caPath, const std::string& certificatePath,
                                        const std::string& keyPath)
{
    static std::mutex mutex;
    static std::array<PemFile, 3> cachedFiles;
    static std::shared_ptr<SSL_CTX> cachedContext;

    const std::array files{readPemFile(certificatePath), readPemFile(keyPath), readPemFile(caPath)};
    const std::lock_guard lock(mutex);
    if (files != cachedFiles) {
        const auto& [chainFile, key, authorities] = files;
        // The chain's faults are reported first. The key is set before the chain, because setting a certificate
        // drops a key that does not belong to it, where setting a key to a certificate is refused as invalid.
        const std::vector<Der> chain = decodeChain(chainFile);
        const std::shared_ptr<SSL_CTX> context = createContext();
        useKey(context.get(), key);
        useChain(context.get(), chain, chainFile);
        trustAuthorities(context.get(), authorities);
        ERR_clear_error();

        cachedContext = context;
        cachedFiles = files;
    }
    return cachedContext;
}

} // namespace bv::host
