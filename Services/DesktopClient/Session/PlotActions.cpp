#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVCore/Text/TimeFormatter.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVGui/Plots/Plot1DCurveCfg.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVWidgets/Plots/Plot.h"
#include "BVWidgets/Plots/PlotDataset.h"
#include "BVWidgets/Views/PlotView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Plots/CurveDatasetFactory.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"

#include <QPointer>
#include <chrono>
#include <map>
#include <optional>
#include <thread>
#include <tuple>

namespace {

bv::WidgetView::InsertFlags plotInsertFlags(const bv::VisualisationCfg& visualisation)
{
    bv::WidgetView::InsertFlags flags = bv::WidgetView::QueueFocusUpdate;
    if (!visualisation.getSetAsActiveView() || visualisation.getSupressViewHandling())
        flags.set(bv::WidgetView::KeepCurrentTabs);
    return flags;
}

void startLoading()
{
    bv::WindowAPI::lockSelectionAndModification(true);
    bv::WindowAPI::setProgressBarVisibility("Loading plot data", true, true);
    bv::WindowAPI::appendOutputMessage("Loading plot data...\n");
}

} // namespace

void ExternalServicesComponent::handleSetupPlot(bv::JsonDocument& action)
{
    bv::VisualisationCfg visualisation;
    visualisation.setFromJsonObject(bv::json::getObject(action, "Visualization.Config"));
    bv::Plot1DCfg plot;
    plot.setFromJsonObject(bv::json::getObject(action, "Config"));

    if (visualisation.getOverrideViewerContent()) {
        std::list<bv::Plot1DCurveCfg> curves;
        for (const bv::ConstJsonObject& object : bv::json::getObjectList(action, "View1D.CurveConfigs")) {
            bv::Plot1DCurveCfg curve;
            curve.setFromJsonObject(object);
            curves.push_back(std::move(curve));
        }
        startLoading();
        if (bv::PlotView* view = m_owner.findPlot(plot.getEntityName(), {}))
            view->getPlot()->clear(true);
        loadPlotData(visualisation, std::move(curves), std::move(plot), true);
        return;
    }

    const AppBase::ViewHandlingFlags previous = m_owner.getViewHandling();
    if (visualisation.getSupressViewHandling()) {
        AppBase::ViewHandlingFlags raised = previous;
        raised.set(AppBase::SkipViewHandling);
        m_owner.setViewHandling(raised);
    }
    if (bv::PlotView* view =
            m_owner.findOrCreatePlot(plot, plotInsertFlags(visualisation), visualisation.getVisualisingEntities())) {
        bv::Plot& shown = *view->getPlot();
        // The labels come from the data that the plot shows, not from the description.
        const bv::Plot1DCfg& current = shown.getConfig();
        plot.setDataLabelX(current.getDataLabelX());
        plot.setDataLabelY(current.getDataLabelY());
        plot.setUnitLabelX(current.getUnitLabelX());
        plot.setUnitLabelY(current.getUnitLabelY());
        shown.setConfig(plot);
        shown.applyConfig();
        shown.resetView();
        plotShown(shown);
    }
    m_owner.setViewHandling(previous);
}

void ExternalServicesComponent::handleUpdatePlotCurve(bv::JsonDocument& action)
{
    const std::string name = bv::json::getString(action, "Name");
    bv::VisualisationCfg visualisation;
    visualisation.setFromJsonObject(bv::json::getObject(action, "Visualization.Config"));
    bv::PlotView* view = m_owner.findPlot(name, visualisation.getVisualisingEntities());
    if (!view) {
        BV_LOG_ERROR("Requested curve update could not identify the corresponding plot. { \"Plot\": \"" + name +
                     "\" }");
        return;
    }
    bv::Plot1DCurveCfg curve;
    curve.setFromJsonObject(bv::json::getObject(action, "View1D.CurveConfigs"));
    bv::Plot& plot = *view->getPlot();
    if (visualisation.getOverrideViewerContent()) {
        plot.removeFromCache(curve.getEntityID());
        startLoading();
        loadPlotData(visualisation, {curve}, plot.getConfig(), false);
    } else
        for (bv::PlotDataset* dataset : plot.findDatasets(curve.getEntityID())) {
            dataset->setConfig(curve);
            dataset->updateCurveVisualization();
        }
    plot.replot();
}

void ExternalServicesComponent::loadPlotData(bv::VisualisationCfg visualisation, std::list<bv::Plot1DCurveCfg> curves,
                                             bv::Plot1DCfg plot, bool updatePlotConfig)
{
    QPointer<ExternalServicesComponent> self(this);
    std::thread([self, visualisation, curves = std::move(curves), plot = std::move(plot), updatePlotConfig]() mutable {
        const auto started = std::chrono::steady_clock::now();
        auto datasets = std::make_shared<std::list<bv::PlotDataset*>>();
        std::string failure;
        try {
            CurveDatasetFactory factory;
            if (plot.getXAxisParameter().empty())
                bv::WindowAPI::appendOutputMessage("Cannot create plot for \"" + plot.getTitle() +
                                                   "\": no x-axis parameter is assigned. Select an x-axis parameter "
                                                   "in the configuration to proceed.\n");
            else
                for (const bv::Plot1DCurveCfg& curve : curves) {
                    if (plot.getUseLimitNbOfCurves() && int(datasets->size()) > plot.getLimitOfCurves())
                        break;
                    const bv::DataLakeAccessCfg& access = curve.getDataAccessConfig();
                    if (access.getAllFieldDecoderQuantityByLabel().empty() || access.getCollectionName().empty()) {
                        bv::WindowAPI::appendOutputMessage(
                            "Cannot create curve for \"" + curve.getEntityName() +
                            "\". A curve needs a project and a quantity to be selected. Select the missing "
                            "configuration(s) to proceed.\n");
                        continue;
                    }
                    std::list<bv::PlotDataset*> made = factory.createCurveDatasets(plot, curve);
                    if (updatePlotConfig && datasets->empty() && !made.empty())
                        CurveDatasetFactory::labelXAxis(plot, curve);
                    datasets->splice(datasets->end(), std::move(made));
                }
        } catch (const std::exception& error) {
            failure = std::string("Exception during plot data loading: ") + error.what();
        } catch (...) {
            failure = "Unknown error while loading plot data";
        }
        const std::string duration = TimeFormatter::formatDuration(std::chrono::steady_clock::now() - started);
        QMetaObject::invokeMethod(
            self,
            [self, visualisation, plot, datasets, failure, duration, updatePlotConfig] {
                if (failure.empty()) {
                    self->plotDataLoaded(visualisation, plot, *datasets, duration, updatePlotConfig);
                    bv::WindowAPI::lockSelectionAndModification(false);
                    bv::WindowAPI::setProgressBarVisibility("", false, false);
                    return;
                }
                for (bv::PlotDataset* dataset : *datasets)
                    delete dataset;
                self->slotPlotDataLoadingFailed(failure);
            },
            Qt::QueuedConnection);
    }).detach();
}

void ExternalServicesComponent::slotPlotDataLoadingFailed(const std::string& message)
{
    constexpr const char* origin = "ExternalServicesComponent::slotPlotDataLoadingFailed";
    if (bv::LogDispatcher::mayLog(bv::ERROR_LOG))
        BV_LOG_AS(origin, bv::ERROR_LOG, message);
    else
        m_owner.appendLogMessage(bv::LogMessage("UI", origin, message, bv::ERROR_LOG));
    bv::WindowAPI::lockSelectionAndModification(false);
    bv::WindowAPI::setProgressBarVisibility("", false, false);
}

void ExternalServicesComponent::plotDataLoaded(const bv::VisualisationCfg& visualisation, const bv::Plot1DCfg& config,
                                               std::list<bv::PlotDataset*> datasets, const std::string& duration,
                                               bool updatePlotConfig)
{
    const AppBase::ViewHandlingFlags previous = m_owner.getViewHandling();
    if (visualisation.getSupressViewHandling()) {
        AppBase::ViewHandlingFlags raised = previous;
        raised.set(AppBase::SkipViewHandling);
        m_owner.setViewHandling(raised);
    }
    bv::PlotView* view =
        m_owner.findOrCreatePlot(config, plotInsertFlags(visualisation), visualisation.getVisualisingEntities());
    m_owner.setViewHandling(previous);
    if (!view) {
        for (bv::PlotDataset* dataset : datasets)
            delete dataset;
        return;
    }
    bv::Plot& plot = *view->getPlot();
    if (updatePlotConfig)
        plot.setConfig(config);
    if (config.getXAxisParameter().empty())
        plot.clear(true);
    int attached = 0;
    for (bv::PlotDataset* dataset : datasets) {
        if (config.getUseLimitNbOfCurves() && attached >= config.getLimitOfCurves()) {
            delete dataset;
            continue;
        }
        dataset->setOwnerPlot(&plot);
        plot.addDatasetToCache(dataset);
        dataset->attach();
        ++attached;
    }
    QPointer<ExternalServicesComponent> self(this);
    QMetaObject::invokeMethod(
        view,
        [self, view] {
            view->getPlot()->applyConfig();
            if (self)
                self->plotShown(*view->getPlot());
        },
        Qt::QueuedConnection);
    m_owner.appendInfoMessage(QString::fromStdString("Loading plot data took " + duration + "\n"));
}

void ExternalServicesComponent::plotShown(bv::Plot& plot)
{
    for (const std::string& sentence : plot.takeValuesNotShownAnew())
        bv::WindowAPI::appendOutputMessage(sentence + "\n");

    const bv::Plot1DCfg& config = plot.getConfig();
    if (config.getEntityID() == 0)
        return;
    // A polar plot's radius is its y axis, kept in the group "r axis"; its azimuth, always the full turn, reports none.
    const bool isPolar = config.getPlotType() == bv::Plot1DCfg::Polar;
    std::map<std::string, double> found;
    for (const auto& [id, group, axis] :
         {std::tuple(bv::AbstractPlotAxis::xBottom, isPolar ? "φ axis" : "X axis", &config.getXAxis()),
          std::tuple(bv::AbstractPlotAxis::yLeft, isPolar ? "r axis" : "Y axis", &config.getYAxis())}) {
        const std::optional<std::pair<double, double>> range = plot.getShownRange(id);
        if (axis->getIsAutoScale() && range) {
            found[std::string(group) + "/Min"] = range->first;
            found[std::string(group) + "/Max"] = range->second;
        }
    }
    if (found.empty())
        return;
    // After the message that led here has been answered.
    QMetaObject::invokeMethod(
        this, [this, id = config.getEntityID(), found] { reportPlotRange(id, found); }, Qt::QueuedConnection);
}
