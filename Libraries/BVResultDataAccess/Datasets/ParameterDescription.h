#pragma once

#include "BVCore/Metadata/MetadataParameter.h"

/// A parameter of a dataset: with one value for each data point, or constant, with its first value for all of them.
class ParameterDescription {
public:
    ParameterDescription(MetadataParameter parameter, bool constantForDataset)
        : m_parameter(std::move(parameter)), m_isConstant(constantForDataset)
    {}

    MetadataParameter& getMetadataParameter() { return m_parameter; }
    const MetadataParameter& getMetadataParameter() const { return m_parameter; }

    bool getParameterConstantForDataset() const { return m_isConstant; }
    void setParameterConstantForDataset(bool isConstant) { m_isConstant = isConstant; }

private:
    MetadataParameter m_parameter;
    bool m_isConstant;
};
