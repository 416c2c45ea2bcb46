#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/JsonTypes.h"
#include "BVSystem/Types/Flags.h"

#include <functional>
#include <list>
#include <optional>
#include <string>

namespace bv {

/// Addresses the members of nested objects by paths: their names, from the root down, joined by "~".
class BV_CORE_EXPORT JSONVectoriser {
public:
    enum VectorisationFlag : unsigned {
        SkipObjectEntries = 1, ///< An object is not listed itself.
        NoRecursion = 2,       ///< The members of nested objects are not listed.
    };
    friend BV_FLAG_OPERATORS(VectorisationFlag)

    /// Appends the paths in document order, without line ends and tabs. Arrays are not entered.
    static void vectorise(const JsonValue& value, std::list<std::string>& paths, const std::string& prefix = {},
                          Flags<VectorisationFlag> flags = {});

    /// The value at the path, if there is one. Logs nothing.
    static std::optional<std::reference_wrapper<const JsonValue>> getValue(const JsonValue& root,
                                                                           const std::string& path);

private:
    static constexpr char m_separator[] = "~";
};

} // namespace bv
