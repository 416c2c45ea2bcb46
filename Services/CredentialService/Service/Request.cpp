/*
 * Carries out the Request checks that need more than reading one member: passwords, the account,
 * the group and the proof of identity. Failed checks throw, and the text reaches the client
 * through dispatchAction.
 */
#include "CredentialService/Service/Request.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCore/Credentials/UserCredentials.h"
#include "BVCore/Json/JsonDocument.h"
#include "CredentialService/Catalogue/MongoGroupFunctions.h"

#include <algorithm>
#include <stdexcept>

namespace bv::credentials {

std::string Request::getPassword(const char* key) const
{
    // One flag covers the whole request, whichever key is asked for. If it is missing or false,
    // the text is returned unchanged.
    return isSet(keys::login::EncryptedPassword) ? UserCredentials::decryptString(getText(key)) : getText(key);
}

std::string Request::getNewPassword(const char* key) const
{
    // Checked before getText, which would turn a missing member into an empty password.
    if (!json::isString(members, key))
        throw std::runtime_error(std::string("The member ") + key + " must be a text");
    std::string password = getText(key);
    // Counts UTF-8 characters, not bytes, by skipping continuation bytes (10xxxxxx). For "é",
    // stored as C3 A9, C3 counts and A9 does not, which gives one.
    const auto characters = std::ranges::count_if(password, [](char byte) { return (byte & 0xC0) != 0x80; });
    if (static_cast<size_t>(characters) > c_longestPassword)
        throw std::runtime_error(std::string("The member ") + key + " holds a password longer than " +
                                 std::to_string(c_longestPassword) + " characters");
    return password;
}

const User& Request::getAccount() const
{
    if (user.userId.empty())
        throw std::runtime_error("User not found");
    return user;
}

Group Request::getGroup(const mongo::Client& client) const
{
    return MongoGroupFunctions::getGroupDataByName(getText(keys::credentials::GroupName), client);
}

std::string successReply(bool successful)
{
    return JsonDocument().add(keys::credentials::Successful, successful).toJson();
}

void Request::requireAccountProof(const char* change) const
{
    if (!isAccountProof && !isAdministrator)
        throw std::runtime_error(std::string("To ") + change +
                                 ", log in with the account's own user name and current password.");
}

} // namespace bv::credentials
