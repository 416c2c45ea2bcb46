#pragma once

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Plots/DataLakeSource.h"
#include "BVModelEntities/Plots/IVisualisationCurve.h"
#include "BVModelEntities/Properties/IPropertyHandling.h"

/// One curve of an EntityResult1DPlot. It holds no points, but how it is drawn and the query that finds them.
/// A producer calls `createProperties` and `setStaticCurveQueryOptions`, and stores it.
class BV_MODEL_ENTITIES_EXPORT EntityResult1DCurve : public TopologyEntity,
                                                     public bv::IVisualisationCurve,
                                                     public IPropertyHandling {
public:
    BV_ENTITY_CLASS(EntityResult1DCurve);

    enum DefaultCurveStyle : int32_t { Line, Scatter };

    explicit EntityResult1DCurve(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                 ModelState* modelState = nullptr);

    static bv::Plot1DCurveCfg createDefaultConfig(const std::string& plotName, const std::string& curveName,
                                                  DefaultCurveStyle style = Line);

    void createProperties(DefaultCurveStyle style = Line);
    bool updatePropertyVisibilities() override;
    /// Also renews the query, and tells the client's plot.
    bool updateFromProperties() override;

    /// Throws when the observer does not know the collection of the selected project.
    bv::Plot1DCurveCfg getCurve() override;
    /// Throws for a curve that lacks a property. It has taken the data access by then.
    void setCurve(const bv::Plot1DCurveCfg& curve) override;
    /// The same, and shows and locks the curve's query.
    void setStaticCurveQueryOptions(const bv::Plot1DCurveCfg& curve);
    void setDataLakeAccessCfg(bv::DataLakeAccessCfg access);

    bv::Plot1DCurveCfg::CurveNamingBehavior getCurveNamingBehavior() const;
    std::string getCustomCurveTitle() const;
    bool getDisplayDependencyDifference() const;

    std::list<std::string> getParameterOptions() const { return m_source.getBundle().getParameterOptions(this); }
    std::list<std::string> getQuantityOptions() const { return m_source.getBundle().getQuantityOptions(this); }
    std::list<std::string> getTupleOptions() const { return m_source.getBundle().getTupleOptions(this); }
    std::string getTupleType() const { return m_source.getBundle().getTupleType(this); }
    bool tuplePropertiesAreVisible() const { return m_source.getBundle().tuplePropertiesAreVisible(this); }

    bool considerChildrenForPropertyFilter() const override { return false; }
    void addVisualizationNodes() override;

    std::string serialiseAsJSON() override { return serialiseDocumentAsJSON(); }
    /// In another project, the curve goes on showing the data of the one it came from.
    bool deserialiseFromJSON(const bv::ConstJsonObject& object, const bv::CopyInformation& copyInformation,
                             EntityMap& entityMap) override;

protected:
    int getSchemaVersion() const override { return 2; }
    void describeFields(StoredFields& fields) override { m_source.describeFields(fields); }
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    void refreshDataAccess();
    void followSelectedProject();
    void readAppearance(bv::Plot1DCurveCfg& curve) const;
    bool namingWasEdited() const;
    void sendCurveUpdate(bool reloadData);

    DataLakeSource m_source;
};
