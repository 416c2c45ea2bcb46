#pragma once

#include "BVCore/Credentials/Encryption.h"

namespace bv {

/// A user name and a password, both kept scrambled. The plain texts exist only while a caller asks for them.
class UserCredentials {
public:
    UserCredentials() = default;
    UserCredentials(const UserCredentials&) = default;
    UserCredentials& operator=(const UserCredentials&) = default;
    virtual ~UserCredentials() = default;

    std::string getUserName() const { return decryptString(m_userName); }
    void setUserName(std::string_view name) { m_userName = encryptString(name); }

    std::string getPassword() const { return decryptString(m_password); }
    void setPassword(std::string_view password) { m_password = encryptString(password); }

    /// The scrambled text, unchanged. Equal passwords usually have different ones.
    const std::string& getEncryptedPassword() const { return m_password; }
    void setEncryptedPassword(std::string scrambled) { m_password = std::move(scrambled); }

    static std::string encryptString(std::string_view text) { return Encryption::encryptString(text); }
    static std::string decryptString(std::string_view scrambled) { return Encryption::decryptString(scrambled); }

private:
    std::string m_userName;
    std::string m_password;
};

} // namespace bv
