/*
 * Carries the whole configuration of a 1D plot view as plain values: the data asked for, the
 * appearance, the labels and units, and two Plot1DAxisCfg objects. The setters store what they are
 * given without checking it or adjusting other members, so settings that depend on each other have
 * to be set together by the caller. The axis methods forward to m_xAxis and m_yAxis. For display
 * labels the call also passes the plot itself, because the axis reads the data and unit labels
 * from it.
 */
#pragma once

#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVGui/Navigation/NavigationTreeItemIcon.h"
#include "BVGui/Painters/Painter2DContainer.h"
#include "BVGui/Plots/Plot1DAxisCfg.h"
#include "BVGui/Views/WidgetViewBase.h"

namespace bv {

/// A 1D plot view: where its data come from, how it looks, and its two axes.
class BV_GUI_EXPORT Plot1DCfg : public WidgetViewBase {
public:
    // The enumerators are unscoped, so they are written Plot1DCfg::Polar. In JSON the type appears
    // as its text and not as this number.
    enum PlotType : int32_t { Cartesian, Polar };
    using AxisQuantityComponent = Plot1DAxisCfg::AxisQuantityComponent;

    // A struct of its own matches the JSON form, in which each label is an object and not a bare
    // string.
    struct DependencyLabelInfo {
        std::string label;
    };

    // These texts are also the stored form of the type, so changing one affects plots that are
    // already saved.
    static std::string toString(PlotType type);
    static PlotType stringToPlotType(std::string_view text);
    static std::list<std::string> getPlotTypeStringList();

    // The view type is fixed here; everything else starts from the member initialisers at the end
    // of the class.
    Plot1DCfg() : WidgetViewBase(ViewType::View1D, entityViewFlags) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Leaves out the matrix entries shown, the curve limit, the queries, the fixed labels, the tuple settings and the
    /// unit of the phase.
    bool operator==(const Plot1DCfg& other) const;

    /// No setter enforces it.
    bool invariant() const { return -360.0 < m_polarDegreeOrigin && m_polarDegreeOrigin < 360.0; }

    /// The result collection in the data lake, and what is asked of it.
    const std::string& getCollectionName() const { return m_collectionName; }
    // Like the other setters that take a string or list by value, this one moves its argument in,
    // so a caller that passes a temporary or uses std::move avoids a copy.
    void setCollectionName(std::string collectionName) { m_collectionName = std::move(collectionName); }
    const std::list<ValueComparisonDescription>& getQueries() const { return m_queries; }
    // Replaces the whole list; to add one query, copy getQueries(), extend the copy and set it.
    void setQueries(std::list<ValueComparisonDescription> queries) { m_queries = std::move(queries); }
    const std::string& getQueryQuantity() const { return m_queryQuantity; }
    void setQueryQuantity(std::string queryQuantity) { m_queryQuantity = std::move(queryQuantity); }

    /// The label of the parameter whose values are the x data.
    const std::string& getXAxisParameter() const { return m_xAxisParameter; }
    void setXAxisParameter(std::string xAxisParameter) { m_xAxisParameter = std::move(xAxisParameter); }
    const std::list<std::string>& getSecondaryParameter() const { return m_secondaryParameter; }
    void setSecondaryParameter(std::list<std::string> parameter) { m_secondaryParameter = std::move(parameter); }

    /// The dependencies that all plotted datasets share.
    const std::list<DependencyLabelInfo>& getFixedDatasetLabelInfos() const { return m_fixedDatasetLabelInfos; }
    void setFixedDatasetLabelInfos(std::list<DependencyLabelInfo> infos)
    {
        m_fixedDatasetLabelInfos = std::move(infos);
    }

    /// The tuple settings are not part of the JSON form.
    const std::string& getTupleType() const { return m_tupleType; }
    const std::string& getTupleFormat() const { return m_tupleFormat; }
    // After loading from JSON these have to be set again, since setFromJsonObject() doesn't touch
    // them.
    void setTupleSettings(std::string type, std::string format);

    bool getShowEntireMatrix() const { return m_showEntireMatrix; }
    // Keeps the row and column, so an entry selected earlier is still there when this is switched
    // back to false.
    void setShowEntireMatrix(bool showEntireMatrix) { m_showEntireMatrix = showEntireMatrix; }
    int getShowMatrixRowEntry() const { return m_matrixRow; }
    void setShowMatrixRowEntry(int matrixRow) { m_matrixRow = matrixRow; }
    int getShowMatrixColumnEntry() const { return m_matrixColumn; }
    void setShowMatrixColumnEntry(int matrixColumn) { m_matrixColumn = matrixColumn; }

    PlotType getPlotType() const { return m_plotType; }
    // Changes the type alone: the axes and the polar origin keep their values.
    void setPlotType(PlotType plotType) { m_plotType = plotType; }
    bool getHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    bool getLegendVisible() const { return m_legendVisible; }
    void setLegendVisible(bool legendVisible) { m_legendVisible = legendVisible; }
    bool getVaryLineStyles() const { return m_varyLineStyles; }
    void setVaryLineStyles(bool varyLineStyles) { m_varyLineStyles = varyLineStyles; }
    bool getUseLimitNbOfCurves() const { return m_useLimitOfCurves; }
    // The number is kept apart from the switch, so turning the limit off and on again brings back
    // the same limit.
    void setUseLimitNbOfCurves(bool useLimitOfCurves) { m_useLimitOfCurves = useLimitOfCurves; }
    int getLimitOfCurves() const { return m_limitOfCurves; }
    // Zero and negative numbers are stored as given, so code that applies the limit has to be
    // ready for them.
    void setLimitOfCurves(int limitOfCurves) { m_limitOfCurves = limitOfCurves; }
    const NavigationTreeItemIcon& getOldTreeIcons() const { return m_oldTreeIcons; }
    void setOldTreeIcons(NavigationTreeItemIcon oldTreeIcons) { m_oldTreeIcons = std::move(oldTreeIcons); }

    bool getGridVisible() const { return m_gridVisible; }
    void setGridVisible(bool gridVisible) { m_gridVisible = gridVisible; }
    double getGridLineWidth() const { return m_gridLineWidth; }
    void setGridLineWidth(double gridLineWidth) { m_gridLineWidth = gridLineWidth; }
    // The painter still belongs to the plot, so the caller must not delete it or hold on to it
    // across setGridColor(). It can be null, which operator== allows for.
    const Painter2D* getGridColor() const { return m_gridColor.getPainter(); }
    // Takes over the painter; the caller's pointer is empty afterwards.
    void setGridColor(std::unique_ptr<Painter2D> painter) { m_gridColor.setPainter(std::move(painter)); }

    /// The angle, in degrees, at which a polar plot places 0.
    double getPolarDegreeOrigin() const { return m_polarDegreeOrigin; }
    // Both bounds of invariant() are exclusive: 359.5 and -90 keep it, while 360 breaks it and
    // should be passed as 0, the same direction. NaN breaks it too, as it fails both comparisons.
    void setPolarDegreeOrigin(double origin) { m_polarDegreeOrigin = origin; }
    bool getPhaseInDeg() const { return m_phaseInDeg; }
    void setPhaseInDeg(bool phaseInDeg) { m_phaseInDeg = phaseInDeg; }

    const std::string& getDataLabelX() const { return m_dataLabelX; }
    // This is the name of the quantity that an axis with an automatic label puts into its title
    // and before its values. Surrounding blanks are trimmed there.
    void setDataLabelX(std::string dataLabelX) { m_dataLabelX = std::move(dataLabelX); }
    const std::string& getDataLabelY() const { return m_dataLabelY; }
    void setDataLabelY(std::string dataLabelY) { m_dataLabelY = std::move(dataLabelY); }
    const std::string& getUnitLabelX() const { return m_unitLabelX; }
    // Give the unit without brackets, since the axis adds them: "Hz" is shown as "(Hz)". An empty
    // unit leaves the brackets out.
    void setUnitLabelX(std::string unitLabelX) { m_unitLabelX = std::move(unitLabelX); }
    const std::string& getUnitLabelY() const { return m_unitLabelY; }
    void setUnitLabelY(std::string unitLabelY) { m_unitLabelY = std::move(unitLabelY); }

    // The reference is to the plot's own member, so it sees later changes and must not outlive the
    // plot.
    const Plot1DAxisCfg& getXAxis() const { return m_xAxis; }
    // Replaces every setting of the axis, its component included. A default-constructed
    // Plot1DAxisCfg has the component Undefined and would take its texts from the y labels, so
    // build the new axis with XData.
    void setXAxis(Plot1DAxisCfg xAxis) { m_xAxis = std::move(xAxis); }
    double getXAxisMin() const { return m_xAxis.getMin(); }
    // Doesn't switch automatic scaling off, which is on by default and makes the limits count for
    // nothing. To fix a range, also call setXAxisIsAutoScale(false). Nothing checks that the
    // minimum lies below the maximum.
    void setXAxisMin(double min) { m_xAxis.setMin(min); }
    double getXAxisMax() const { return m_xAxis.getMax(); }
    void setXAxisMax(double max) { m_xAxis.setMax(max); }
    bool getXAxisIsAutoScale() const { return m_xAxis.getIsAutoScale(); }
    // Changes only its own bit, so the logarithmic setting and the stored limits survive.
    void setXAxisIsAutoScale(bool on) { m_xAxis.setIsAutoScale(on); }
    bool getXAxisIsLogScale() const { return m_xAxis.getIsLogScale(); }
    void setXAxisIsLogScale(bool on) { m_xAxis.setIsLogScale(on); }
    const std::string& getXAxisLabel() const { return m_xAxis.getAxisLabel(); }
    // Has no visible effect until setXAxisLabelAutoDetermine(false) is called, as the automatic
    // title ignores this text.
    void setXAxisLabel(const std::string& label) { m_xAxis.setAxisLabel(label); }
    bool getXAxisLabelAutoDetermine() const { return m_xAxis.getAutoDetermineAxisLabel(); }
    void setXAxisLabelAutoDetermine(bool on) { m_xAxis.setAutoDetermineAxisLabel(on); }
    AxisQuantityComponent getXAxisQuantityComponent() const { return m_xAxis.getQuantityComponent(); }
    void setXAxisQuantityComponent(AxisQuantityComponent component) { m_xAxis.setQuantityComponent(component); }
    String::DisplayNumberFormat getXAxisDisplayNumberFormat() const { return m_xAxis.getDisplayNumberFormat(); }
    void setXAxisDisplayNumberFormat(String::DisplayNumberFormat format) { m_xAxis.setDisplayNumberFormat(format); }
    int getXAxisDisplayNumberPrecision() const { return m_xAxis.getDisplayNumberPrecision(); }
    // Applies to texts from getValueDisplayString(); sample texts are written in full whatever is
    // set here.
    void setXAxisDisplayNumberPrecision(int precision) { m_xAxis.setDisplayNumberPrecision(precision); }
    // The axis keeps no pointer back to its plot, so it is given *this on each call. That way a
    // copied plot labels its axes from its own texts and not from those of the plot it was copied
    // from.
    std::string getXAxisDisplayLabel(bool withComponent) const { return m_xAxis.getDisplayLabel(*this, withComponent); }

    const Plot1DAxisCfg& getYAxis() const { return m_yAxis; }
    // Also the way to set what has no method here, such as dB scaling: copy getYAxis(), call
    // setIsQuantityDB20Scale(true) on the copy and pass it in.
    void setYAxis(Plot1DAxisCfg yAxis) { m_yAxis = std::move(yAxis); }
    double getYAxisMin() const { return m_yAxis.getMin(); }
    // As on the x axis, the limit is applied only while automatic scaling is off.
    void setYAxisMin(double min) { m_yAxis.setMin(min); }
    double getYAxisMax() const { return m_yAxis.getMax(); }
    void setYAxisMax(double max) { m_yAxis.setMax(max); }
    bool getYAxisIsAutoScale() const { return m_yAxis.getIsAutoScale(); }
    void setYAxisIsAutoScale(bool on) { m_yAxis.setIsAutoScale(on); }
    bool getYAxisIsLogScale() const { return m_yAxis.getIsLogScale(); }
    // Concerns the scale of the axis alone. The dB scaling of the values is a separate set of
    // flags, and only that one adds a note such as "(dB 20)" to the texts.
    void setYAxisIsLogScale(bool on) { m_yAxis.setIsLogScale(on); }
    const std::string& getYAxisLabel() const { return m_yAxis.getAxisLabel(); }
    void setYAxisLabel(const std::string& label) { m_yAxis.setAxisLabel(label); }
    bool getYAxisLabelAutoDetermine() const { return m_yAxis.getAutoDetermineAxisLabel(); }
    void setYAxisLabelAutoDetermine(bool on) { m_yAxis.setAutoDetermineAxisLabel(on); }
    AxisQuantityComponent getYAxisQuantityComponent() const { return m_yAxis.getQuantityComponent(); }
    // XData would make this axis show the x labels and units, and Phase makes its unit radians
    // whatever getUnitLabelY() says.
    void setYAxisQuantityComponent(AxisQuantityComponent component) { m_yAxis.setQuantityComponent(component); }
    String::DisplayNumberFormat getYAxisDisplayNumberFormat() const { return m_yAxis.getDisplayNumberFormat(); }
    void setYAxisDisplayNumberFormat(String::DisplayNumberFormat format) { m_yAxis.setDisplayNumberFormat(format); }
    int getYAxisDisplayNumberPrecision() const { return m_yAxis.getDisplayNumberPrecision(); }
    void setYAxisDisplayNumberPrecision(int precision) { m_yAxis.setDisplayNumberPrecision(precision); }
    // With the data label "Voltage", the unit "V" and the default component, this gives "Voltage
    // Real (V)" with the component and "Voltage (V)" without.
    std::string getYAxisDisplayLabel(bool withComponent) const { return m_yAxis.getDisplayLabel(*this, withComponent); }

private:
    // The field table names the private members by pointer, which needs this access.
    friend struct json::FieldTable<Plot1DCfg>;

    std::string m_collectionName;
    std::list<ValueComparisonDescription> m_queries;
    std::string m_queryQuantity;
    std::string m_xAxisParameter;
    std::list<std::string> m_secondaryParameter;
    std::list<DependencyLabelInfo> m_fixedDatasetLabelInfos;
    std::string m_tupleType;
    std::string m_tupleFormat;
    bool m_showEntireMatrix = true;
    int m_matrixRow = 1;
    int m_matrixColumn = 1;

    PlotType m_plotType = Cartesian;
    bool m_hidden = false;
    bool m_legendVisible = true;
    bool m_varyLineStyles = false;
    bool m_useLimitOfCurves = true;
    int m_limitOfCurves = 25;
    NavigationTreeItemIcon m_oldTreeIcons;
    bool m_gridVisible = true;
    double m_gridLineWidth = 0.4;
    Painter2DContainer m_gridColor;
    double m_polarDegreeOrigin = 0.0;
    bool m_phaseInDeg = true;

    std::string m_dataLabelX;
    std::string m_dataLabelY;
    std::string m_unitLabelX;
    std::string m_unitLabelY;
    // The two components make the axes differ from the start: XData sends the x axis to the x
    // labels and units, while Real keeps the y axis on the y labels.
    Plot1DAxisCfg m_xAxis{AxisQuantityComponent::XData};
    Plot1DAxisCfg m_yAxis{AxisQuantityComponent::Real};
};

} // namespace bv
