#pragma once

#include "BVDataStorage/Bson/Document.h"

namespace bv::mongo {

/// Written with the members that matter: `{.sort = bson::document("$natural", -1), .limit = 1}`.
struct FindOptions {
    bson::Document projection = {};
    bson::Document sort = {};
    /// The keys of the index to use.
    bson::Document hint = {};
    int64_t skip = 0;
    /// Zero or less means every match.
    int64_t limit = 0;
};

} // namespace bv::mongo
