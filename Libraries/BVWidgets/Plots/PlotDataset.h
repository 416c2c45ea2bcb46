#pragma once

#include "BVCore/Metadata/DatasetDependencyInfos.h"
#include "BVGui/Plots/Plot1DCurveCfg.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/Data/PlotDatasetData.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <qwt_symbol.h>

namespace bv {

class CartesianPlotCurve;
class PlotBase;
class PlotLegendItem;
class PolarPlotCurve;

/// One curve of a plot: its description and data, its form in both plot types, and its entry in the legend.
///
/// Without an owner, it can be built on any thread. Changes appear with the plot's next `replot`.
class BV_WIDGETS_EXPORT PlotDataset {
public:
    static QwtSymbol::Style toQwtSymbolStyle(Plot1DCurveCfg::Symbol symbol);
    static Plot1DCurveCfg::Symbol toPlot1DCurveSymbol(QwtSymbol::Style style);

    /// A line "label = value unit" for each dependency.
    static QString getDependencyInfoString(const DatasetDependencyInfos& infos, const QString& prefix = {});

    PlotDataset(PlotBase* owner, const Plot1DCurveCfg& config, PlotDatasetData&& data);
    virtual ~PlotDataset();

    void setOwnerPlot(PlotBase* owner);

    /// Puts the curve into the owner's current plot and legend. Does nothing without an owner.
    void attach();
    void detach();

    /// With `reattach`, moves to the owner's current plot. Both curves always exist.
    void rebuildCurve(bool reattach);

    CartesianPlotCurve* getCartesianCurve() const { return m_cartesianCurve.get(); }
    PolarPlotCurve* getPolarCurve() const { return m_polarCurve.get(); }

    /// Applies the description, the selection and the colour style to the curves and the legend.
    void updateCurveVisualization();

    bool isSelected() const { return m_isSelected; }
    void setSelected(bool selected);

    /// A highlighted curve lies on top, and the others are dimmed.
    void setHighlighted(bool highlighted);
    void setOtherHasHighlight(bool otherHasHighlight);

    const QString& getDisplayTitle() const { return m_displayTitle; }
    void setDisplayTitle(const QString& title);

    const Plot1DCurveCfg& getConfig() const { return m_config; }
    void setConfig(Plot1DCurveCfg config) { m_config = std::move(config); }

    const BasicEntityInformation& getBasicEntityInformation() const { return m_config; }
    void setEntityInformation(const BasicEntityInformation& entity) { m_config = entity; }
    const std::string& getEntityName() const { return m_config.getEntityName(); }
    void setEntityName(const std::string& name);
    UID getEntityID() const { return m_config.getEntityID(); }
    void setEntityID(UID id) { m_config.setEntityID(id); }
    UID getEntityVersion() const { return m_config.getEntityVersion(); }
    void setEntityVersion(UID version) { m_config.setEntityVersion(version); }
    UID getNavigationId() const { return m_config.getNavigationId(); }
    void setNavigationId(UID id) { m_config.setNavigationId(id); }

    /// These change the description. With `update`, they call `updateCurveVisualization`.
    void setCurveColor(const Color& color, bool update = true);
    void setCurveWidth(double width, bool update = true);
    void setCurveIsVisibile(bool visible, bool update = true);
    void setDimmed(bool dimmed, bool update = true);
    void setCurvePointInnerColor(const Color& color, bool update = true);
    void setCurvePointOuterColor(const Color& color, bool update = true);
    void setCurvePointOuterColorWidth(double width, bool update = true);
    void setCurvePointSize(int size, bool update = true);
    void setPointInterval(int interval, bool update = true);
    bool getCurveIsVisible() const { return m_config.getVisible(); }

    PlotDatasetData& getPlotData() { return m_data; }
    const PlotDatasetData& getPlotData() const { return m_data; }
    void setPlotData(PlotDatasetData&& data) { m_data = std::move(data); }
    bool dataIsComplex() const { return m_data.dataIsComplex(); }
    void setAxisQuantitiesAndScaling(PlotDatasetData::Quantity xQuantity, const PlotDatasetData::Scaling& xScaling,
                                     PlotDatasetData::Quantity yQuantity, const PlotDatasetData::Scaling& yScaling);

    const std::string& getXAxisUnit() const { return m_xAxisUnit; }
    void setXAxisUnit(std::string unit) { m_xAxisUnit = std::move(unit); }
    const BasicEntityInformation& getStorageEntityInfo() const { return m_storageEntity; }
    void setStorageEntityInfo(const BasicEntityInformation& entity) { m_storageEntity = entity; }

    /// The parameter values on which the whole curve depends.
    const DatasetDependencyInfos& getDependencyInfos() const { return m_dependencies; }
    void setDependencyInfos(DatasetDependencyInfos infos) { m_dependencies = std::move(infos); }

    /// Those of each sample. There may be fewer entries than samples.
    const std::vector<DatasetDependencyInfos>& getSecondaryDependencyInfos() const { return m_secondaryDependencies; }
    void setSecondaryDependencyInfos(std::vector<DatasetDependencyInfos> infos)
    {
        m_secondaryDependencies = std::move(infos);
    }

    /// Throws OutOfBoundsException for a sample without an entry.
    QString getSecondaryDependencyInfoString(size_t index, const QString& prefix = {}) const;

    /// The text of a marker on the sample: its position, and its dependencies if it has any.
    QString getMarkerText(size_t index, const QString& positionText) const;

private:
    void createLegendItem();
    void updateLegendVisualization();
    void updateToolTip();
    void updateIf(bool update);
    std::unique_ptr<QwtSymbol> createSymbol(const QPen& linePen, bool isDimmed) const;

    QPointer<PlotBase> m_owner;
    bool m_isAttached = false;
    bool m_isSelected = true;
    bool m_otherHasHighlight = false;
    Plot1DCurveCfg m_config;
    PlotDatasetData m_data;
    std::unique_ptr<CartesianPlotCurve> m_cartesianCurve;
    std::unique_ptr<PolarPlotCurve> m_polarCurve;
    std::unique_ptr<PlotLegendItem> m_legendItem;
    std::string m_xAxisUnit;
    BasicEntityInformation m_storageEntity;
    DatasetDependencyInfos m_dependencies;
    std::vector<DatasetDependencyInfos> m_secondaryDependencies;
    QString m_displayTitle;
};

} // namespace bv
