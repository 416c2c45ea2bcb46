#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bv::docserver {

/// Bytes from the system's source of secure randomness.
std::string randomBytes(size_t count);

/// What the server keeps of a password for SCRAM-SHA-256 (RFC 5802, RFC 7677). It is not enough to log in.
struct ScramSecret {
    static constexpr size_t saltSize = 28;
    static constexpr int defaultIterations = 15'000;

    std::string salt;
    int iterations = 0;
    std::string storedKey;
    std::string serverKey;

    /// Throws for a password that is empty or that SASLprep (RFC 4013) forbids.
    static ScramSecret derive(std::string_view password, std::string salt = randomBytes(saltSize),
                              int iterations = defaultIterations);
};

/// The server's side of one login. Every failure is the same error, "Authentication failed.".
class ScramExchange {
public:
    explicit ScramExchange(std::string_view clientFirst);

    const std::string& getUserName() const { return m_userName; }

    /// The server's first message. An unknown user, who has no secret, gets one that looks like any other.
    std::string challenge(const ScramSecret* secret, std::string_view randomNonce);

    /// Checks the client's proof and returns the server's last message.
    std::string verify(std::string_view clientFinal) const;

private:
    std::string m_header;
    std::string m_userName;
    std::string m_nonce;
    std::string m_transcript;
    std::optional<ScramSecret> m_secret;
};

std::string toBase64(std::string_view bytes);

} // namespace bv::docserver
