/*
 * Reads an account from its catalogue document; the values must follow the member order of User,
 * since four strings in a wrong order would still compile.
 */
#include "CredentialService/Accounts/User.h"

#include "CredentialService/Database/Layout.h"

namespace bv::credentials {

User User::importData(bson::View document)
{
    return {document[field::UserID].getString(), document[field::UserName].getString(),
            document[field::SettingsCollection].getString(), document[field::UserRole].getString()};
}

} // namespace bv::credentials
