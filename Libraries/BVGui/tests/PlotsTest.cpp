/*
 * Checks how a plot axis composes its texts from the labels and units of its plot, and how plots
 * keep their settings through JSON, comparison and assignment. An axis does not hold the plot: it
 * is passed in with each call, so changed labels show at once. The last case covers the plot that
 * also has curves of stored entities.
 */
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Plots/Plot1DDataBaseCfg.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {

namespace {

using namespace test;
using Axis = Plot1DAxisCfg;

TEST(Plot1DAxisCfg, ComposesItsTextsFromThePlotsLabels)
{
    Plot1DCfg plot;
    plot.setDataLabelX("Time");
    // The blanks and the tab around the label must not reach the composed text.
    plot.setDataLabelY("  Voltage\t");
    plot.setUnitLabelY("V");
    // Without a unit the label still ends in a space.
    EXPECT_EQ(plot.getXAxisDisplayLabel(true), "Time ");
    EXPECT_EQ(plot.getYAxisDisplayLabel(true), "Voltage Real (V)");

    Axis axis(Axis::AxisQuantityComponent::Magnitude);
    axis.setValueScaling(Axis::stringToValueScalingFlag("dB 20"));
    // The flag decides whether the component's name is shown; here "Magnitude" is left out.
    EXPECT_EQ(axis.getDisplayLabel(plot, false), "Voltage (V) (dB 20)");
    EXPECT_EQ(axis.getValueDisplayString(1230, plot, true), "Voltage Magnitude = 1.230e3 (V) (dB 20)");

    plot.setUnitLabelY("");
    // Scaling of the quantity and scaling of the axis are separate settings. With both in force
    // the text names both, the quantity's first.
    axis.setIsQuantityDB10Scale(true);
    // A fixed label replaces data label, component and unit, but the decibel suffixes are still
    // added.
    axis.setAutoDetermineAxisLabel(false);
    axis.setAxisLabel("U");
    EXPECT_EQ(axis.getDisplayLabel(plot, true), "U (dB 10) (dB 20)");
    EXPECT_EQ(axis.getValueDisplayString(1230, plot, "deg", true), "U = 1.230e3 deg(dB 10) (dB 20)");
}

TEST(Plot1DAxisCfg, APhaseIsInRadiansWhateverTheUnitOfItsQuantity)
{
    // The phase of an impedance is the angle of Z, not a number of ohms; an azimuth's suffix is its unit.
    Plot1DCfg plot;
    plot.setDataLabelY("Z");
    plot.setUnitLabelY("Ohm");
    const std::pair<Axis::AxisQuantityComponent, const char*> cases[] = {
        {Axis::AxisQuantityComponent::Magnitude, "Z Magnitude (Ohm)"},
        {Axis::AxisQuantityComponent::Real, "Z Real (Ohm)"},
        {Axis::AxisQuantityComponent::Phase, "Z Phase (rad)"}};
    for (const auto& [component, label] : cases)
        EXPECT_EQ(Axis(component).getDisplayLabel(plot, true), label);
    // The suffix passed with a sample takes the place of "(rad)", and the value is shown as given,
    // without conversion.
    EXPECT_EQ(Axis(Axis::AxisQuantityComponent::Phase).getSampleDisplayString(90, plot, "deg ", true),
              "Z Phase = 90 deg ");
}

TEST(Plot1DAxisCfg, AFixedLabelSaysWhenTheValuesAreShownInDecibels)
{
    // The circuit solver fixes its plots' labels to "Voltage [V]"; under 20 log10 of the volts the axis must not say V
    // alone.
    const std::pair<const char*, const char*> cases[] = {
        {"No Scaling", "Voltage [V]"}, {"dB 10", "Voltage [V] (dB 10)"}, {"dB 20", "Voltage [V] (dB 20)"}};
    for (const auto& [scaling, label] : cases) {
        Axis axis(Axis::AxisQuantityComponent::Magnitude);
        axis.setAutoDetermineAxisLabel(false);
        axis.setAxisLabel("Voltage [V]");
        axis.setValueScaling(Axis::stringToValueScalingFlag(scaling));
        EXPECT_EQ(axis.getDisplayLabel(Plot1DCfg(), true), label) << scaling;
    }
    Axis unlabelled;
    unlabelled.setAutoDetermineAxisLabel(false);
    unlabelled.setIsQuantityDB20Scale(true);
    // With no label the suffix stands alone, without a leading space.
    EXPECT_EQ(unlabelled.getDisplayLabel(Plot1DCfg(), false), "(dB 20)");
}

TEST(Plot1DAxisCfg, AStatedPrecisionCannotExhaustMemory)
{
    // The precision is the largest 32-bit int. Used unchanged it would ask for about two billion
    // digits, so the output has to be bounded whatever the JSON states.
    const auto axis = test::readFrom<Axis>(R"({"DisplayNumberFormat":1,"DisplayNumberPrecision":2147483647})");
    EXPECT_LT(axis.getValueDisplayString(0.5, Plot1DCfg(), false).size(), 2000u);
}

TEST(Plot1DCfg, ReadsAndWritesEveryMember)
{
    const std::string axis =
        R"({"Min":-1.5,"Max":2.0,"AutoDetermineAxisLabel":false,"AxisLabel":"l","AxisQuantityComponent":"Phase",)"
        R"("AxisScale":2,"QuantityScale":4,"DisplayNumberFormat":1,"DisplayNumberPrecision":5})";
    const std::string text =
        R"({"EntityName":"n","EntityID":1,"EntityVersion":2,"ViewTitle":"t","ViewType":"1D","ViewFlags":[],)"
        R"("DockLocation":"Top","CollectionName":"c","Type":"Polar","GridVisible":false,"GridColor":)" +
        FillPainter2D(Color(1, 2, 3)).toJson() +
        R"(,"GridWidth":2.0,"Hidden":true,"LegendVisible":false,"OldTreeIcons":{"Visible":"v","Hidden":"h"},"XAxis":)" +
        axis + R"(,"YAxis":)" + Axis().toJson() +
        R"(,"DataLabelX":"dx","DataLabelY":"dy","UnitLabelX":"ux","UnitLabelY":"uy","xAxisParameter":"f","SecondaryParameter":["a","b"],)"
        R"("QueryQuantity":"q","UseLimitOfCurves":false,"VaryLineStyles":true,"NbCurveLimit":7,"ShowEntireMatrix":false,)"
        R"("ShowMatrixRow":2,"ShowMatrixColumn":3,"Queries":[)" +
        ValueComparisonDescription("f", "<", "5", "double", "Hz").toJson() +
        R"(],"PolarDegreeOrigin":90.0,"PhaseInDeg":false,"FixedDatasetLabelInfos":[{"Label":"x"}]})";

    auto plot = readFrom<Plot1DCfg>(text);
    // Reading the same text a second time shows that lists such as the queries are replaced and
    // not appended to.
    plot.setFromJsonObject(parsed(text).getConstObject());
    EXPECT_EQ(plot.toJson(), text);
    EXPECT_EQ(plot.getShowMatrixRowEntry(), 2);

    Plot1DCfg other = plot;
    // The curve limit and the queries do not take part in the comparison.
    other.setLimitOfCurves(1);
    other.setQueries({});
    EXPECT_EQ(other, plot);
    other.setYAxisIsLogScale(true);
    EXPECT_NE(other, plot);
    // Starting again from an equal plot leaves the grid colour as the sole difference. It is
    // compared by the painter's content.
    other = plot;
    other.setGridColor(std::make_unique<FillPainter2D>());
    EXPECT_NE(other, plot);
}

TEST(Plot1DDataBaseCfg, UpdatesTheCurvesOfOneEntity)
{
    Plot1DDataBaseCfg plot;
    // The first two numbers of a curve are its entity and its version.
    plot.setCurves({{7, 1, "a"}, {7, 2, "b"}, {8, 1, "c"}});
    // Assigning a plain plot replaces the common settings and must leave the curves alone.
    plot = Plot1DCfg();
    // The result tells whether some curve changed. The first call lifts curve "a" from version 1
    // to 2; the second finds nothing left to do.
    EXPECT_TRUE(plot.updateCurveVersion(7, 2));
    EXPECT_FALSE(plot.updateCurveVersion(7, 2));

    // Reading its own form must neither lose the three curves nor double them.
    plot.setFromJsonObject(parsed(plot.toJson()).getConstObject());
    std::vector<UID> versions;
    for (const Plot1DCurveCfg& curve : plot.getCurves())
        versions.push_back(curve.getEntityVersion());
    EXPECT_THAT(versions, testing::ElementsAre(2, 2, 1));
}

} // namespace

} // namespace bv
