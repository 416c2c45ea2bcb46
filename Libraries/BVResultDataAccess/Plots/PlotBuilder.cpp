#include "BVResultDataAccess/Plots/PlotBuilder.h"

#include "BVCore/Logging/Log.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Plots/EntityResult1DPlot.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionMatrix.h"
#include "BVResultDataAccess/Metadata/DatasetFolder.h"
#include "BVResultDataAccess/Plots/CurveFactory.h"

#include <algorithm>
#include <stdexcept>

namespace {

bool canBePlotted(const DatasetDescription& dataset)
{
    const QuantityDescription* quantity = dataset.getQuantityDescription();
    if (!quantity || dataset.getParameters().empty())
        return false;
    if (const auto* curve = dynamic_cast<const QuantityDescriptionCurve*>(quantity))
        return !curve->getDataPoints().empty();
    const auto* matrices = dynamic_cast<const QuantityDescriptionMatrix*>(quantity);
    return !matrices || matrices->getNumberOfEntries() > 0;
}

} // namespace

PlotBuilder::PlotBuilder(ResultCollectionExtender& extender, bv::ApplicationBase* application)
    : m_extender(extender), m_application(application)
{}

void PlotBuilder::addCurve(std::list<DatasetDescription>&& datasets, bv::Plot1DCurveCfg& curve, const std::string& name,
                           const MetadataQuantity& quantity)
{
    if (datasets.empty() || !std::ranges::all_of(datasets, canBePlotted)) {
        BV_LOG_ERROR("Curve validity check failed!");
        return;
    }

    const std::string label = std::string(bv::datasetFolder) + "/" + name;
    if (m_replacing)
        m_extender.replaceSeries(label);
    const uint64_t series = m_extender.buildSeriesMetadata(datasets, label);
    for (const DatasetDescription& dataset : datasets)
        m_extender.processDataPoints(&dataset, series);
    CurveFactory::addToConfig(*m_extender.findMetadataSeries(series), quantity, curve, m_application, &m_extender);

    EntityResult1DCurve entity(EntityBase::createEntityUID());
    entity.setCallbackData(m_extender);
    entity.setName(curve.getEntityName());
    entity.createProperties(EntityResult1DCurve::Line);
    entity.setStaticCurveQueryOptions(curve);
    entity.setTreeItemEditable(true);
    m_curves.push_back(std::move(entity));
}

void PlotBuilder::addCurve(DatasetDescription&& dataset, bv::Plot1DCurveCfg& curve, const std::string& name,
                           const MetadataQuantity& quantity)
{
    std::list<DatasetDescription> datasets;
    datasets.push_back(std::move(dataset));
    addCurve(std::move(datasets), curve, name, quantity);
}

void PlotBuilder::buildPlot(bv::Plot1DCfg& plot, bool saveModel)
{
    const bv::NewModelStateInfo entities = storePlot(plot);
    if (!entities.hasEntities())
        return;
    m_extender.setSaveModel(false);
    m_extender.storeCampaignChanges();
    if (!bv::ModelServiceAPI::addEntitiesToModel(entities, "Created new plot", false, saveModel, true))
        throw std::runtime_error("The model service did not take the plot \"" + plot.getEntityName() + "\".");
}

bv::NewModelStateInfo PlotBuilder::storePlot(bv::Plot1DCfg& plot)
{
    if (m_curves.empty()) {
        BV_LOG_ERROR("No curves exist to build plot!");
        return {};
    }
    bv::NewModelStateInfo entities = storePlotAndCurves(plot);
    m_curves.clear();
    return entities;
}

bv::NewModelStateInfo PlotBuilder::storePlotAndCurves(bv::Plot1DCfg& plot)
{
    EntityResult1DPlot entity(EntityBase::createEntityUID());
    entity.setCallbackData(m_extender);
    entity.setName(plot.getEntityName());
    if (plot.getTitle().empty())
        plot.setTitle(entity.getNameOnly());
    entity.createProperties();
    entity.setStaticCurveQueryOptions(plot);
    entity.setTreeItemEditable(true);
    entity.storeToDataBase();

    bv::NewModelStateInfo stored;
    stored.addTopologyEntity(entity);
    for (EntityResult1DCurve& curve : m_curves) {
        if (curve.getName().empty())
            curve.setName(plot.getEntityName() + "/" + curve.getCustomCurveTitle());
        curve.storeToDataBase();
        stored.addTopologyEntity(curve);
    }
    return stored;
}
