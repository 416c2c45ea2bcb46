/*
 * Reads and sets the one parameter that is kept, the feature compatibility version, which lives in
 * the backend that the sessions refer to. Both commands are for administrators. Setting checks the
 * database, the value and the confirmation before it stores anything, and logs the change only
 * once it is stored.
 */
#include "DocumentServer/Commands/Command.h"
#include "DocumentServer/Runtime/Log.h"

#include <charconv>

namespace bv::docserver {

namespace {

// Reading stops at the first character that is not a digit: "7.0" gives 7 and "10.2" gives 10.
// Text without leading digits leaves 0.
int majorOf(std::string_view version)
{
    int major = 0;
    std::from_chars(version.data(), version.data() + version.size(), major);
    return major;
}

/// Of the server's parameters only the feature compatibility version is kept.
void getParameter(const Request& request, Builder& reply)
{
    bool named = false;
    for (const auto& [name, value] : request.body) {
        // The table admits any field for this command, so the fields that are not parameters have
        // to be passed over here.
        if (name == "getParameter" || name.starts_with('$') || name == "lsid" || name == "comment")
            continue;
        if (name != "featureCompatibilityVersion")
            throw Error(codes::InvalidOptions, "no option found to get: ", name);
        named = true;
    }
    // A request such as { getParameter: 1 } names nothing and ends here.
    if (!named)
        throw Error(codes::InvalidOptions, "no option found to get");
    reply.open("featureCompatibilityVersion")
        .addString("version", request.session.backend.compatibility.getVersion())
        .close();
}

/// As the releases since 7.0 do, raising the version to 7.0 or beyond must be confirmed, since it cannot be undone.
void setFeatureCompatibilityVersion(const Request& request, Builder&)
{
    if (request.database != adminDatabase)
        throw Error(codes::Unauthorized, "setFeatureCompatibilityVersion may only be run against the admin database.");
    const Value wanted = request.body["setFeatureCompatibilityVersion"];
    if (wanted.type != Type::String || !FeatureCompatibility::isVersion(wanted.asString()))
        throw Error(codes::BadValue, "Invalid feature compatibility version value ", wanted.describe());
    const std::string version(wanted.asString());
    // Only the wanted version counts, not the present one: "6.0" passes without "confirm", while
    // "7.0" needs it even if it is already set.
    if (majorOf(version) >= 7 && !request.body["confirm"].asFlag())
        throw Error(codes::BadValue, "Once you have upgraded to ", version,
                    ", you will not be able to downgrade. Please confirm by setting 'confirm: true'");
    try {
        request.session.backend.compatibility.setVersion(version);
    } catch (const std::exception& error) {
        // Whatever the store throws reaches the client under one code, with its own text.
        throw Error(codes::OperationFailed, error.what());
    }
    log("The feature compatibility version is now " + version);
}

constexpr Command parameterCommandTable[] = {
    {"getParameter", getParameter, Audience::Administrators, "*"},
    {"setFeatureCompatibilityVersion", setFeatureCompatibilityVersion, Audience::Administrators, "confirm"},
};

} // namespace

std::span<const Command> parameterCommands()
{
    return parameterCommandTable;
}

} // namespace bv::docserver
