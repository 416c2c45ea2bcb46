/*
 * Tells whether a login can serve requests, empties it, and carries part of it through JSON by one
 * field table that both directions share.
 */
#include "DesktopClient/Accounts/LoginData.h"

#include "BVCore/Json/Json.h"

bool LoginData::isValid() const
{
    const bool hasCredential = hasSessionToken() || !encryptedUserPassword.empty();
    // The plain userPassword is not asked for, and a session token alone cannot make up for an
    // empty sessionUser or sessionPassword.
    return !hubSessionService.getUrl().isEmpty() && !hubSessionService.getPort().isEmpty() && !databaseUrl.empty() &&
           !authorizationUrl.empty() && !userName.empty() && !sessionUser.empty() && !sessionPassword.empty() &&
           hasCredential;
}

void LoginData::clear()
{
    hubSessionService.clear();
    for (std::string* text : {&databaseUrl, &authorizationUrl, &userName, &sessionUser, &sessionPassword, &userPassword,
                              &encryptedUserPassword, &sessionToken})
        text->clear();
}

// What a start argument carries; the credential is the encrypted password.
template <>
struct bv::json::FieldTable<LoginData> {
    // The service URLs and the session user are not carried, so a login read into an empty object
    // is not yet valid.
    static constexpr std::tuple fields{
        Field{"UserName", &LoginData::userName}, Field{"UserPassword", &LoginData::encryptedUserPassword},
        Field{"HSS", &LoginData::hubSessionService}, Field{"SessionToken", &LoginData::sessionToken}};
};

void LoginData::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    bv::json::writeFields({object, allocator}, *this);
}

void LoginData::setFromJsonObject(const bv::ConstJsonObject& object)
{
    bv::json::readFields(object, *this);
}
