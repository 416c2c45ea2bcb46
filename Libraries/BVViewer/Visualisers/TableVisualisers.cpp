/*
 * Asks the model service for a table's data if the selection comes from the user and holds a
 * single item; otherwise it returns false and sends nothing.
 */
#include "BVViewer/Visualisers/TableVisualisers.h"

#include "BVCommunication/Actions/Views.h"
#include "BVCore/Logging/Log.h"

namespace bv::viewer {

bool TableVisualiser::requestVisualization(const VisualiserState& state, HandledVisualisers&)
{
    if (state.selectionData.getSelectionOrigin() != SelectionOrigin::User)
        return false;
    if (!state.singleItemSelected) {
        BV_LOG_INFO("Visualisation of a multiselection of tables is turned off for performance reasons.");
        return false;
    }
    sendRequest(createVisualisationCfg(state, &getNode()), actions::views::SetupTable);
    return true;
}

} // namespace bv::viewer
