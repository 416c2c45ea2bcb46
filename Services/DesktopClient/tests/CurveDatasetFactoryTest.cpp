#include "DesktopClient/Plots/CurveDatasetFactory.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVGui/Painters/PainterRainbowIterator.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVWidgets/Plots/PlotDataset.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <cmath>
#include <memory>

namespace {

bv::DataPointDecoder decoder(const std::string& label, const std::string& unit = {})
{
    bv::DataPointDecoder result;
    result.setFieldName(label + "_field");
    result.setLabel(label);
    bv::TupleInstance tuple("double");
    if (!unit.empty())
        tuple.setTupleUnits({unit});
    result.setTupleInstance(tuple);
    return result;
}

/// A sweep over "Frequency" with the parameters "Width" and "Run"; "Run" can be made secondary.
class CurveFactory : public bv::test::WidgetTest {
protected:
    CurveFactory()
    {
        plot.setXAxisParameter("Frequency");
        plot.setXAxisQuantityComponent(bv::Plot1DAxisCfg::AxisQuantityComponent::XData);
        bv::DataLakeAccessCfg access;
        access.addFieldDecoderQuantity(decoder("S11", "dB"));
        access.addFieldDecoderSeries(decoder("Sweep"));
        access.addFieldDecoderParameter(decoder("Frequency", "Hz"));
        access.addFieldDecoderParameter(decoder("Width", "mm"));
        access.addFieldDecoderParameter(decoder("Run"));
        curve.setTitle("S11");
        curve.setDataAccessConfig(std::move(access));
    }

    std::list<CurveDatasetFactory::CurveData> group(const std::string& documents)
    {
        bv::JsonDocument array;
        EXPECT_TRUE(array.fromJson(documents)) << documents;
        return CurveDatasetFactory().createCurves(plot, curve, array.getConstArray(), xAxisUnit);
    }

    static std::string point(double x, const std::string& width, const std::string& y, const std::string& run = "1")
    {
        char xText[64];
        std::snprintf(xText, sizeof xText, "%.17g", x);
        return R"({"Quantity": "S11", "Series": "Sweep", "Frequency": )" + std::string(xText) + R"(, "Width": )" +
               width + R"(, "Run": )" + run + R"(, "Values": )" + y + "}";
    }

    static std::string join(const std::vector<std::string>& points)
    {
        std::string text = "[";
        for (const auto& p : points)
            text += (text.size() > 1 ? "," : "") + p;
        return text + "]";
    }

    bv::Plot1DCfg plot;
    bv::Plot1DCurveCfg curve;
    std::string xAxisUnit;
};

std::string valueOf(const bv::DatasetDependencyInfos& infos, const std::string& label)
{
    const auto dependency = infos.getDependency(label);
    return dependency ? dependency->getValue() : "<none>";
}

} // namespace

TEST_F(CurveFactory, SinForTwoWidthsGivesTwoCurvesOfTheClosedForm)
{
    std::vector<std::string> points;
    for (int i = 0; i < 20; ++i)
        for (const double width : {1.0, 2.0}) {
            const double x = 0.1 * i;
            char y[64];
            std::snprintf(y, sizeof y, "%.17g", std::sin(width * x));
            points.push_back(point(x, width == 1.0 ? "1.0" : "2.0", y, std::to_string(i)));
        }
    plot.setSecondaryParameter({"Run"});

    auto curves = group(join(points));
    EXPECT_EQ(xAxisUnit, "Hz");
    ASSERT_EQ(curves.size(), 2u);
    double width = 1.0;
    for (const auto& family : curves) {
        EXPECT_EQ(valueOf(family.dependencies, "Width"), width == 1.0 ? "1.0" : "2.0");
        EXPECT_EQ(valueOf(family.dependencies, "Quantity"), "S11");
        EXPECT_EQ(valueOf(family.dependencies, "Run"), "<none>") << "a secondary parameter never splits a curve";
        ASSERT_EQ(family.xValues.size(), 20u);
        ASSERT_EQ(family.secondaryDependencies.size(), 20u);
        for (size_t i = 0; i < 20; ++i) {
            EXPECT_EQ(family.xValues[i], 0.1 * static_cast<double>(i)) << "x keeps the stored double";
            EXPECT_NEAR(family.yValues[i].toDouble(), std::sin(width * family.xValues[i]), 1e-15);
            EXPECT_EQ(valueOf(family.secondaryDependencies[i], "Run"), std::to_string(i));
        }
        width = 2.0;
    }

    auto datasets = CurveDatasetFactory().createDatasets(plot, curves, curve, xAxisUnit);
    ASSERT_EQ(datasets.size(), 2u);
    for (bv::PlotDataset* dataset : datasets) {
        const auto owned = std::unique_ptr<bv::PlotDataset>(dataset);
        EXPECT_EQ(dataset->getXAxisUnit(), "Hz");
        EXPECT_EQ(dataset->getPlotData().getXValues().size(), 20u);
        EXPECT_EQ(dataset->getSecondaryDependencyInfos().size(), 20u);
        EXPECT_NE(dataset->getConfig().getLinePen().getStyle(), bv::LineStyle::None);
    }
}

TEST_F(CurveFactory, PointsOfANarrowSweepStayApart)
{
    // 1 Hz apart at 10 GHz: single precision would put all five on one value.
    std::vector<std::string> points;
    for (int i = 0; i < 5; ++i)
        points.push_back(point(10.0e9 + i, "1", "0.5"));
    const auto curves = group(join(points));
    ASSERT_EQ(curves.size(), 1u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(curves.front().xValues[i], 10.0e9 + i);
}

TEST_F(CurveFactory, PointsWithoutANumberAreLeftOutWithOneWarning)
{
    const bv::test::LogCapture log;
    const auto curves =
        group(join({point(1, "1", "null"), point(2, "1", "0.5"), point(3, "1", "null"), point(4, "2", "null")}));
    ASSERT_EQ(curves.size(), 1u) << "a family of skipped points is not made";
    EXPECT_EQ(curves.front().xValues, std::vector<double>{2.0});
    EXPECT_EQ(curves.front().yValues.size(), 1u);
    EXPECT_EQ(curves.front().secondaryDependencies.size(), 1u);
    EXPECT_TRUE(log.contains("3 NaN entries were found among the x/y-axis values. Such entries are not included in the "
                             "plot and are skipped."));
}

TEST_F(CurveFactory, ParameterValuesNameTheirCurve)
{
    const auto curves = group(join({point(1, "null", "1"), point(2, R"("abc")", "1"), point(3, R"("abc")", "2"),
                                    R"({"Quantity": "S11", "Series": "Sweep", "Width": 1, "Values": 1})"}));
    ASSERT_EQ(curves.size(), 2u) << "the point without an x value is skipped";
    EXPECT_EQ(valueOf(curves.front().dependencies, "Width"), "Invalid");
    EXPECT_EQ(valueOf(curves.back().dependencies, "Width"), "\"abc\"");
    EXPECT_EQ(curves.back().xValues.size(), 2u);
}

TEST_F(CurveFactory, AnXValueThatIsNoNumberFailsTheCurve)
{
    for (const char* x : {R"("1")", "null", "18446744073709551615", "[1]"}) {
        const std::string document =
            std::string(R"([{"Quantity": "S11", "Series": "Sweep", "Frequency": )") + x + R"(, "Values": 1}])";
        EXPECT_THROW(group(document), std::invalid_argument) << x;
    }
}

TEST_F(CurveFactory, AMatrixEntryAndAComplexFamily)
{
    curve.setMatrixIndex(2);
    auto curves = group(R"([{"Quantity": "S11", "Series": "Sweep", "Frequency": 1, "Values_2": {"real": 1, "imag": 2}},
                            {"Quantity": "S11", "Series": "Sweep", "Frequency": 2, "Values_2": 3.0, "Values": 9}])");
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves.front().yValues.size(), 2u);
    EXPECT_TRUE(curves.front().yValues[0].isComplex());

    plot.setXAxisQuantityComponent(bv::Plot1DAxisCfg::AxisQuantityComponent::XData);
    auto datasets = CurveDatasetFactory().createDatasets(plot, curves, curve, xAxisUnit);
    ASSERT_EQ(datasets.size(), 1u);
    const auto owned = std::unique_ptr<bv::PlotDataset>(datasets.front());
    EXPECT_EQ(owned->getPlotData().getXValues(), (std::vector<double>{1.0, 2.0}));
}

TEST_F(CurveFactory, OnePointIsASymbolWithoutLineAndOtherComponentsHaveNoX)
{
    plot.setXAxisQuantityComponent(bv::Plot1DAxisCfg::AxisQuantityComponent::Magnitude);
    bv::PainterRainbowIterator rainbow;
    curve.setLinePenPainter(rainbow.getNextPainter());
    auto curves = group(join({point(5, "1", "1"), point(6, "1", "2"), point(7, "2", "3")}));
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves.front().xValues, (std::vector<double>{0.0, 0.0}));

    auto datasets = CurveDatasetFactory().createDatasets(plot, curves, curve, xAxisUnit);
    ASSERT_EQ(datasets.size(), 2u);
    const auto line = std::unique_ptr<bv::PlotDataset>(datasets.front());
    const auto single = std::unique_ptr<bv::PlotDataset>(datasets.back());
    EXPECT_NE(line->getConfig().getLinePen().getStyle(), bv::LineStyle::None);
    EXPECT_EQ(line->getConfig().getPointSymbol(), bv::Plot1DCurveCfg::Symbol::None);
    EXPECT_EQ(single->getConfig().getLinePen().getStyle(), bv::LineStyle::None);
    EXPECT_NE(single->getConfig().getPointSymbol(), bv::Plot1DCurveCfg::Symbol::None);

    uint32_t first = 99, second = 99;
    EXPECT_TRUE(bv::PainterRainbowIterator::tryGetRainbowIndex(line->getConfig().getLinePen().getPainter(), first));
    EXPECT_TRUE(bv::PainterRainbowIterator::tryGetRainbowIndex(single->getConfig().getPointFillPainter(), second));
    EXPECT_NE(first, second) << "each curve gets the next rainbow colour";
}

TEST_F(CurveFactory, TheXAxisIsNamedAfterTheDecoderOfItsParameter)
{
    // "Frequency" in Hz is a decoder of the curve; "Run" has no unit; "Temperature" is no decoder at all.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Frequency", "Frequency", "Hz"}, {"Run", "Run", "kept"}, {"Temperature", "Temperature", "kept"}};
    for (const auto& [parameter, label, unit] : cases) {
        bv::Plot1DCfg axis;
        axis.setUnitLabelX("kept");
        axis.setXAxisParameter(parameter);
        CurveDatasetFactory::labelXAxis(axis, curve);
        EXPECT_EQ(axis.getDataLabelX(), label) << parameter;
        EXPECT_EQ(axis.getUnitLabelX(), unit) << parameter;
        EXPECT_EQ(axis.getXAxisDisplayLabel(false), std::string(label) + " (" + unit + ")") << parameter;
    }
}
