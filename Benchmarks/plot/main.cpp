/*
 * Times how long one curve of a million points takes to draw, once by the project's own curve
 * class and once by a plain QwtPlotCurve, for a smooth and a noisy signal. For each signal,
 * compare fills one pair of arrays, gives both curves the same samples and lets them alternate
 * through drawMilliseconds. It prints both medians and returns ours divided by Qwt's, so a value
 * below 1 means ours is faster; main reports the larger of the two ratios.
 */
#include "BVWidgets/Plots/Cartesian/CartesianPlotCurve.h"
#include "BVWidgets/Plots/Data/PlotSeriesData.h"

#include <QApplication>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <functional>
#include <qwt_scale_map.h>
#include <random>

namespace {

constexpr int pointCount = 1'000'000;

double drawMilliseconds(const QwtPlotCurve& curve)
{
    // Image, maps and painter are prepared before the clock starts, so only the draw call counts.
    QImage image(1200, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    QwtScaleMap xMap;
    QwtScaleMap yMap;
    xMap.setScaleInterval(0, 1);
    xMap.setPaintInterval(0, image.width());
    yMap.setScaleInterval(-1.5, 1.5);
    // Swapped because pixel rows grow downwards: -1.5 lands on row 700 and 1.5 on row 0.
    yMap.setPaintInterval(image.height(), 0);

    QPainter painter(&image);
    const auto start = std::chrono::steady_clock::now();
    curve.draw(&painter, xMap, yMap, image.rect());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Ours is antialiased, as it always is, and Qwt's is not, as it is by default.
double compare(const char* name, const std::function<double(double)>& signal)
{
    std::vector<double> x(pointCount);
    std::vector<double> y(pointCount);
    for (int i = 0; i < pointCount; ++i) {
        x[i] = static_cast<double>(i) / pointCount;
        y[i] = signal(x[i]);
    }

    QwtPlotCurve plain;
    plain.setSamples(x.data(), y.data(), pointCount);
    bv::PlotDatasetData data(x, y);
    bv::CartesianPlotCurve ours;
    ours.setSamples(data.getCartesianAccessor());

    // Taking turns exposes both to the same load of the machine.
    constexpr size_t rounds = 11;
    std::vector<double> ourTimes;
    std::vector<double> plainTimes;
    while (ourTimes.size() < rounds) {
        ourTimes.push_back(drawMilliseconds(ours));
        plainTimes.push_back(drawMilliseconds(plain));
    }
    std::ranges::sort(ourTimes);
    std::ranges::sort(plainTimes);
    std::printf("%s: %.1f ms, QwtPlotCurve %.1f ms (medians of %zu)\n", name, ourTimes[rounds / 2],
                plainTimes[rounds / 2], rounds);
    return ourTimes[rounds / 2] / plainTimes[rounds / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the application, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);

    // The fixed seed repeats the same noise in each run.
    std::mt19937 random(1);
    std::normal_distribution noise(0.0, 0.1);
    const double smooth = compare("Damped oscillation", [](double t) { return std::exp(-2 * t) * std::sin(100 * t); });
    const double noisy = compare("Noisy sine", [&](double t) { return std::sin(20 * t) + noise(random); });
    std::printf("Ratio, the worse of both (at most 1): %.2f\n", std::max(smooth, noisy));
}
