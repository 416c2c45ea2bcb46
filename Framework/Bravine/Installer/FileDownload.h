#pragma once

#include "Bravine/Http/Response.h"

#include <filesystem>

namespace bv::host {

/// Answers with the file as it is now, honouring a byte range and the conditions on its date (RFC 9110, 13 and 14).
Response serveFile(const std::filesystem::path& path, const Request& request);

} // namespace bv::host
