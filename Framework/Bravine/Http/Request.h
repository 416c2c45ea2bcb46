#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bv::host {

/// For all headers of a request over HTTP/1.1 together. It also bounds the lines between the chunks of a body. HTTP/2
/// has a bound of its own (MaxHeaderListBytes), since each of its streams may hold a head.
inline constexpr size_t MaxHeaderBytes = 60 * 1024;

/// A request that has been read to its end, over either HTTP version.
struct Request {
    std::string method;
    /// The path and the query.
    std::string target;
    /// By lower-case name.
    std::map<std::string, std::string, std::less<>> headers;
    std::string body;
    /// Why the body could not be read to its end.
    std::optional<std::string> bodyError;

    /// The values of a repeated header are joined by commas.
    void addHeader(std::string_view name, std::string_view value);
    std::optional<std::string_view> findHeader(std::string_view lowerCaseName) const;

    /// None for "/". A trailing slash adds none.
    std::vector<std::string_view> getPathSegments() const;

    /// The values of a query parameter, decoded as form data.
    std::vector<std::string> getQueryValues(std::string_view name) const;
};

} // namespace bv::host
