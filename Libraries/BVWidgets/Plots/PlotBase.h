#pragma once

#include "BVGui/Clipboard/CopyInformation.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/AbstractPlotAxis.h"
#include "BVWidgets/Plots/PlotDataset.h"

#include <QWidget>

#include <array>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QwtPlotCurve;
class QwtPointPolar;

namespace bv {

class AbstractPlot;
class CartesianPlot;
class Label;
class PlotLegend;
class PolarPlot;

/// Shows datasets in a Cartesian or a polar plot, with a legend and a line that tells where the mouse is.
///
/// A subclass stores the datasets. To show one: `setOwnerPlot`, `addDatasetToCache`, `attach`, then `applyConfig`.
class BV_WIDGETS_EXPORT PlotBase : public QWidget, public WidgetBase {
    Q_OBJECT

public:
    explicit PlotBase(QWidget* parent = nullptr);
    ~PlotBase() override;

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    virtual PlotDataset* findDataset(PolarPlotCurve* curve) = 0;
    virtual PlotDataset* findDataset(QwtPlotCurve* curve) = 0;
    virtual std::list<PlotDataset*> findDatasets(UID entityID) = 0;
    virtual std::list<PlotDataset*> getAllDatasets() const = 0;

    /// Takes the dataset over.
    virtual void addDatasetToCache(PlotDataset* dataset) = 0;

    /// Takes effect with `applyConfig`, which also writes the labels and units that all datasets share into it.
    void setConfig(Plot1DCfg config) { m_config = std::move(config); }
    const Plot1DCfg& getConfig() const { return m_config; }

    /// Deletes the datasets or only detaches them, and resets the titles and axes.
    void clear(bool deleteData);

    /// Attaches every dataset to the plot of the new type.
    void setPlotType(Plot1DCfg::PlotType type);
    Plot1DCfg::PlotType getCurrentPlotType() const { return m_plotType; }
    AbstractPlot* getCurrentPlot() const;
    PlotLegend* getLegend() const { return m_legend.get(); }

    /// In the error state, the text takes the place of the plot.
    void setErrorState(bool isError, const QString& text = {});
    void setIncompatibleData();

    bool getInfoLabelVisible() const;
    void setInfoLabelVisible(bool visible);
    void setInfoText(const QString& text);
    void setInfoTextFromPosition(const QPointF& position) { setInfoText(toPositionInfoText(position, false)); }
    void setInfoTextFromPosition(const QwtPointPolar& position) { setInfoText(toPositionInfoText(position, false)); }

    /// The position is in the units of the axes.
    QString toPositionInfoText(const QPointF& position, bool multiLine) const;
    QString toPositionInfoText(const QwtPointPolar& position, bool multiLine) const;
    /// The values of a sample that a marker points at, one a line and each in full, so that they are the values
    /// stored, as the axes scale them, and neighbouring samples read apart.
    QString toSampleInfoText(const QPointF& sample) const;
    QString toSampleInfoText(const QwtPointPolar& sample) const;

    void setSelectedCurves(const std::list<UID>& entityIDs);

    /// The titles follow with `updateDatasetTitles`.
    void renameDataset(const std::string& oldName, const std::string& newName);

    /// Names the curves, by the dependency in which they differ where there is one, and numbers equal names.
    void updateDatasetTitles();

    void replot();
    void resetView();

    /// The range that the plot shown draws along the axis. None in the error state, or where the plot cannot tell.
    std::optional<std::pair<double, double>> getShownRange(AbstractPlotAxis::AxisID id) const;
    /// A sentence for each visible curve of which a logarithmic axis of the Cartesian plot leaves values out, those
    /// at or below 0.
    std::vector<std::string> describeValuesNotShown() const;
    /// Those sentences of `describeValuesNotShown` that the last call did not return: each is said once when it comes
    /// to hold, not again at every redraw while it holds.
    std::vector<std::string> takeValuesNotShownAnew();

    void requestCurveDoubleClicked(PlotDataset* dataset, bool hasControlModifier);
    void requestResetItemSelection() { Q_EMIT resetItemSelectionRequest(); }

Q_SIGNALS:
    /// A double click away from all curves.
    void resetItemSelectionRequest();
    void curveDoubleClicked(bv::PlotDataset* dataset, bool hasControlModifier);

    /// The receivers fill the information in.
    void copyRequested(bv::CopyInformation& info);
    void pasteRequested(bv::CopyInformation& info);

public Q_SLOTS:
    void applyConfig();

protected:
    virtual void clearCache() = 0;
    virtual void detachAllCached() = 0;

    void updateAxisTitles(bool repaint = false);

private:
    std::array<AbstractPlot*, 2> getPlots() const;
    void createLayout();
    void addShortcut(const char* keys, void (PlotBase::*signal)(CopyInformation&));
    void showCurrentPlot();
    void slotColorStyleChanged();

    Plot1DCfg m_config;
    Plot1DCfg::PlotType m_plotType = Plot1DCfg::Cartesian;
    bool m_isError = false;
    std::vector<std::string> m_valuesNotShownTold;
    Label* m_errorLabel;
    Label* m_infoLabel;
    QWidget* m_legendContainer;
    std::unique_ptr<PlotLegend> m_legend;
    CartesianPlot* m_cartesianPlot;
    PolarPlot* m_polarPlot;
};

} // namespace bv
