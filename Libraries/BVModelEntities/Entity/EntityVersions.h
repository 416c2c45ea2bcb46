#pragma once

#include "BVCore/Types/UID.h"

#include <list>
#include <utility>

/// Stored documents, each named by its entity ID and version.
using EntityVersions = std::list<std::pair<bv::UID, bv::UID>>;
