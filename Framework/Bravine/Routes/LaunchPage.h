#pragma once

#include "Bravine/Http/Response.h"

namespace bv::host {

/// The page that sends a browser on to the "bravine:" link in the query parameter "uri". Any other scheme is refused:
/// the page would otherwise run scripts, or redirect to any site, in the name of the installation.
Response handleOpen(const Request& request);

} // namespace bv::host
