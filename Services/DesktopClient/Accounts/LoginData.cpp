#include "DesktopClient/Accounts/LoginData.h"

#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Json/JsonWriter.h"

bool LoginData::isValid() const
{
    const bool hasCredential = hasSessionToken() || !encryptedUserPassword.empty();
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

void LoginData::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    bv::JsonValue entry(rapidjson::kObjectType);
    hubSessionService.addToJsonObject(entry, allocator);
    bv::json::Writer(object, allocator)
        .add("UserName", userName)
        .add("UserPassword", encryptedUserPassword)
        .add("HSS", std::move(entry))
        .add("SessionToken", sessionToken);
}

void LoginData::setFromJsonObject(const bv::ConstJsonObject& object)
{
    userName = bv::json::getString(object, "UserName");
    encryptedUserPassword = bv::json::getString(object, "UserPassword");
    hubSessionService.setFromJsonObject(bv::json::getObject(object, "HSS"));
    sessionToken = bv::json::getString(object, "SessionToken");
}
