#include "Bravine/Service/ServiceLibrary.h"

#include "Bravine/Text/Characters.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

namespace bv::host {
namespace {

using Reply = std::unique_ptr<char, void (*)(char*)>;

template <typename Signature>
Signature* getExport(const DynamicLibrary& library, const char* name)
{
    Signature* const function = library.findFunction<Signature>(name);
    if (!function)
        throw std::runtime_error("The service library does not export " + std::string(name));
    return function;
}

Reply callAction(const DynamicLibrary& library, const char* name, const std::string& message, const std::string& sender)
{
    const auto action = getExport<char*(const char*, const char*)>(library, name);
    const auto deallocate = getExport<void(char*)>(library, "deallocateData");
    return {action(message.c_str(), sender.c_str()), deallocate};
}

std::string copyText(const char* text, const std::string& source)
{
    if (!text)
        throw std::runtime_error("The result of " + source + " is a null pointer");
    if (!isValidUtf8(text))
        throw std::runtime_error("The result of " + source + " is not valid UTF-8");
    return text;
}

/// A reply can be as large as the message, so the message goes before the reply is copied.
std::string callForText(const DynamicLibrary& library, const char* name, std::string message, const std::string& sender)
{
    const Reply reply = callAction(library, name, message, sender);
    std::string().swap(message);
    return copyText(reply.get(), name);
}

} // namespace

ServiceLibrary::ServiceLibrary(const std::string& path) : m_library(path), m_name(std::filesystem::path(path).stem())
{
    if (!isValidUtf8(m_name))
        throw std::runtime_error("The library's name is not valid UTF-8");
}

int ServiceLibrary::init(const std::array<std::string, 4>& arguments) const
{
    const auto init = getExport<int(const char*, const char*, const char*, const char*)>(m_library, "init");
    return init(arguments[0].c_str(), arguments[1].c_str(), arguments[2].c_str(), arguments[3].c_str());
}

std::string ServiceLibrary::getServiceURL() const
{
    return copyText(getExport<const char*()>(m_library, "getServiceURL")(), "getServiceURL");
}

std::string ServiceLibrary::performAction(std::string message, const std::string& sender) const
{
    return callForText(m_library, "performAction", std::move(message), sender);
}

std::string ServiceLibrary::performActionOneWayTLS(std::string message, const std::string& sender) const
{
    return callForText(m_library, "performActionOneWayTLS", std::move(message), sender);
}

void ServiceLibrary::queueAction(const std::string& message, const std::string& sender) const
{
    callAction(m_library, "queueAction", message, sender);
}

} // namespace bv::host
