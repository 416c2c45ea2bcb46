#pragma once

#include "BVModelEntities/Export.h"

#include <cstdint>

/// The second base of entities with result data. It says where on its mesh the values lie, and in which form.
class BV_MODEL_ENTITIES_EXPORT EntityResultBase {
public:
    /// The numbers are stored.
    enum tResultType : int32_t {
        Undefined = 0,
        Edge = 1,
        Face = 2,
        DualEdge = 3,
        DualFace = 4,
        CartesianNode = 5,
        CartesianCell = 6,
        UnstructuredScalar = 7,
        UnstructuredVector = 8,
        VtkVolume = 10,
    };

    virtual ~EntityResultBase() = default;

    tResultType getResultType() const { return m_resultType; }
    void setResultType(tResultType resultType) { m_resultType = resultType; }

protected:
    /// Lists "resultType", a 64-bit integer, among a class's StoredFields.
    template <class Fields>
    void describeResultType(Fields& fields)
    {
        int64_t stored = m_resultType;
        fields.required("resultType", stored);
        m_resultType = static_cast<tResultType>(static_cast<int32_t>(stored));
    }

private:
    tResultType m_resultType = Undefined;
};
