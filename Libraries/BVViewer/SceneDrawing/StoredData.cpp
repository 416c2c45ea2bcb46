/*
 * Fetches a stored document, checks its type and version, and runs the caller's reader inside one
 * try block. A reader may therefore report bad data by throwing, as `readTriples` does when its
 * arrays do not match.
 */
#include "BVViewer/SceneDrawing/StoredData.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Storage/DataBase.h"

namespace bv::viewer {

bool readStoredData(const std::string& schemaType, UID entityID, UID version,
                    const std::function<void(bson::View)>& read)
{
    try {
        const std::optional<bson::Document> document = DataBase::instance().getDocument(entityID, version);
        // The test for a missing document comes first, because the other two dereference it. This
        // way out logs nothing, unlike the one below.
        if (!document || (*document)[DataBase::schemaTypeKey].getStringView() != schemaType ||
            DataBase::getIntFromView(*document, "SchemaVersion_" + schemaType) != 1)
            return false;
        // What `read` has changed before it throws stays changed, so a reader should parse into
        // local variables first and hand them over at the end.
        read(*document);
        return true;
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Skipped the damaged " << schemaType << " " << entityID << ", version " << version << ": "
                                            << error.what());
        return false;
    }
}

std::vector<std::array<double, 3>> readTriples(bson::View document, const std::string& prefix,
                                               std::string_view suffixes)
{
    std::vector<std::array<double, 3>> triples;
    for (size_t component = 0; component < 3; ++component) {
        // "Coord" with "XYZ" reads "CoordX", "CoordY" and "CoordZ"; {1, 2}, {3, 4} and {5, 6}
        // become {1, 3, 5} and {2, 4, 6}. `suffixes` needs at least three characters, as the index
        // is not checked.
        const auto values = document[prefix + suffixes[component]].get<std::vector<double>>();
        if (component == 0)
            triples.resize(values.size());
        if (values.size() != triples.size())
            throw std::runtime_error("The arrays of \"" + prefix + "\" differ in length");
        for (size_t index = 0; index < values.size(); ++index)
            triples[index][component] = values[index];
    }
    return triples;
}

void logSkippedElements(const std::string& entityName, size_t count)
{
    if (count > 0)
        BV_LOG_ERROR("Skipped " << count << " damaged element(s) of \"" << entityName << "\"");
}

} // namespace bv::viewer
