#pragma once

#include "Bravine/Http/Request.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bv::host {

enum class Status {
    Ok = 200,
    PartialContent = 206,
    NotModified = 304,
    BadRequest = 400,
    Forbidden = 403,
    NotFound = 404,
    MethodNotAllowed = 405,
    PreconditionFailed = 412,
    PayloadTooLarge = 413,
    UnsupportedMediaType = 415,
    RangeNotSatisfiable = 416,
    RequestHeaderFieldsTooLarge = 431,
    InternalServerError = 500,
};

struct Response {
    Status status = Status::Ok;
    /// With lower-case names, and without the content length.
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};

    /// In place of `body`, for a download over HTTP/1.1: `streamedLength` bytes from the stream's position.
    std::unique_ptr<std::istream> stream{};
    uint64_t streamedLength = 0;

    static Response text(std::string body, Status status = Status::Ok)
    {
        return {status, {{"content-type", "text/plain; charset=utf-8"}}, std::move(body)};
    }

    static Response html(std::string body)
    {
        return {Status::Ok, {{"content-type", "text/html; charset=utf-8"}}, std::move(body)};
    }
};

/// Answers a request, and may take its body. Any number of threads call it at once. An exception abandons the request:
/// it is reported, and the client gets no answer.
using RequestHandler = std::function<Response(Request&)>;

/// The most bytes that the body of a request may have, decided from its head. A larger body is not kept: the request
/// is answered with PayloadTooLarge, without its handler.
using BodyLimit = std::function<uint64_t(const Request& head)>;

/// The answer to a body beyond its limit.
inline Response refuseLargeBody(uint64_t limit)
{
    return Response::text("The request's body is larger than the " + std::to_string(limit) + " bytes allowed here",
                          Status::PayloadTooLarge);
}

} // namespace bv::host
