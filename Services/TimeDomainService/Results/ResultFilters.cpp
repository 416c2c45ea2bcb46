#include "TimeDomainService/Results/ResultFilters.h"

#include "BVServiceFoundation/Ui/UiComponent.h"
#include "TimeDomainService/Results/ResultContainers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace bv::fittd {

void ResultContainerScalar::applyFilter(ResultFilter& filter)
{
    if (filter.isActive(step))
        filter.apply(step, values);
}

void ResultContainerVector3DComplex::applyFilter(ResultFilter& filter)
{
    if (!filter.isActive(step))
        return;
    auto* edgeSpecific = dynamic_cast<IResultFilterEdgeSpecific*>(&filter);
    std::vector<double>* components[] = {&x, &y, &z};
    for (int d = 0; d < 3; ++d) {
        if (edgeSpecific)
            edgeSpecific->setDirection(d);
        filter.apply(step, *components[d]);
    }
}

bool ExecutionBarrierFixedTimesteps::isExecutionStep(int32_t step) const
{
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

ResultFilterDFT::ResultFilterDFT(int32_t interval, int32_t numberOfSteps, double frequency, double timeStep,
                                 double timeOffset)
    : ResultFilter(interval, numberOfSteps), frequency(frequency), timeStep(timeStep), timeOffset(timeOffset)
{}

void ResultFilterDFT::setVolume(IGridIteratorVolume* v)
{
    volume = v;
    nodes = v ? v->getCount() : 0;
}

void ResultFilterDFT::apply(int32_t step, std::vector<double>& values)
{
    if (volume)
        volume->reset();
    updatePhase(step);
    // A real sample has no room for the imaginary parts; its real parts still become the cosine terms.
    const uint64_t n = std::min<uint64_t>(nodes, values.size());
    const bool complex = values.size() >= 2 * n;
    for (uint64_t i = 0; i < n; ++i) {
        const double r = values[i];
        values[i] = r * cosineTerm;
        if (complex)
            values[n + i] = r * sineTerm;
    }
}

void ResultFilterDFT::updatePhase(int32_t step)
{
    if (step > phaseStep) {
        phaseStep = step;
        std::tie(cosineTerm, sineTerm) = termsAt(step);
    }
}

std::pair<double, double> ResultFilterDFT::termsAt(int32_t step) const
{
    const double theta = -2 * std::numbers::pi * frequency * (step + 1 + timeOffset) * timeStep;
    return {std::cos(theta), std::sin(theta)};
}

void ResultFilterEdgeToNode::setDirection(int direction)
{
    axes.clear();
    if (!volume)
        return;
    const GridIteratorComponent* all[] = {&volume->getComponentX(), &volume->getComponentY(),
                                          &volume->getComponentZ()};
    if (location == Location::Edges) {
        axes.push_back(all[direction]);
    } else {
        axes.push_back(all[(direction + 1) % 3]);
        axes.push_back(all[(direction + 2) % 3]);
    }
}

void ResultFilterEdgeToNode::apply(int32_t, std::vector<double>& values)
{
    if (!volume || axes.empty())
        return;
    const uint64_t n = volume->getCount();
    if (values.size() >= n)
        convert(values.data(), n);
    if (values.size() >= 2 * n)
        convert(values.data() + n, n);
}

void ResultFilterEdgeToNode::convert(double* values, uint64_t n) const
{
    // The mean over the four values around a node is the mean along one axis of the means along the other.
    for (const GridIteratorComponent* axis : axes)
        averageAlong(values, n, *axis);
}

void ResultFilterEdgeToNode::averageAlong(double* values, uint64_t n, const GridIteratorComponent& axis)
{
    // The value of position p of the axis belongs to the middle of p and p + 1; node p lies between the middles p - 1
    // and p. Going backwards keeps each predecessor unchanged until it has been used.
    const int64_t stride = axis.stride, positions = axis.last - axis.first + 1;
    if (positions < 2)
        return;
    const int64_t span = stride * positions;
    for (int64_t i = static_cast<int64_t>(n) - 1; i >= 0; --i) {
        const int64_t position = (i % span) / stride;
        if (position == positions - 1)
            values[i] = values[i - stride];
        else if (position > 0)
            values[i] = 0.5 * (values[i] + values[i - stride]);
    }
}

ResultFilterProgressUpdater::ResultFilterProgressUpdater(int32_t interval, int32_t numberOfSteps,
                                                         const components::UiComponent* ui)
    : ResultFilter(interval, numberOfSteps), ui(ui)
{
    if (!ui)
        return;
    ui->setProgressInformation("Simulation progress", true);
    show = [ui](int percent) { ui->setProgress(percent); };
}

ResultFilterProgressUpdater::~ResultFilterProgressUpdater()
{
    if (ui)
        ui->closeProgressInformation();
}

void ResultFilterProgressUpdater::apply(int32_t step, std::vector<double>&)
{
    if (!show)
        return;
    // In 32 bits, step * 100 would overflow from 21474837 steps on.
    show(lastStep > 0 ? static_cast<int>(100.0 * step / lastStep) : 100);
}

} // namespace bv::fittd
