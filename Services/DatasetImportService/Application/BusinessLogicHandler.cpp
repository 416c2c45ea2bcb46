/*
 * Finds free names for new entities by comparing full paths with the items that the model service
 * lists for a folder. Neither function reserves a name in the model, so a name stays free until
 * its entity is added there.
 */
#include "DatasetImportService/Application/BusinessLogicHandler.h"

#include "BVModelAPI/ModelServiceAPI.h"

#include <algorithm>
#include <set>

namespace bv::datasetImport {

std::string BusinessLogicHandler::createNumberedTopologyName(const std::string& folder, const std::string& base)
{
    const std::list<std::string> items = ModelServiceAPI::getListOfFolderItems(folder, false);
    const std::set<std::string> taken(items.begin(), items.end());
    // Counting starts at 1 and the bare base is never tried; with "F/a_1" taken, the result is
    // "F/a_2".
    for (uint64_t number = 1;; ++number) {
        std::string candidate = folder + "/" + base + "_" + std::to_string(number);
        if (!taken.contains(candidate))
            return candidate;
    }
}

std::string BusinessLogicHandler::createUniqueTopologyName(const std::string& folder, const std::string& base,
                                                           std::list<std::string>& takenNames)
{
    const std::list<std::string> items = ModelServiceAPI::getListOfFolderItems(folder, false);
    std::set<std::string> taken(items.begin(), items.end());
    taken.insert(takenNames.begin(), takenNames.end());
    std::string candidate = folder + "/" + base;
    for (uint64_t number = 1; taken.contains(candidate); ++number)
        candidate = folder + "/" + base + "_" + std::to_string(number);
    // Recorded so that the next call with this list skips the name, although the model does not
    // hold it yet.
    takenNames.push_back(candidate);
    return candidate;
}

} // namespace bv::datasetImport
