#include "Bravine/Startup/ServiceUrl.h"

#include "BVSystem/Text/NumberText.h"
#include "Bravine/Text/Characters.h"

#include <algorithm>
#include <stdexcept>

namespace bv::host {
namespace {

bool consistsOf(std::string_view text, std::string_view characters)
{
    return text.find_first_not_of(characters) == std::string_view::npos;
}

bool isDigits(std::string_view text)
{
    return consistsOf(text, "0123456789");
}

/// "host:port", without what a URL may have around it.
std::string_view findAuthority(std::string_view url)
{
    url = trimmed(url);
    url.remove_prefix(std::min(url.find_first_not_of("/\\"), url.size()));
    url = url.substr(0, url.find_first_of("/\\?#"));
    return url.substr(url.rfind('@') + 1);
}

/// Null for a valid host.
const char* findHostFault(std::string_view host)
{
    if (host.empty())
        return "empty host";
    if (host.starts_with('[')) {
        const bool isValid = host.ends_with(']') && std::ranges::count(host, ':') >= 2 &&
                             consistsOf(host.substr(1, host.size() - 2), "0123456789abcdefABCDEF:.");
        return isValid ? nullptr : "invalid IPv6 address";
    }
    if (host.find_first_of(" %<>[]^|") != std::string_view::npos)
        return "invalid domain character";

    const std::vector<std::string_view> labels = split(host, '.');
    const auto isByte = [](std::string_view label) { return NumberText::parse<uint8_t>(label).has_value(); };
    const bool endsInNumber = labels.size() > 1 && !labels.back().empty() && isDigits(labels.back());
    return endsInNumber && (labels.size() > 4 || !std::ranges::all_of(labels, isByte)) ? "invalid IPv4 address"
                                                                                       : nullptr;
}

} // namespace

uint16_t portOfServiceUrl(const std::string& url)
{
    const std::string_view authority = findAuthority(url);
    const size_t colon = authority.find(':', authority.starts_with('[') ? authority.find(']') : 0);
    const std::string_view portText = colon == std::string_view::npos ? "" : authority.substr(colon + 1);
    const std::optional<uint16_t> port = NumberText::parse<uint16_t>(portText);

    const char* fault = findHostFault(authority.substr(0, colon));
    if (!fault && !portText.empty() && !(port && isDigits(portText)))
        fault = "invalid port number";
    if (fault)
        throw std::runtime_error("Invalid service url. Unable to parse service url: " + url + ": " + fault);

    if (!port || *port == 443)
        throw std::runtime_error("Invalid service url. Service url is lacking port defintion: " + url);
    return *port;
}

} // namespace bv::host
