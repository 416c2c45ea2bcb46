#pragma once

#include "TimeDomainService/Results/ResultFilters.h"
#include "TimeDomainService/Results/ResultSinks.h"
#include "TimeDomainService/Results/ResultSources.h"

#include <array>
#include <list>
#include <memory>
#include <string>

namespace bv::fittd {

/// A source, its filters in order, and a sink, with the texts that the stored curve or field takes.
class ResultPipeline {
public:
    ResultPipeline(std::unique_ptr<ResultSource> source, std::unique_ptr<ResultSink> sink);

    void addFilter(std::unique_ptr<ResultFilter> filter);
    /// For a vector source over a complex sum: each sample goes times the transform's term straight into the sum,
    /// in place of a container of the whole grid per sample.
    void transformDirectly(std::unique_ptr<ResultFilterDFT> transform);
    /// Samples step k when the barrier lets it through.
    void execute(uint32_t k);
    /// Whether the samples go straight into a sum, so that `executeRows` can take a sample in parts.
    bool transformsDirectly() const { return directTransform != nullptr; }
    /// The part of the sample of step k on the plane z and the rows y0 .. y1 - 1, when the barrier lets the step
    /// through: over all parts of a step, exactly what `execute` adds.
    void executeRows(uint32_t k, uint64_t z, int64_t y0, int64_t y1);

    void setName(std::string text) { name = std::move(text); }
    void setCurveName(std::string text) { curveName = std::move(text); }
    void setQuantityName(std::string text) { quantityName = std::move(text); }
    void setParameterName(std::string text) { parameterName = std::move(text); }
    void setQuantityUnit(std::string text) { quantityUnit = std::move(text); }
    void setParameterUnit(std::string text) { parameterUnit = std::move(text); }

    ResultSource& getSource() const { return *source; }
    ResultSink& getSink() const { return *sink; }

    std::string name, curveName, spare, quantityName, parameterName, quantityUnit, parameterUnit;
    /// The curve names of the x, y and z components of a vector over time; empty for the curve name with the
    /// component's letter after its first character.
    std::array<std::string, 3> componentCurveNames;

private:
    std::list<std::unique_ptr<ResultFilter>> filters;
    std::unique_ptr<ResultFilterDFT> directTransform;
    std::unique_ptr<ResultSink> sink;
    std::unique_ptr<ResultSource> source;
};

} // namespace bv::fittd
