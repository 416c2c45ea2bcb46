/*
 * Carries selections made in a plot over to the navigation tree. Both slots take the plot from
 * sender(), translate entity IDs to tree IDs, change the tree while its signals are blocked and
 * then run the selection handling. An exception during the tree update is logged, and the handling
 * still runs.
 */
#include "BVCore/Logging/Log.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Plots/Plot.h"
#include "BVWidgets/Plots/PlotDataset.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Navigation/NavigationTreeView.h"
#include "WidgetShell/Trees/TreeWidget.h"

#include <QSignalBlocker>

void AppBase::slotPlotCurveDoubleClicked(bv::PlotDataset* _dataset, bool _hasControlModifier)
{
    constexpr const char* origin = "AppBase::slotPlotCurveDoubleClicked";
    auto* plot = dynamic_cast<bv::Plot*>(sender());
    if (!plot) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Plot cast failed");
        return;
    }
    if (m_projectNavigation && _dataset) {
        wsk::aTreeWidget& tree = m_projectNavigation->getTree();
        // The tree reports the change once, through the selection handling below.
        const QSignalBlocker blocker(tree.getTreeWidget());
        try {
            const bv::UID curve = ViewerAPI::getTreeIDFromModelEntityID(_dataset->getEntityID());
            // With the modifier only the clicked curve flips, so a second click takes it out
            // again.
            if (_hasControlModifier) {
                tree.toggleItemSelection(curve);
            } else {
                // Without it the curve replaces the rest of its plot: with curves A, B and C and a
                // double click on B, the plot, A and C are deselected and B is selected. Items
                // outside this plot keep their state, because the tree is not cleared.
                tree.setItemSelected(ViewerAPI::getTreeIDFromModelEntityID(plot->getConfig().getEntityID()), false);
                for (const bv::PlotDataset* other : plot->getAllDatasets())
                    if (other->getEntityID() != _dataset->getEntityID())
                        tree.setItemSelected(ViewerAPI::getTreeIDFromModelEntityID(other->getEntityID()), false);
                tree.setItemSelected(curve, true);
            }
        } catch (const std::exception& error) {
            BV_LOG_AS(origin, bv::ERROR_LOG, error.what());
        }
    }
    runSelectionHandling(bv::SelectionOrigin::User);
}

void AppBase::slotPlotResetItemSelectionRequest()
{
    constexpr const char* origin = "AppBase::slotPlotResetItemSelectionRequest";
    auto* plot = dynamic_cast<bv::Plot*>(sender());
    if (!plot) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Plot cast failed");
        return;
    }
    if (m_projectNavigation) {
        wsk::aTreeWidget& tree = m_projectNavigation->getTree();
        const QSignalBlocker blocker(tree.getTreeWidget());
        try {
            // Only the plot's own item is selected; nothing is deselected here.
            tree.setItemSelected(ViewerAPI::getTreeIDFromModelEntityID(plot->getConfig().getEntityID()), true);
        } catch (const std::exception& error) {
            BV_LOG_AS(origin, bv::ERROR_LOG, error.what());
        }
    }
    runSelectionHandling(bv::SelectionOrigin::User);
}
