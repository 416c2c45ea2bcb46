/*
 * Shows an element's description in the property grid, and adds nothing when the text is empty.
 */
#include "BVModelEntities/Scripts/LibraryDescription.h"

#include "BVModelEntities/Library/LibraryElement.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

namespace bv {

void addLibraryDescription(const LibraryElement& element, EntityProperties& properties)
{
    constexpr char key[] = "Description";

    // Meta data wins even if its value is empty; the additional info counts only when the key is
    // absent.
    const std::string description =
        element.hasMetaData(key) ? element.getMetaDataValue(key) : element.getAdditionalInfoValue(key);
    if (!description.empty())
        PropertyDefiner(properties, "Library Info", "default")
            .addString(key, description)
            .setIsMultiline(true)
            .setReadOnly(true);
}

} // namespace bv
