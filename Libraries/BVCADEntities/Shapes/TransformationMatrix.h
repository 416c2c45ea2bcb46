#pragma once

#include <gp_Trsf.hxx>

#include <vector>

namespace bv {

/// The upper three rows of the homogeneous matrix, row by row.
std::vector<double> toMatrixRows(const gp_Trsf& transformation);

/// From the first twelve values. Throws InvalidArgumentException when there are fewer or the matrix is singular.
gp_Trsf fromMatrixRows(const std::vector<double>& rows);

} // namespace bv
