#pragma once

#include "CredentialService/Database/Layout.h"

#include <optional>
#include <string>
#include <string_view>

namespace bv::credentials {

/// What a name belongs to, which says how long it may be and what its refusals call it.
enum class NameKind { User, Group, Project };

/// The form in which a new name is stored: Unicode NFKC, without white space at either end, and with each run of white
/// space inside as one blank. Throws, with a text for the user, for a name that is not UTF-8, is empty, too long, or
/// holds a control character, a line break, or a character that shows nothing (zero-width, direction marks,
/// unassigned or private code points). Every printable character of every script is allowed.
std::string normalizeName(std::string_view name, NameKind kind);

/// The login name as it was stored at registration, or the name unchanged when it could not have been registered.
/// A name stored before keeps being found as it was written.
std::string storedFormOf(std::string_view userName);

/// The same for the name of a project: the name as a project of it would have been stored.
std::string storedProjectNameOf(std::string_view projectName);

/// What two names share when they are told apart only by case, compatibility forms, white space or letters that look
/// alike (Latin "a" and Cyrillic "а"): their case-folded confusable skeleton. For comparisons only; never stored. A
/// name that cannot be read as UTF-8 is its own key.
std::string nameKey(std::string_view name);

/// The same without folding the case first. Capitals have look-alikes of their own, which case folding would miss:
/// Cyrillic "Т" folds to "т", which looks like no Latin letter, and capital "I" folds to "i", not to the "l" that it
/// looks like.
std::string nameKeyAsWritten(std::string_view name);

/// Whether the names share either key.
bool looksAlike(std::string_view first, std::string_view second);

/// The name under `key` of a document of the collection whose name has the key of `name`, other than `except`'s.
std::optional<std::string> findNameLike(const CollectionName& collection, const char* key, const std::string& name,
                                        const mongo::Client& client, const std::string& except = {});

} // namespace bv::credentials
