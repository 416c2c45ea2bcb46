/*
 * Converts between a kernel transformation and twelve numbers, with the translation at indices 3,
 * 7 and 11.
 */
#include "BVCADEntities/Shapes/TransformationMatrix.h"

#include "BVSystem/Exceptions/Exception.h"

namespace bv {

std::vector<double> toMatrixRows(const gp_Trsf& transformation)
{
    std::vector<double> rows;
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 4; ++column)
            rows.push_back(transformation.Value(row, column));
    }
    return rows;
}

gp_Trsf fromMatrixRows(const std::vector<double>& rows)
{
    const std::vector<double>& m = rows;
    // The determinant covers the 3x3 part without the translation. isnormal turns down zero,
    // infinity and NaN, and also values too small for full precision.
    if (m.size() < 12 || !std::isnormal(gp_Mat(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]).Determinant()))
        throw InvalidArgumentException("The values do not form a transformation");
    gp_Trsf transformation;
    transformation.SetValues(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
    return transformation;
}

} // namespace bv
