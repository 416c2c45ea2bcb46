/*
 * Carries one sample per execution step from a source to a sink. The source's barrier decides
 * which steps count. On the usual path the source fills a container, the filters change it in the
 * order they were added, and the sink takes ownership of it. With a direct transform set, the
 * field arrays are multiplied and summed without a container, whole through `execute` or in parts
 * through `executeRows`.
 */
#include "TimeDomainService/Results/ResultPipeline.h"

namespace bv::fittd {

ResultPipeline::ResultPipeline(std::unique_ptr<ResultSource> source, std::unique_ptr<ResultSink> sink)
    : sink(std::move(sink)), source(std::move(source))
{
    // The parameters of the same names were emptied by the moves above, so the members are reached
    // through `this`.
    this->sink->setVolume(&this->source->getLocalVolume());
}

void ResultPipeline::addFilter(std::unique_ptr<ResultFilter> filter)
{
    filter->setVolume(&source->getLocalVolume());
    filters.push_back(std::move(filter));
}

void ResultPipeline::transformDirectly(std::unique_ptr<ResultFilterDFT> transform)
{
    transform->setVolume(&source->getLocalVolume());
    directTransform = std::move(transform);
}

void ResultPipeline::execute(uint32_t k)
{
    const auto step = static_cast<int32_t>(k);
    if (!source->getBarrier().isExecutionStep(step))
        return;
    // The direct path leaves out the filters and `consume`. It needs a float vector source and a
    // complex vector sum: the reference casts throw std::bad_cast for others.
    if (directTransform) {
        const auto& vector = dynamic_cast<const ResultSourceVector3DComplex<float>&>(*source);
        const int first = static_cast<int>(vector.first);
        directTransform->updatePhase(step);
        dynamic_cast<ResultSinkVector3DComplexSum&>(*sink).addTransformed(
            step, vector.fields->get(static_cast<FieldComponent>(first)),
            vector.fields->get(static_cast<FieldComponent>(first + 1)),
            vector.fields->get(static_cast<FieldComponent>(first + 2)), source->getVolume(),
            directTransform->cosineTerm, directTransform->sineTerm);
        return;
    }
    std::unique_ptr<ResultContainer> container = source->getResult(step);
    for (const auto& filter : filters)
        container->applyFilter(*filter);
    sink->consume(std::move(container));
}

void ResultPipeline::executeRows(uint32_t k, uint64_t z, int64_t y0, int64_t y1)
{
    const auto step = static_cast<int32_t>(k);
    if (!directTransform || !source->getBarrier().isExecutionStep(step))
        return;
    const auto& vector = dynamic_cast<const ResultSourceVector3DComplex<float>&>(*source);
    const int first = static_cast<int>(vector.first);
    // `termsAt` is const and leaves the stored phase as it is, so parts of different steps may
    // come interleaved.
    const auto [cosine, sine] = directTransform->termsAt(step);
    dynamic_cast<ResultSinkVector3DComplexSum&>(*sink).addTransformedRows(
        step, vector.fields->get(static_cast<FieldComponent>(first)),
        vector.fields->get(static_cast<FieldComponent>(first + 1)),
        vector.fields->get(static_cast<FieldComponent>(first + 2)), source->getVolume(), cosine, sine, z, y0, y1);
}

} // namespace bv::fittd
