#pragma once

#include "Bravine/Http/Response.h"

namespace bv::host {

/// Lets pages of any origin use GET and POST, without credentials. Preflights are answered here; every other request
/// goes to `routes`.
Response applyCrossOriginPolicy(Request& request, const RequestHandler& routes);

} // namespace bv::host
