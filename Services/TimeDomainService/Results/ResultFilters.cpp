/*
 * Post-processes pipeline samples in place. A container asks the filter whether it is active at
 * the sample's step and then passes its values, one component after the other for vector samples.
 * The DFT filter multiplies real values by the cosine and sine of the step's phase, the
 * edge-to-node filter averages neighbouring values onto grid nodes, and the progress filter leaves
 * the values alone and reports the step to the user interface. The first two work on the nodes of
 * a volume that must be set beforehand.
 */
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
        // The direction has to be set before apply, since it decides which axes are averaged and
        // which mask is used.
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
    // Without a volume the node count is 0, and apply then changes no value.
    nodes = v ? v->getCount() : 0;
}

void ResultFilterDFT::apply(int32_t step, std::vector<double>& values)
{
    if (volume)
        volume->reset();
    updatePhase(step);
    // A real sample has no room for the imaginary parts; its real parts still become the cosine terms.
    const uint64_t n = std::min<uint64_t>(nodes, values.size());
    // With 4 nodes, 8 values have room for the imaginary half, while 4 values get the cosine terms
    // only. The input is the real half; what stood in the imaginary half is overwritten.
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
    // The terms are computed once per step and reused for the other components of the same sample.
    // Steps must therefore arrive in ascending order.
    if (step > phaseStep) {
        phaseStep = step;
        std::tie(cosineTerm, sineTerm) = termsAt(step);
    }
}

std::pair<double, double> ResultFilterDFT::termsAt(int32_t step) const
{
    // The minus sign gives the forward transform, exp(-j 2 pi f t). With frequency * timeStep =
    // 0.01 and no offset, step 24 gives theta = -pi/2, so a cosine of 0 and a sine of -1.
    const double theta = -2 * std::numbers::pi * frequency * (step + 1 + timeOffset) * timeStep;
    return {std::cos(theta), std::sin(theta)};
}

void ResultFilterEdgeToNode::setDirection(int d)
{
    direction = d;
}

void ResultFilterEdgeToNode::apply(int32_t, std::vector<double>& values)
{
    if (!volume)
        return;
    const uint64_t n = volume->getCount();
    if (values.size() >= n)
        convert(values.data(), n);
    // The imaginary half is averaged on its own, in the same way as the real one.
    if (values.size() >= 2 * n)
        convert(values.data() + n, n);
}

ValuesAround valuesAround(ResultFilterEdgeToNode::Location location, int component, const std::array<int64_t, 3>& node,
                          const std::array<int64_t, 3>& size)
{
    // The value of index p along an averaged axis belongs to the middle of the lines p and p + 1, so node p lies
    // between the values p - 1 and p; those of the last index lie beyond the grid.
    ValuesAround around{node, node};
    for (size_t axis = 0; axis < 3; ++axis) {
        // Edge values are averaged along their own component's axis, the others along the two
        // remaining axes. An inner node thus gets two or four values.
        const bool averaged =
            (location == ResultFilterEdgeToNode::Location::Edges) == (static_cast<int>(axis) == component);
        // For size 5, node 0 takes value 0 alone, node 2 takes values 1 and 2, and node 4 takes
        // value 3 alone. An axis of size 1 has no neighbour and keeps the node's own index.
        if (averaged && size[axis] > 1) {
            around.from[axis] = std::max<int64_t>(node[axis] - 1, 0);
            around.to[axis] = std::min<int64_t>(node[axis], size[axis] - 2);
        }
    }
    return around;
}

void ResultFilterEdgeToNode::convert(double* values, uint64_t n) const
{
    if (!volume || n != volume->getCount())
        return;
    const GridIteratorComponent* all[] = {&volume->getComponentX(), &volume->getComponentY(), &volume->getComponentZ()};
    const std::vector<bool>& live = stepped[static_cast<size_t>(direction)];
    // A mask whose length differs from the node count is ignored, and the plain mean applies.
    const bool masked = live.size() == n;
    // The copy is needed because results overwrite values while later nodes still read their lower
    // neighbours.
    const std::vector<double> source(values, values + n);

    std::array<int64_t, 3> at = {0, 0, 0};
    const std::array<int64_t, 3> size = {all[0]->last - all[0]->first + 1, all[1]->last - all[1]->first + 1,
                                         all[2]->last - all[2]->first + 1};
    for (uint64_t i = 0; i < n; ++i) {
        const auto [from, to] = valuesAround(location, direction, at, size);
        double stepping = 0, any = 0;
        int steppingCount = 0, count = 0;
        for (int64_t z = from[2]; z <= to[2]; ++z)
            for (int64_t y = from[1]; y <= to[1]; ++y)
                for (int64_t x = from[0]; x <= to[0]; ++x) {
                    const auto j = static_cast<uint64_t>(x * all[0]->stride + y * all[1]->stride + z * all[2]->stride);
                    any += source[j];
                    ++count;
                    if (masked && live[j]) {
                        stepping += source[j];
                        ++steppingCount;
                    }
                }
        // Values marked live take precedence: a live 4 beside an unmarked 0 gives 4, not 2. If
        // none is live, the mean of all of them is used.
        values[i] = steppingCount > 0 ? stepping / steppingCount : count > 0 ? any / count : 0.0;
        // Counts like an odometer with x fastest: an axis that reaches its size returns to 0 and
        // carries into the next. For size 3 in x, (2, 0, 0) is followed by (0, 1, 0).
        for (size_t axis = 0; axis < 3 && ++at[axis] == size[axis]; ++axis)
            at[axis] = 0;
    }
}

ResultFilterProgressUpdater::ResultFilterProgressUpdater(int32_t interval, int32_t numberOfSteps,
                                                         const components::UiComponent* ui)
    : ResultFilter(interval, numberOfSteps), ui(ui)
{
    // Without a user interface, show stays unset and apply does nothing. Otherwise ui must outlive
    // this filter, as both the callback and the destructor use the pointer.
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
