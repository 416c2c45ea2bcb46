#include "ModelService/Topics/Results.h"

#include "ModelService/Topics/Changes.h"
#include "ModelService/Topics/Properties.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/ResultViews.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVModelEntities/Plots/IVisualisationCurve.h"
#include "BVModelEntities/Plots/IVisualisationPlot1D.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Visualisations/EntityVis2D3D.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace bv::modelService {

namespace {

EntityBase& findPlotOf(EntityBase& entity)
{
    for (EntityBase* candidate = &entity; candidate; candidate = candidate->getParent()) {
        if (dynamic_cast<IVisualisationPlot1D*>(candidate))
            return *candidate;
    }
    throw std::invalid_argument('"' + entity.getName() + "\" belongs to no plot");
}

} // namespace

Results::Results(Model& model) : Topic(model)
{
    model.onClient(actions::modelSession::RequestUpdateVisEntity, this, &Results::requestPicture);
    model.onService(actions::modelSession::UpdateVisEntity, this, &Results::adoptPicture);
    model.onClient(actions::modelSession::PlotRangeShown, this, &Results::adoptPlotRange);
    model.topic<Views>().addKind(actions::resultViews::SetupPlot, std::bind_front(&Results::showPlot, this));
    model.topic<Views>().addKind(actions::resultViews::UpdateCurves, std::bind_front(&Results::showCurve, this));
}

void Results::showPlot(EntityBase& entity, const VisualisationCfg& request)
{
    EntityBase& owner = findPlotOf(entity);
    auto& plot = dynamic_cast<IVisualisationPlot1D&>(owner);
    if (!plot.visualisePlot())
        return;

    // A plot that cannot be drawn as its settings say is refused, and the one shown stays. An edit that would lead
    // here is refused before it is kept; a plot may still have been stored so by a script or an older version.
    std::optional<Plot1DCfg> shown;
    try {
        shown = plot.getPlot();
    } catch (const std::invalid_argument& refused) {
        m_model.client().print(std::string("ERROR: ") + refused.what());
        return;
    }
    std::list<Plot1DCurveCfg> curves;
    for (EntityBase* member : EntityTree::getChildren(&owner, true)) {
        auto* const curve = dynamic_cast<IVisualisationCurve*>(member);
        if (curve && curve->visualiseCurve() && request.getOverrideViewerContent())
            curves.push_back(curve->getCurve());
    }
    m_model.client().send(
        Views::createAnswer(request).add(keys::model::Config, *shown).add(keys::resultViews::CurveConfigs, curves));
}

void Results::showCurve(EntityBase& entity, const VisualisationCfg& request)
{
    auto& curve = m_model.topic<Views>().viewAs<IVisualisationCurve>(entity);
    m_model.client().send(Views::createAnswer(request)
                              .add(keys::model::Name, findPlotOf(entity).getName())
                              .add(keys::resultViews::CurveConfigs, curve.getCurve()));
}

/// To its service, a picture that is wanted is one whose properties have changed while it is visible.
void Results::requestPicture(const Request& request)
{
    const auto& picture = m_model.tree().require<EntityVis2D3D>(request.id(keys::model::EntityID));
    m_model.topic<Properties>().announce({picture.getEntityID()}, true, "Computed " + picture.getName());
}

/// A picture's service, or the client for a plot, reports values that were taken from the data, such as the range of
/// an automatic colour scale or axis: the grid shows them, so that fixing the range starts from what is shown. A name
/// may carry its group in front, "Y axis/Min". True when a value changed.
bool Results::takeFoundValues(EntityBase& entity, const ConstJsonObject& values)
{
    bool changed = false;
    for (const auto& member : values) {
        const std::string key = member.name.GetString();
        const size_t slash = key.rfind('/');
        const std::string group = slash == std::string::npos ? "" : key.substr(0, slash);
        const std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
        // Only what a user could have typed there is taken, and never over a range that the user fixed.
        auto* property = entity.getProperties().getProperty<EntityPropertiesDouble>(name, group);
        const auto* automatic = entity.getProperties().getProperty<EntityPropertiesBoolean>("Autoscale", group);
        if (!property || !member.value.IsNumber() || (automatic && !automatic->getValue()))
            continue;
        const double value = member.value.GetDouble();
        if (!std::isfinite(value) || !property->isInRange(value) || property->getValue() == value)
            continue;
        property->setValue(value);
        changed = true;
    }
    if (!changed)
        return false;
    entity.getProperties().forceResetUpdateForAllProperties();
    m_model.topic<Properties>().refreshGrid();
    return true;
}

/// Drawing a plot makes no new version of it: the range is kept with the plot's next edit, such as switching its
/// "Autoscale" off, and a plot read again from its stored version reports its range again when it is drawn.
void Results::adoptPlotRange(const Request& request)
{
    auto& plot = m_model.tree().require<IVisualisationPlot1D>(request.id(keys::model::EntityID));
    takeFoundValues(dynamic_cast<EntityBase&>(plot), request.object(keys::modelSession::FoundValues));
}

void Results::adoptPicture(const Request& request)
{
    auto& picture = m_model.tree().require<EntityVis2D3D>(request.id(keys::model::EntityID));
    const UID data = request.id(keys::modelSession::DataID);
    const UID version = request.id(keys::modelSession::DataVersion);
    const std::string colorRamp = request.text(keys::modelSession::ColorRamp);
    if (data != 0) {
        m_model.topic<Changes>().admit(
            {.dataIDs = {data}, .dataVersions = {version}, .dataParents = {picture.getEntityID()}});
    }

    if (request.has(keys::modelSession::FoundValues) &&
        takeFoundValues(picture, request.object(keys::modelSession::FoundValues)))
        picture.setModified();

    if (picture.getDataID() != data)
        m_model.state().removeEntity(picture.getDataID());
    picture.setDataID(data);
    picture.setDataVersion(version);
    picture.setColorRampData(colorRamp);
    m_model.client().send(makeRequest(actions::modelSession::UpdateVis2D3D)
                              .add(keys::model::EntityID, picture.getEntityID())
                              .add(keys::ui::ProjectName, DataBase::instance().getCollectionName())
                              .add(keys::modelSession::DataID, data)
                              .add(keys::modelSession::DataVersion, version)
                              .add(keys::modelSession::ColorRamp, colorRamp));
}

} // namespace bv::modelService
