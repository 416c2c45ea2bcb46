#pragma once

#include "BVColorStyles/Export.h"
#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/Painters/Painter2D.h"

#include <map>
#include <optional>
#include <string>

namespace bv {

/// The named values from which a colour style file is generated.
///
/// The style sheet base is a Qt style sheet with the macros "%color:Name%", "%file:Name%", "%int:Name%" and
/// "%double:Name%". Any other percent sign counts as a broken macro. Faults are logged in the name of the style editor.
struct BV_COLOR_STYLES_EXPORT ColorStyleDefinition {
    /// Adds a default entry for each macro of the base that has none. False when the base is faulty.
    bool addEntriesOfBase(std::string_view base);

    /// The text of the "*.bvcsf" file. Macros without an entry stay as they are. Nothing when a painter is missing.
    std::optional<std::string> generateFile(std::string base) const;

    std::string name;
    std::map<std::string, ClonePtr<Painter2D>> painters;

    /// Paths below the style's folder, beginning with "/".
    std::map<std::string, std::string> files;

    std::map<std::string, int> integers;
    std::map<std::string, double> doubles;
};

} // namespace bv
