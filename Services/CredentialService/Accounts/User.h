#pragma once

#include "BVDataStorage/Bson/View.h"

#include <string>

namespace bv::credentials {

/// An account. Everything else refers to it by its ID, which a new name leaves as it is.
struct User {
    std::string userId;
    std::string userName;
    std::string settingsCollectionName;
    std::string roleName;

    /// Throws for a document that lacks one of the four.
    static User importData(bson::View document);
};

} // namespace bv::credentials
