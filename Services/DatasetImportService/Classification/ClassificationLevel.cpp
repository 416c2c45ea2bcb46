/*
 * Tells whether the column or row definitions of a table carry a given classification. Both texts
 * are lowered before they are compared, and an axis whose flag is unset gives false.
 */
#include "DatasetImportService/Classification/ClassificationLevel.h"

#include "BVCore/Text/String.h"

#include <algorithm>

namespace bv::datasetImport {

bool TableDefinitions::hasClassification(const std::string& classification, bool columns) const
{
    if (!(columns ? hasColumnDefinitions : hasRowDefinitions))
        return false;
    const std::string wanted = String::toLower(classification);
    return std::ranges::any_of(columns ? columnDefinitions : rowDefinitions, [&](const auto& entry) {
        return entry.second.classification && String::toLower(*entry.second.classification) == wanted;
    });
}

} // namespace bv::datasetImport
