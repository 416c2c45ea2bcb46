/*
 * Wraps the routes in the cross-origin rules for browsers. An OPTIONS request with an origin is
 * answered here and never reaches the routes; one without an origin does. The origin is read again
 * after the routes have run, so they must leave the request's headers alone.
 */
#include "Bravine/Routes/CrossOriginPolicy.h"

#include "Bravine/Text/Characters.h"

#include <algorithm>

namespace bv::host {
namespace {

constexpr char AllowedMethods[] = "GET, POST";
constexpr char AllowedHeaders[] = "user-agent, sec-fetch-mode, referer, origin, access-control-request-method, "
                                  "access-control-request-headers, content-type";

// Spaces around items are ignored but case counts, so the header list must stay in lower case to
// match the lowered names.
bool isListed(std::string_view item, std::string_view list)
{
    return std::ranges::count(split(list, ','), trimmed(item), trimmed) > 0;
}

Response answerPreflight(const Request& request)
{
    if (!isListed(request.findHeader("access-control-request-method").value_or(""), AllowedMethods))
        return Response::text("CORS request forbidden: request-method not allowed", Status::Forbidden);

    for (const std::string_view name : split(request.findHeader("access-control-request-headers").value_or(""), ',')) {
        // Empty names are skipped, so a preflight that asks for no headers passes.
        if (!name.empty() && !isListed(toLowerCase(name), AllowedHeaders))
            return Response::text("CORS request forbidden: header not allowed", Status::Forbidden);
    }
    return {Status::Ok,
            {{"access-control-allow-methods", AllowedMethods}, {"access-control-allow-headers", AllowedHeaders}}};
}

} // namespace

Response applyCrossOriginPolicy(Request& request, const RequestHandler& routes)
{
    const std::optional<std::string_view> origin = request.findHeader("origin");
    Response response = origin && request.method == "OPTIONS" ? answerPreflight(request) : routes(request);
    // Other statuses go without this header, so a browser keeps those replies from the page's
    // script.
    if (origin && response.status == Status::Ok)
        response.headers.emplace_back("access-control-allow-origin", *origin);
    return response;
}

} // namespace bv::host
