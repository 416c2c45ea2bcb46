#pragma once

#include "BVCore/Json/JsonDocument.h"

class LoginData;

namespace bv::Authentication {

/// The proof of login that requests to the credential service and the logger carry: the user name, and the session
/// token or else the encrypted password.
void addCredentials(const LoginData& login, JsonDocument& request);

} // namespace bv::Authentication
