#pragma once

#include "CredentialService/Accounts/HashPriority.h"

#include <string>
#include <string_view>

namespace bv::credentials {

/// What is stored in place of a password: "scrypt$<salt>$<key>", both hexadecimal, with a new salt each time.
/// Throws for a password that holds a zero byte. Few hashes run at once; the priority says which goes first.
std::string passwordForm(std::string_view password, const HashTurn& turn);

/// Also accepts the outdated form, an unsalted MD5 UUID. Nothing matches an empty or unknown form.
bool matchesPasswordForm(std::string_view password, std::string_view form, const HashTurn& turn);

bool isOutdatedPasswordForm(std::string_view form);

/// A fast hash, for what is only kept in memory.
std::string passwordDigest(std::string_view password);

/// The time that this takes does not tell where the texts differ.
bool isSameSecret(std::string_view first, std::string_view second);

} // namespace bv::credentials
