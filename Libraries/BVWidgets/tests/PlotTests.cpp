/*
 * Tests the plots from the data up: derived values, the reduction of points to pixels, and then
 * whole Cartesian and polar plots. The fixture holds one configuration and one visible plot. Tests
 * add datasets, change the configuration and call apply, which renders the plot so that positions
 * in data units can be turned into pixels. Results are read back from axis ranges, label texts and
 * the colour of the curve in the picture. Mouse and wheel helpers send their events to the canvas
 * of the plot type in use, so they depend on an applied configuration.
 */
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Text/NumberText.h"
#include "BVWidgets/Controls/InteractiveLabel.h"
#include "BVWidgets/Plots/Cartesian/CartesianPlot.h"
#include "BVWidgets/Plots/Cartesian/CartesianPlotCurve.h"
#include "BVWidgets/Plots/Data/PlotPointMapper.h"
#include "BVWidgets/Plots/Legend/PlotLegend.h"
#include "BVWidgets/Plots/Plot.h"
#include "BVWidgets/Plots/PlotScaleDraw.h"
#include "BVWidgets/Plots/Polar/PolarPlot.h"
#include "BVWidgets/Plots/Polar/PolarPlotCurve.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QPainter>

#include <numbers>
#include <qwt_plot_marker.h>
#include <qwt_scale_engine.h>
#include <random>

namespace bv {
namespace {

using std::numbers::pi;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;
using PlotQuantity = PlotDatasetData::Quantity;
using PlotScaling = Plot1DAxisCfg::ValueScalingFlag;

TEST(PlotData, DerivesDisplayValuesFromQuantityAndScaling)
{
    PlotDatasetData data({1, 2, 3}, {{100, 0}, {0, 1}, {-3, -4}}, PlotQuantity::XData, PlotQuantity::Real);
    // The third sample, -3 - 4j, has the magnitude 5, which is 20 * log10(5) = 13.9794 in dB, and
    // the phase atan2(-4, -3) = -2.2143. Values at or below 0 have no logarithm and are set to
    // -200 dB, as the real parts 0 and -3 show.
    const std::tuple<PlotQuantity, PlotScaling, std::vector<double>> cases[] = {
        {PlotQuantity::Magnitude, PlotScaling::NoScaling, {100, 1, 5}},
        {PlotQuantity::Magnitude, PlotScaling::DB20, {40, 0, 13.9794}},
        {PlotQuantity::Real, PlotScaling::DB10, {20, -200, -200}},
        {PlotQuantity::Phase, PlotScaling::NoScaling, {0, pi / 2, -2.2143}},
        {PlotQuantity::Imaginary, PlotScaling::NoScaling, {0, 1, -4}},
        {PlotQuantity::XData, PlotScaling::NoScaling, {1, 2, 3}},
    };
    for (const auto& [quantity, scaling, expected] : cases) {
        // Passing false puts off the calculation, so that quantity and scaling take effect
        // together in updateData.
        data.setYQuantity(quantity, false);
        data.setYValueScaling(scaling, false);
        data.updateData();
        EXPECT_THAT(data.getYValues(), testing::Pointwise(DoubleNear(1e-4), expected));
    }

    test::LogCapture log;
    // The accessor is fetched once and used to the end: it has to follow later changes, even the
    // assignment of a whole new dataset to data.
    const CartesianPlotDatasetData* accessor = data.getCartesianAccessor();
    data.setYQuantity(PlotQuantity::Undefined);
    EXPECT_THAT(log.takeTexts(), ElementsAre("Undefined quantity. No values applied."));
    EXPECT_EQ(accessor->size(), 0u);

    data = PlotDatasetData({1, 2, 3}, {5, NAN, 7});
    data.setYQuantity(PlotQuantity::Phase);
    // Real data has no phase to derive, so the values stay as they are. The NaN is left out of the
    // bounds, which span 1 to 3 in x and 5 to 7 in y.
    EXPECT_EQ(accessor->boundingRect(), QRectF(1, 5, 2, 2));
}

TEST(PlotMapper, ThinsPointsByStrideAndPixel)
{
    // A default scale map takes 0 to 1 onto 0 to 1, so the data values are pixel positions before
    // rounding.
    const QwtScaleMap identity;
    const QwtPointSeriesData series({{0, 0}, {0.4, 0}, {2.5, 1}, {0, 0}, {NAN, 1}, {20, 1}, {5, 5}});
    // Rounding takes 0.4 to 0 and 2.5 to 3, and the NaN is dropped throughout. With a rectangle,
    // the point at x = 20 falls outside, and weeding removes any pixel hit before. Without one,
    // weeding removes just repeats in a row, so the later (0, 0) stays. A stride of 5 takes the
    // samples 0 and 5.
    const std::tuple<PlotPointMapper::TransformationFlags, QRectF, int, QPolygon> cases[] = {
        {{}, {0, 0, 10, 10}, 1, {{0, 0}, {0, 0}, {3, 1}, {0, 0}, {5, 5}}},
        {PlotPointMapper::WeedOutPoints, {0, 0, 10, 10}, 1, {{0, 0}, {3, 1}, {5, 5}}},
        {PlotPointMapper::WeedOutPoints, {}, 1, {{0, 0}, {3, 1}, {0, 0}, {20, 1}, {5, 5}}},
        {{}, {}, 5, {{0, 0}, {20, 1}}},
    };
    PlotPointMapper mapper;
    for (const auto& [flags, rect, interval, expected] : cases) {
        mapper.setFlags(flags);
        mapper.setBoundingRect(rect);
        PlotPointMapper::IntervalInfo stride{interval, 0};
        EXPECT_EQ(mapper.toPoints(identity, identity, &series, 0, 6, stride), expected) << interval;
    }

    // The stride goes on across calls. Samples 0 and 3 are taken from the first range, so the next
    // one is 6 and not 4.
    PlotPointMapper::IntervalInfo carried{3, 0};
    mapper.toPoints(identity, identity, &series, 0, 3, carried);
    EXPECT_EQ(mapper.toPoints(identity, identity, &series, 4, 6, carried), QPolygon({QPoint(5, 5)}));

    mapper.setBoundingRect({2, 0, 10, 10});
    // The image starts at the rectangle's corner (2, 0), so the sample at (5, 5) lies at pixel (3,
    // 5). A pen width of 1 and one of 2 must both hit it.
    for (const int width : {1, 2})
        EXPECT_EQ(mapper.toImage(identity, identity, &series, 0, 6, {Qt::red, double(width)}, false).pixelColor(3, 5),
                  Qt::red);
}

TEST(PlotMapper, ReductionKeepsThePicture)
{
    // The fixed seed makes each run draw the same noise.
    std::mt19937 random(7);
    std::normal_distribution noise(0.0, 8.0);
    QList<QPointF> points;
    // The x values run from 0 to just below 100 and round to the 101 columns 0 to 100, with about
    // 500 points in each.
    for (int i = 0; i < 50'000; ++i)
        points << QPointF(i / 500.0, 50 + noise(random));
    const QwtPointSeriesData series(points);

    const auto draw = [&](PlotPointMapper::TransformationFlags flags, qsizetype maxPoints) {
        PlotPointMapper mapper;
        mapper.setFlags(flags);
        PlotPointMapper::IntervalInfo all;
        const QPolygon polyline = mapper.toPolygon({}, {}, &series, 0, points.size() - 1, all);
        EXPECT_LE(polyline.size(), maxPoints);

        // The highest and lowest point of each column, and where the line enters and leaves it.
        std::map<int, std::array<int, 4>> columns;
        for (const QPoint& point : polyline) {
            // try_emplace inserts only for the first point of a column and otherwise returns the
            // stored entry. The entry value is thus never overwritten, while minimum, maximum and
            // exit follow the later points.
            auto& [entry, min, max, exit] =
                columns.try_emplace(point.x(), std::array{point.y(), point.y(), point.y(), 0}).first->second;
            min = std::min(min, point.y());
            max = std::max(max, point.y());
            exit = point.y();
        }
        return columns;
    };
    // Four points per column are enough to keep these four values, so the reduced line must have
    // the same columns as the full one.
    EXPECT_EQ(draw(PlotPointMapper::WeedOutIntermediatePoints, 4 * 101), draw({}, 50'000));
}

class Plots : public test::WidgetTest {
protected:
    Plots()
    {
        for (const auto setFormat : {&Plot1DCfg::setXAxisDisplayNumberFormat, &Plot1DCfg::setYAxisDisplayNumberFormat})
            (config.*setFormat)(String::Decimal);
        config.setXAxisDisplayNumberPrecision(2);
        config.setYAxisDisplayNumberPrecision(2);
        config.setGridColor(std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::PlotGrid));
        config.setGridLineWidth(1);
        plot.resize(760, 520);
        show(plot);
    }

    static DatasetDependencyInfos dependencies(std::initializer_list<std::array<const char*, 3>> entries)
    {
        // An entry written with two strings leaves the third pointer null, which stands for no
        // unit.
        DatasetDependencyInfos infos;
        for (const auto& [label, value, unit] : entries) {
            DatasetDependencyInfo info;
            info.setLabel(label);
            info.setValue(value);
            info.setUnit(unit ? unit : "");
            infos.addDependency(info);
        }
        return infos;
    }

    // Curves are numbered from 1 in the order they are added, and tests refer to these numbers
    // later. The owner is set before the dataset goes into the cache and is attached. The default
    // colour is the red that isRedAt looks for.
    PlotDataset* add(const std::string& name, PlotDatasetData data, const Color& color = {255, 0, 0})
    {
        Plot1DCurveCfg curve(plot.getAllDatasets().size() + 1, 1, name);
        curve.setLinePen({2.0, color});
        auto* dataset = new PlotDataset(nullptr, curve, std::move(data));
        dataset->setOwnerPlot(&plot);
        plot.addDatasetToCache(dataset);
        dataset->attach();
        return dataset;
    }

    /// 1 / (1 + j f / corner), at f = 0 and from 0.01 to 100.
    static PlotDatasetData lowPass(double corner)
    {
        // The sample at f = 0 comes first and has no place on a logarithmic axis. The 81 others
        // have 20 steps per decade, so f = 1 is sample 41 of 82.
        std::vector<double> f{0};
        for (int i = -40; i <= 40; ++i)
            f.push_back(std::pow(10, i / 20.0));
        std::vector<std::complex<double>> gain;
        for (const double frequency : f)
            gain.push_back(1.0 / std::complex(1.0, frequency / corner));
        return {f, gain, PlotQuantity::XData, PlotQuantity::Real};
    }

    /// r = 1 + cos φ
    static PlotDatasetData cardioid(double fullTurn)
    {
        std::vector<double> azimuth;
        std::vector<double> radius;
        for (int i = 0; i <= 120; ++i) {
            azimuth.push_back(i * fullTurn / 120);
            // The radius depends on the step, since i * pi / 60 is a full turn after 120 steps.
            // Just the azimuth is scaled by fullTurn, so the shape is the same in degrees and
            // radians.
            radius.push_back(1 + std::cos(i * pi / 60));
        }
        return {azimuth, radius};
    }

    void apply()
    {
        plot.setConfig(config);
        plot.applyConfig();
        // Grabbing forces the layout and the drawing. Without it, the scale maps could still be
        // those of the previous state when a test converts data to pixels.
        plot.grab();
        QCoreApplication::processEvents();
    }

    CartesianPlot& cartesian() { return dynamic_cast<CartesianPlot&>(*plot.getCurrentPlot()); }
    PolarPlot& polar() { return dynamic_cast<PolarPlot&>(*plot.getCurrentPlot()); }
    // The plot type decides which canvas is in use, so it is asked for each time and not kept
    // across a change of type.
    QWidget* canvas()
    {
        return plot.getCurrentPlotType() == Plot1DCfg::Polar ? polar().canvas() : cartesian().canvas();
    }

    QPoint pixelOf(double x, double y)
    {
        return QPointF(cartesian().transform(QwtPlot::xBottom, x), cartesian().transform(QwtPlot::yLeft, y)).toPoint();
    }

    std::vector<double> visibleRanges()
    {
        const QwtInterval x = cartesian().axisInterval(QwtPlot::xBottom);
        const QwtInterval y = cartesian().axisInterval(QwtPlot::yLeft);
        return {x.minValue(), x.maxValue(), y.minValue(), y.maxValue()};
    }

    static auto near(const std::vector<double>& values, double tolerance = 1e-9)
    {
        return testing::Pointwise(DoubleNear(tolerance), values);
    }

    // Looks at the 3 by 3 pixels around the position, so rounding by one pixel does no harm. The
    // thresholds also accept a red softened a little by antialiasing.
    bool isRedAt(const QPoint& pixel)
    {
        const QImage patch = canvas()->grab().toImage().copy(QRect(pixel - QPoint(1, 1), QSize(3, 3)));
        for (int i = 0; i < 9; ++i) {
            if (const QColor color = patch.pixelColor(i % 3, i / 3); color.red() > 200 && color.green() < 60)
                return true;
        }
        return false;
    }

    void moveMouse(const QPoint& position, Qt::MouseButtons held = {})
    {
        QMouseEvent move(QEvent::MouseMove, position, canvas()->mapToGlobal(position), Qt::NoButton, held, {});
        QApplication::sendEvent(canvas(), &move);
    }

    void drag(Qt::MouseButton button, const QPoint& from, const QPoint& to)
    {
        // The target is kept in global coordinates, because the canvas can move or change its size
        // while the view is panned. It is converted back to canvas coordinates for each event.
        const QPoint globalTo = canvas()->mapToGlobal(to);
        QTest::mousePress(canvas(), button, {}, from);
        moveMouse((from + to) / 2, button);
        moveMouse(canvas()->mapFromGlobal(globalTo), button);
        QTest::mouseRelease(canvas(), button, {}, canvas()->mapFromGlobal(globalTo));
    }

    void turnWheel(const QPoint& position, int notches)
    {
        // One notch of a wheel is 120 units of angle, and a positive count turns it away from the
        // user.
        QWheelEvent wheel(position, canvas()->mapToGlobal(position), {}, {0, 120 * notches}, {}, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(canvas(), &wheel);
    }

    std::vector<std::string> visibleLabels(const QWidget* parent) const
    {
        // Keyed by the height within the plot, the labels come out from top to bottom. Of two
        // labels at the same height, the one visited later replaces the other.
        std::map<int, std::string> fromTop;
        QCoreApplication::processEvents();
        for (const QLabel* label : parent->findChildren<Label*>()) {
            if (label->isVisible() && !label->text().trimmed().isEmpty())
                fromTop[label->mapTo(&plot, QPoint()).y()] = label->text().toStdString();
        }
        std::vector<std::string> texts;
        for (const auto& [y, text] : fromTop)
            texts.push_back(text);
        return texts;
    }

    std::vector<std::string> legend() const { return visibleLabels(plot.getLegend()->getQWidget()); }
    // The read-out is the lowest visible label. At least one label has to be visible, as back
    // needs a list that is not empty.
    std::string readOut() const { return visibleLabels(&plot).back(); }

    // Returns the text of the first visible marker that has one, and an empty text when no sample
    // is marked.
    std::string markerText()
    {
        for (const QwtPlotItem* item : cartesian().itemList(QwtPlotItem::Rtti_PlotMarker)) {
            const QwtText label = static_cast<const QwtPlotMarker*>(item)->label();
            if (item->isVisible() && !label.isEmpty())
                return label.text().toStdString();
        }
        return {};
    }

    void takeScreenshots(const QString& name)
    {
        for (const char* style : {"Dark", "Bright"}) {
            useStyle(style);
            QCoreApplication::processEvents();
            const QImage image = screenshot(plot, name + "-" + style);
            // One pixel away from the centre tells whether the background followed the style. The
            // plot is left in the bright style afterwards.
            const QColor inside = image.pixelColor(canvas()->mapTo(&plot, canvas()->rect().center() + QPoint(-77, 53)));
            EXPECT_EQ(inside.lightness() > 128, style == std::string("Bright"));
        }
    }

    Plot1DCfg config;
    Plot plot;
};

TEST_F(Plots, LongTickLabelsOnAShortAxisLeaveOutLabelsInsteadOfRunningTogether)
{
    PlotScaleDraw draw;
    draw.setNumberFormat(String::Engineering);
    draw.setAlignment(QwtScaleDraw::BottomScale);
    // Steps of 0.5e9 from 8e9 to 12e9 give 9 ticks, too many for labels of this length on 300
    // pixels.
    draw.setScaleDiv(QwtLinearScaleEngine().divideScale(8e9, 12e9, 8, 5));
    draw.move(30, 0);
    draw.setLength(300);
    ASSERT_EQ(draw.scaleDiv().ticks(QwtScaleDiv::MajorTick).size(), 9);

    QImage image(360, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(plot.font());
    draw.draw(&painter, plot.palette());
    const int labelWidth = QFontMetrics(plot.font()).horizontalAdvance("12.000e9");
    const int labelsTop = draw.boundingLabelRect(plot.font(), 8e9).top();
    painter.end();

    // Runs of columns with ink below the ticks, apart by more than the room between two characters.
    std::vector<std::pair<int, int>> runs;
    int blank = 0;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = labelsTop; y < image.height() && !ink; ++y)
            ink = image.pixelColor(x, y).lightness() < 160;
        // A gap of up to 3 blank columns counts as the space between two characters and extends
        // the current run. A wider one starts a new label.
        if (ink && (runs.empty() || blank > 3))
            runs.push_back({x, x});
        else if (ink)
            runs.back().second = x;
        blank = ink ? 0 : blank + 1;
    }
    // Without this lower bound, a scale that dropped nearly all its labels would pass as well.
    ASSERT_GE(runs.size(), 3u);
    // No run may be wider than one long label, with 2 pixels to spare. Two labels that touch would
    // form a run well beyond that.
    for (const auto& [first, last] : runs)
        EXPECT_LE(last - first, labelWidth + 2) << "labels run together from " << first << " to " << last;
}

TEST_F(Plots, LowPassIsThreeDecibelsDownAtItsCorner)
{
    PlotDataset* gain = add("Curves/gain", lowPass(1));
    gain->setDependencyInfos(dependencies({{"Quantity", "Gain", "V"}, {"Corner", "1"}}));
    gain->setXAxisUnit("Hz");
    PlotDataset* faster = add("Curves/gain", lowPass(10), {30, 120, 230});
    faster->setDependencyInfos(dependencies({{"Quantity", "Gain", "V"}, {"Corner", "10"}}));
    faster->setXAxisUnit("Hz");

    Plot1DAxisCfg y = config.getYAxis();
    y.setQuantityComponent(PlotQuantity::Magnitude);
    y.setIsQuantityDB20Scale(true);
    config.setYAxis(y);
    config.setXAxisIsLogScale(true);
    config.setDataLabelX("f");
    config.setTitle("Low pass");
    apply();

    // The sample at f = 0 is not shown, so x starts at 0.01. The lowest gain is that of the first
    // curve at f = 100, about -40 dB.
    EXPECT_THAT(visibleRanges(), near({0.01, 100, -40, 0}, 1e-3));
    EXPECT_EQ(cartesian().axisTitle(QwtPlot::yLeft).text(), "Gain Magnitude (V) (dB 20)");
    // On a logarithmic axis from 0.01 to 100, the value 1 lies two decades from either end and so
    // in the middle.
    EXPECT_NEAR(pixelOf(1, 0).x(), (pixelOf(0.01, 0).x() + pixelOf(100, 0).x()) / 2, 1);
    // At the corner the gain is 1 / |1 + j| = 0.7071, which is -3.01 dB. The check at -6 dB makes
    // sure that the red comes from the curve and not from its surroundings.
    EXPECT_TRUE(isRedAt(pixelOf(1, -3.01)));
    EXPECT_FALSE(isRedAt(pixelOf(1, -6)));

    // The marker reads out the sample in full, where the axis's two decimals would show -40.00 for -40.0004: the
    // values stored, in the axis's scaling, and apart from their neighbours.
    const auto markedGain = [&](double frequency) {
        const std::string text = markerText();
        const std::string start = "X = f = " + NumberText::toText(frequency) + " (Hz)\nY = Gain = ";
        EXPECT_TRUE(text.starts_with(start)) << text;
        // The number runs up to the next blank, where the unit begins. If it cannot be parsed, the
        // result is 0, which none of the comparisons below accepts.
        const std::string number = text.substr(start.size(), text.find(' ', start.size()) - start.size());
        const std::string unit = " (V) (dB 20)";
        EXPECT_EQ(text.substr(start.size() + number.size(), unit.size()), unit) << text;
        return NumberText::parse<double>(number).value_or(0.0);
    };
    test::LogCapture log;
    // The press is a little off the curve on purpose: the marker has to snap to the sample at f =
    // 1.
    QTest::mousePress(canvas(), Qt::RightButton, {}, pixelOf(0.99, -3.1));
    EXPECT_NEAR(markedGain(1), -10 * std::log10(2.0), 1e-12);
    EXPECT_EQ(markedGain(1), gain->getCartesianCurve()->sample(41).y());
    takeScreenshots("plot-logarithmic");
    // One entry for each of the 82 samples. The marker adds the entry of its sample below the
    // values.
    gain->setSecondaryDependencyInfos({82, dependencies({{"T", "20", "K"}, {"n", "3"}})});
    moveMouse(pixelOf(100, -40), Qt::RightButton);
    EXPECT_NEAR(markedGain(100), -10 * std::log10(10001.0), 1e-12);
    EXPECT_TRUE(markerText().ends_with(" (V) (dB 20)\nT = 20 K\nn = 3")) << markerText();
    QTest::mouseRelease(canvas(), Qt::RightButton);
    EXPECT_EQ(markerText(), "");
    // Neither the sample at f = 0 nor the marker may leave a message in the log.
    EXPECT_TRUE(log.isEmpty());

    y.setQuantityComponent(PlotQuantity::Phase);
    y.setIsQuantityDB20Scale(false);
    config.setYAxis(y);
    apply();
    // The phase of 1 / (1 + j) is -pi / 4, so the same corner serves as the check after the change
    // of quantity.
    EXPECT_TRUE(isRedAt(pixelOf(1, -pi / 4)));
}

TEST_F(Plots, MouseZoomsPansAndReadsOut)
{
    add("line", {{1, 5, 9}, {1, 5, 9}});
    config.setXAxisDisplayNumberPrecision(1);
    config.setYAxisDisplayNumberPrecision(1);
    apply();
    const auto whole = near({1, 9, 1, 9});

    moveMouse(pixelOf(3, 7));
    // Curves without labels of their own: the values are named as the axes are, X by nothing, Y by its component.
    EXPECT_EQ(readOut(), "X = 3.0      Y = Real = 7.0 ");

    drag(Qt::LeftButton, pixelOf(2, 6), pixelOf(4, 3));
    // The rectangle drawn with the left button becomes the view. The tolerance covers the rounding
    // of its corners to whole pixels.
    EXPECT_THAT(visibleRanges(), near({2, 4, 3, 6}, 0.05));
    // Dragging with the right button must leave the zoom alone. A right click without movement
    // resets it.
    drag(Qt::RightButton, {50, 50}, {90, 90});
    EXPECT_THAT(visibleRanges(), near({2, 4, 3, 6}, 0.05));
    QTest::mouseClick(canvas(), Qt::RightButton);
    EXPECT_THAT(visibleRanges(), whole);

    turnWheel(pixelOf(3, 7), 1);
    // One notch shrinks the ranges to 0.9 around the pointer: x runs from 3 - 2 * 0.9 = 1.2 to 3 +
    // 6 * 0.9 = 8.4, and y from 7 - 6 * 0.9 = 1.6 to 7 + 2 * 0.9 = 8.8.
    EXPECT_THAT(visibleRanges(), near({1.2, 8.4, 1.6, 8.8}, 0.01));
    QTest::keyClick(canvas(), Qt::Key_Space);
    EXPECT_THAT(visibleRanges(), whole);

    drag(Qt::MiddleButton, pixelOf(5, 5), pixelOf(4.5, 4.5));
    // The content follows the mouse by -0.5 on both axes, so the visible ranges move by +0.5.
    EXPECT_THAT(visibleRanges(), near({1.5, 9.5, 1.5, 9.5}, 0.05));
}

TEST_F(Plots, ResetShowsTheDataOrTheLimits)
{
    PlotDataset* dataset = add("constant", {{0, 8}, {4, 4}});
    apply();
    turnWheel({100, 100}, 3);
    plot.resetView();
    // Constant data has no extent in y, so the axis opens by 2 on either side of the value 4.
    EXPECT_THAT(visibleRanges(), near({0, 8, 2, 6}));

    config.setXAxisMax(5);
    config.setYAxisMin(3);
    config.setYAxisMax(3.5);
    apply();
    // The limit in x holds at once, while those in y are ignored as long as that axis scales
    // itself.
    EXPECT_THAT(visibleRanges(), near({0, 5, 2, 6}));
    config.setYAxisIsAutoScale(false);
    apply();
    EXPECT_THAT(visibleRanges(), near({0, 5, 3, 3.5}));

    config.setYAxisIsAutoScale(true);
    dataset->setPlotData({{2}, {0}});
    apply();
    // A single sample has no line to draw and must still be visible, here 2 pixels to the right of
    // its centre.
    EXPECT_TRUE(isRedAt(pixelOf(2, 0) + QPoint(2, 0)));

    plot.setIncompatibleData();
    EXPECT_THAT(visibleLabels(&plot), ElementsAre("Incompatible data"));
    EXPECT_FALSE(canvas()->isVisible());
    // Leaving the error state gives an empty view from 0 to 1, but the dataset numbered 1 is still
    // in the cache.
    plot.setErrorState(false);
    EXPECT_THAT(visibleRanges(), near({0, 1, 0, 1}));
    EXPECT_TRUE(canvas()->isVisible() && plot.hasCachedEntity(1));
    EXPECT_THROW(cartesian().getPlotAxis(AbstractPlotAxis::yRight), ObjectNotFoundException);
}

/// Gains in dB lie at or below 0: a logarithmic y axis once blanked the plot without a word, and moved the x axis.
TEST_F(Plots, ALogarithmicAxisSaysWhichCurvesItCannotShowAndTheOtherAxisKeepsItsRange)
{
    config.setEntityName("Plots/Gain");
    add("Curves/gain", {{100, 400, 1600, 3200}, {-0.04, -0.6, -8.6, -10.5}});
    apply();
    EXPECT_THAT(visibleRanges(), near({100, 3200, -10.5, -0.04}));
    EXPECT_EQ(plot.getShownRange(AbstractPlotAxis::xBottom), std::pair(100.0, 3200.0));
    EXPECT_THAT(plot.describeValuesNotShown(), testing::IsEmpty());

    config.setYAxisIsLogScale(true);
    apply();
    // With no positive value to go by, y falls back to 1 to 10, and x must keep the range of the
    // data.
    EXPECT_THAT(visibleRanges(), near({100, 3200, 1, 10}));
    screenshot(plot, "plot-log-axis-without-values");
    EXPECT_THAT(plot.describeValuesNotShown(),
                ElementsAre("\"Plots/Gain\": the logarithmic y axis cannot show \"gain\", whose values all lie at or "
                            "below 0."));

    // What lies above 0 is drawn.
    add("Curves/rising", {{100, 3200}, {-1, 5}});
    apply();
    // The value 5 is the only one above 0, and the axis gives it a decade on either side, from 0.5
    // to 50.
    EXPECT_THAT(visibleRanges(), near({100, 3200, 0.5, 50}));
    screenshot(plot, "plot-log-axis");
    EXPECT_THAT(
        plot.describeValuesNotShown(),
        ElementsAre(HasSubstr("cannot show \"gain\""),
                    "\"Plots/Gain\": the logarithmic y axis leaves out the values of \"rising\" at or below 0."));
}

/// Every redraw asks what the axes leave out; the output says it once, and again only after it has ceased to hold.
TEST_F(Plots, WhatALogarithmicAxisLeavesOutIsSaidOncePerChange)
{
    config.setEntityName("Plots/Gain");
    add("Curves/gain", {{100, 400}, {-0.04, -0.6}});
    config.setYAxisIsLogScale(true);
    apply();
    const std::string gain = "\"Plots/Gain\": the logarithmic y axis cannot show \"gain\", whose values all lie at or "
                             "below 0.";
    // takeValuesNotShownAnew hands out a message once while its cause lasts, so the same redraw
    // repeated gives nothing.
    EXPECT_THAT(plot.takeValuesNotShownAnew(), ElementsAre(gain));
    apply();
    EXPECT_THAT(plot.takeValuesNotShownAnew(), testing::IsEmpty());

    // Just the message about the new curve is returned, as the one about "gain" has been taken
    // already.
    add("Curves/rising", {{100, 3200}, {-1, 5}});
    apply();
    EXPECT_THAT(plot.takeValuesNotShownAnew(), ElementsAre(HasSubstr("leaves out the values of \"rising\"")));

    // A linear axis leaves nothing out, which ends both causes. Both messages are therefore new
    // when the logarithmic axis returns.
    config.setYAxisIsLogScale(false);
    apply();
    EXPECT_THAT(plot.takeValuesNotShownAnew(), testing::IsEmpty());
    config.setYAxisIsLogScale(true);
    apply();
    EXPECT_THAT(plot.takeValuesNotShownAnew(), ElementsAre(gain, HasSubstr("\"rising\"")));
    // Describing takes nothing away: both messages are still listed after they have been taken.
    EXPECT_THAT(plot.describeValuesNotShown(), ElementsAre(gain, HasSubstr("\"rising\"")));
}

TEST_F(Plots, NearestSampleAgreesWithTheFullSearch)
{
    std::mt19937 random(3);
    std::uniform_real_distribution value(0.0, 1.0);
    std::vector<double> x(300);
    std::vector<double> y(300);
    std::ranges::generate(x, [&] { return value(random); });
    std::ranges::generate(y, [&] { return value(random); });
    // The x values ascend while y stays random, so the sample nearest in x is often not the
    // nearest on the screen.
    std::ranges::sort(x);
    const CartesianPlotCurve* curve = add("noise", {x, y})->getCartesianCurve();
    apply();
    for (int i = 0; i < 200; ++i) {
        // The positions run from -50 to 749 and from -50 to 549, so some lie outside the canvas.
        // Both searches have to agree there too.
        const QPoint position(random() % 800 - 50, random() % 600 - 50);
        ASSERT_EQ(curve->findNearestSample(position), curve->closestPoint(position));
    }
}

TEST_F(Plots, DoubleClicksPickCurvesAndShortcutsAskForTheClipboard)
{
    add("low", {{0, 10}, {0, 0}});
    PlotDataset* high = add("high", {{0, 10}, {10, 10}});
    apply();

    std::vector<std::pair<PlotDataset*, bool>> picks;
    int copies = 0;
    QObject::connect(&plot, &Plot::curveDoubleClicked, [&](auto* curve, bool control) {
        picks.push_back({curve, control});
    });
    QObject::connect(&plot, &Plot::copyRequested, [&] { ++copies; });
    QSignalSpy resets(&plot, &Plot::resetItemSelectionRequest);

    // A double click 45 pixels from the curve still picks it, while one at 55 pixels is too far
    // and asks to reset the selection. The middle button does nothing, and the label of the second
    // curve in the legend picks that curve without the control key.
    QTest::mouseDClick(canvas(), Qt::LeftButton, Qt::ControlModifier, pixelOf(0, 10) + QPoint(100, 45));
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, pixelOf(0, 10) + QPoint(100, 55));
    QTest::mouseDClick(canvas(), Qt::MiddleButton, {}, pixelOf(0, 10));
    QTest::mouseDClick(plot.findChildren<InteractiveLabel*>().at(2), Qt::LeftButton);
    EXPECT_THAT(picks, ElementsAre(std::pair(high, true), std::pair(high, false)));
    EXPECT_EQ(resets.count(), 1);

    // The shortcut reaches the plot only if the canvas has the keyboard focus.
    canvas()->setFocus();
    QTest::keyClick(canvas(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies, 1);
}

TEST_F(Plots, LegendFollowsSelectionVisibilityAndHovering)
{
    PlotDataset* first = add("first", {{0, 1}, {0, 1}});
    PlotDataset* second = add("second", {{0, 1}, {1, 0}}, {0, 0, 255});
    add("third", {{0, 1}, {1, 1}}, {0, 0, 255});
    apply();
    EXPECT_THAT(legend(), ElementsAre("first", "second", "third"));

    InteractiveLabel* label = plot.findChildren<InteractiveLabel*>().at(2);
    QEnterEvent enter({}, {}, {});
    QApplication::sendEvent(label, &enter);
    // While the second label is hovered, the first curve loses its full red. The second curve is
    // at y = 0.75 here, so it cannot be what covers the spot.
    EXPECT_FALSE(isRedAt(pixelOf(0.25, 0.25)));
    EXPECT_GT(second->getCartesianCurve()->z(), first->getCartesianCurve()->z());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_TRUE(isRedAt(pixelOf(0.25, 0.25)));

    plot.setSelectedCurves({2, 3});
    // Selected curves move to the front of the legend, and the others follow.
    EXPECT_THAT(legend(), ElementsAre("second", "third", "first"));
    // Both changes are made while the plot is hidden, and the legend has to be up to date once it
    // is shown again.
    plot.hide();
    second->setCurveIsVisibile(false);
    plot.removeFromCache(3);
    plot.show();
    EXPECT_THAT(legend(), ElementsAre("first"));
}

TEST_F(Plots, CurvesAreNamedByWhatTellsThemApart)
{
    using Naming = Plot1DCurveCfg::CurveNamingBehavior;
    struct Case {
        Naming naming;
        bool showDifference;
        DatasetDependencyInfos first;
        DatasetDependencyInfos second;
        std::vector<std::string> titles;
    };
    const auto sweep = [](const char* f) { return dependencies({{"Series", "S"}, {"Quantity", "Q"}, {"f", f, "Hz"}}); };
    // Equal dependencies, or differences that are not to be displayed, leave the curve number to
    // tell the curves apart. Otherwise the differing value is put in brackets, and a quantity that
    // differs moves there from the name.
    const Case cases[] = {
        {Naming::Name, true, sweep("1"), sweep("1"), {"x (curve 1)", "x (curve 2)"}},
        {Naming::Name, true, sweep("1"), sweep("2"), {"x (f = 1)", "x (f = 2)"}},
        {Naming::NameSeriesQuantity, false, sweep("1"), sweep("2"), {"x, S, Q (curve 1)", "x, S, Q (curve 2)"}},
        {Naming::Custom, true, sweep("1"), sweep("2"), {"own (f = 1)", "own (f = 2)"}},
        {Naming::NameSeriesQuantity, true, sweep("1"), dependencies({{"Quantity", "P"}}), {"x, S (Q)", "x (P)"}},
        {Naming::Name,
         true,
         dependencies({{"a", "1"}, {"fixed", "1"}}),
         dependencies({{"a", "2"}, {"fixed", "2"}}),
         {"x (fixed = 1)", "x (fixed = 2)"}},
    };
    // When several dependencies differ, as in the last case, a label listed here is used alone:
    // "fixed" appears and "a" does not.
    config.setFixedDatasetLabelInfos({{"fixed"}});
    for (const Case& each : cases) {
        // Clearing the plot lets the numbers start at 1 again, which the titles "(curve 1)" and
        // "(curve 2)" rely on.
        plot.clear(true);
        for (const DatasetDependencyInfos& infos : {each.first, each.second}) {
            PlotDataset* dataset = add("Curves/x", {{0, 1}, {0, 1}});
            Plot1DCurveCfg curve = dataset->getConfig();
            curve.setTitle("own");
            curve.setNamingBehavior(each.naming);
            curve.setDisplayDependencyDifference(each.showDifference);
            dataset->setConfig(curve);
            dataset->setDependencyInfos(infos);
        }
        apply();
        EXPECT_EQ(legend(), each.titles);
    }

    plot.clear(true);
    for (const char* unit : {"V", "dB", "dB"})
        add("x", {})->setDependencyInfos(dependencies({{"Quantity", "Q", unit}}));
    apply();
    // The curves share the quantity but not the unit, so the axis names the quantity alone.
    EXPECT_EQ(cartesian().axisTitle(QwtPlot::yLeft).text().trimmed(), "Q");
}

TEST_F(Plots, PolarCardioidInRadiansAndDegrees)
{
    PlotDataset* dataset = add("Patterns/cardioid", {});
    config.setPlotType(Plot1DCfg::Polar);
    config.setTitle("Far field");
    config.setDataLabelX("Phi");
    config.setDataLabelY("E");

    for (const bool inDegrees : {false, true}) {
        config.setPhaseInDeg(inDegrees);
        // The azimuths have to come in the unit set just above, so 90 steps out of 120 are 270
        // degrees in both rounds.
        dataset->setPlotData(cardioid(inDegrees ? 360 : 2 * pi));
        apply();

        // The disc ends at the radius 2.
        const QPoint pole = canvas()->rect().center();
        // Half the disc radius is the length of 1 in pixels. The radius is 2 to the right, 1 at
        // the top and 0 to the left, where nothing may be drawn at distance 1.
        const int unit = qRound(polar().getMap().getDiscRadius() / 2);
        EXPECT_TRUE(isRedAt(pole + QPoint(2 * unit, 0)));
        EXPECT_TRUE(isRedAt(pole + QPoint(0, -unit)));
        EXPECT_FALSE(isRedAt(pole + QPoint(-unit, 0)));

        moveMouse(QPoint(canvas()->width() / 2, canvas()->height() / 2 - unit));
        EXPECT_THAT(readOut(), testing::ContainsRegex("r = E = 1.0. .*= (89|90)... deg .*= 1.5[678] rad"));
        // The point below the pole is at 270 degrees, which is sample 90 with the radius 1 + cos(3
        // * pi / 2).
        QTest::mousePress(canvas(), Qt::RightButton, {}, pole + QPoint(0, unit));
        ASSERT_TRUE(polar().getMarker());
        // The azimuth in the plot's own unit in full, the other one as the axis writes it.
        const std::string radius = "r = E = " + NumberText::toText(1 + std::cos(90 * pi / 60)) + " \n";
        EXPECT_EQ(polar().getMarker()->text.toStdString(),
                  radius + (inDegrees ? "φ = Phi = 270 deg \nφ = Phi = 4.71 rad "
                                      : "φ = Phi = 270.00 deg \nφ = Phi = " + NumberText::toText(90 * (2 * pi) / 120) +
                                            " rad "));
        takeScreenshots(inDegrees ? "plot-polar-degrees" : "plot-polar-radians");
        QTest::mouseRelease(canvas(), Qt::RightButton);
        EXPECT_FALSE(polar().getMarker());
    }

    config.setPolarDegreeOrigin(90);
    apply();
    // With the origin turned by 90 degrees, the azimuth 0 points up, and its radius of 2 reaches
    // the rim.
    const QPoint top = canvas()->rect().center() - QPoint(0, qRound(polar().getMap().getDiscRadius()));
    EXPECT_TRUE(isRedAt(top));

    QSignalSpy picks(&plot, &Plot::curveDoubleClicked);
    QSignalSpy resets(&plot, &Plot::resetItemSelectionRequest);
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, top);
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, canvas()->rect().bottomLeft());
    // The curve is picked at the top, while the corner of the canvas is far from it and asks for a
    // reset.
    EXPECT_EQ(std::pair(picks.count(), resets.count()), (std::pair<qsizetype, qsizetype>(1, 1)));

    config.setPlotType(Plot1DCfg::Cartesian);
    apply();
    EXPECT_TRUE(isRedAt(pixelOf(90, 1)));
    // After the change of type, the polar curve must no longer be attached to a plot.
    EXPECT_EQ(dataset->getPolarCurve()->plot(), nullptr);
}

TEST_F(Plots, PolarRadiusCanBeLogarithmicZoomedAndPanned)
{
    add("spiral", {{0, 90, 180, 270}, {100, 10, 1, 0}});
    config.setPlotType(Plot1DCfg::Polar);
    config.setYAxisIsLogScale(true);
    apply();
    const PolarPlotMap whole = polar().getMap();
    // The logarithmic radius runs from 1 at the pole to 100 at the rim, so 10 lies halfway out.
    // The value 0 has no logarithm and is placed at the pole.
    const QPointF ten(0, -whole.getDiscRadius() / 2);
    EXPECT_TRUE(isRedAt((whole.pole + ten).toPoint()));
    EXPECT_EQ(whole.transform({270, 0}), whole.pole);

    turnWheel({10, 10}, 2);
    drag(Qt::MiddleButton, {100, 100}, {60, 130});
    // Two notches show 0.9 * 0.9 = 0.81 of the range, so distances from the pole grow by 1 / 0.81,
    // wherever the pointer is. The drag then moves the pole by (-40, 30).
    EXPECT_TRUE(isRedAt((whole.pole + QPointF(-40, 30) + ten / 0.81).toPoint()));
    QTest::keyClick(canvas(), Qt::Key_Home);
    EXPECT_TRUE(polar().getMap() == whole);
}

TEST_F(Plots, PolarRadiusDrawsItsFixedRangeAndTellsTheRangeItFound)
{
    PlotDataset* spiral = add("spiral", {{0, 90, 180}, {1, 2, 2.5}});
    config.setPlotType(Plot1DCfg::Polar);
    config.setPhaseInDeg(true);
    apply();
    const auto found = plot.getShownRange(AbstractPlotAxis::yLeft);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->first, 0);
    // The automatic range may end beyond the largest sample but must contain it, and whatever end
    // it reports has to lie on the rim.
    EXPECT_GE(found->second, 2.5);
    const PolarPlotMap automatic = polar().getMap();
    EXPECT_NEAR(QLineF(automatic.pole, automatic.transform({0, found->second})).length(), automatic.getDiscRadius(),
                1e-9);
    EXPECT_EQ(plot.getShownRange(AbstractPlotAxis::xBottom), std::nullopt) << "the azimuth is always the full turn";

    // Fixed from 1 to 5: the radius 3 lies halfway out, and 5 on the rim.
    spiral->setPlotData({{0, 90, 180, 270}, {1, 2, 2.5, 5}});
    config.setYAxisIsAutoScale(false);
    config.setYAxisMin(1);
    config.setYAxisMax(5);
    apply();
    EXPECT_EQ(plot.getShownRange(AbstractPlotAxis::yLeft), std::pair(1.0, 5.0));
    const PolarPlotMap fixed = polar().getMap();
    EXPECT_NEAR(QLineF(fixed.pole, fixed.transform({270, 5})).length(), fixed.getDiscRadius(), 1e-9);
    EXPECT_NEAR(QLineF(fixed.pole, fixed.transform({0, 3})).length(), fixed.getDiscRadius() / 2, 1e-9);
    EXPECT_TRUE(isRedAt(fixed.transform({270, 5}).toPoint()));

    // A range that cannot be drawn, which the model refuses, leaves the radius to the data.
    config.setYAxisMin(5);
    config.setYAxisMax(1);
    apply();
    const auto fallback = plot.getShownRange(AbstractPlotAxis::yLeft);
    ASSERT_TRUE(fallback.has_value());
    // The range is again the automatic one, which starts at 0 and has to hold the largest sample,
    // 5.
    EXPECT_EQ(fallback->first, 0);
    EXPECT_GE(fallback->second, 5);
}

} // namespace
} // namespace bv
