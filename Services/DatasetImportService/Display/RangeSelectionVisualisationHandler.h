#pragma once

#include "BVCore/Color/Color.h"
#include "BVCore/Types/UID.h"
#include "BVGui/Tables/TableRange.h"

#include <list>
#include <memory>
#include <string>

class EntityTableSelectedRanges;

namespace bv {
class ApplicationBase;
}

namespace bv::datasetImport {

/// Shows the classified ranges that the user selects in the project tree: their tables open, and each range is painted
/// in the colour of its kind. Ranges that were selected before are not drawn again.
class RangeSelectionVisualisationHandler {
public:
    explicit RangeSelectionVisualisationHandler(ApplicationBase& application) : m_application(application) {}

    /// With the IDs of the new selection. Throws std::runtime_error before the model service has connected.
    void selectRange(const UIDList& selectedEntities);

    /// The kind by the depth of the range's name: campaign, series, parameter, quantity.
    static int kindOf(const std::string& rangeName);
    static Color colourOf(int kind);

private:
    std::list<std::shared_ptr<EntityTableSelectedRanges>> getSelectedRangeEntities(const UIDList& ids) const;
    bool requestTable(const std::string& tableName, const UIDList& visualisingEntities) const;
    void setSelectionBackground(bool clearSelection, const std::string& tableName, const Color& colour,
                                const std::list<TableRange>& ranges) const;

    ApplicationBase& m_application;
    UIDList m_previousRangeIDs;
};

} // namespace bv::datasetImport
