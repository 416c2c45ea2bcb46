/*
 * Stores the table of a RAW file as one flat array of real or complex numbers. The flags must be
 * set before resize, which picks the kind and allocates zeros; the accessors then check the kind
 * first and the position second.
 */
#include "SpiceLinkService/RawFile/RawDataset.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace bv::spiceLink {

bool RawDataset::isComplex() const
{
    std::string lower = flags;
    // The unsigned char parameter matters, since std::tolower is undefined for negative values.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("complex") != std::string::npos;
}

void RawDataset::resize(uint64_t variableCount, uint64_t pointCount)
{
    m_variableCount = variableCount;
    m_pointCount = pointCount;
    m_real = {};
    m_complex = {};
    // The kind is fixed here, so changing the flags later has no effect on the accessors until the
    // next resize. The product of the counts is not checked for overflow, so callers must do that
    // first.
    m_holdsComplex = isComplex();
    if (m_holdsComplex)
        m_complex.assign(variableCount * pointCount, {});
    else
        m_real.assign(variableCount * pointCount, 0.0);
}

uint64_t RawDataset::offset(uint64_t row, uint64_t column) const
{
    if (row >= m_pointCount || column >= m_variableCount)
        throw std::out_of_range("RAW value (" + std::to_string(row) + ", " + std::to_string(column) +
                                ") lies outside the table");
    // With 3 variables, row 2 and column 1 give 2 * 3 + 1 = 7.
    return row * m_variableCount + column;
}

void RawDataset::setReal(uint64_t row, uint64_t column, double value)
{
    if (m_holdsComplex)
        throw std::logic_error("Attempting to store real into complex dataset");
    m_real[offset(row, column)] = value;
}

void RawDataset::setComplex(uint64_t row, uint64_t column, std::complex<double> value)
{
    if (!m_holdsComplex)
        throw std::logic_error("Attempting to store complex into real dataset");
    m_complex[offset(row, column)] = value;
}

double RawDataset::real(uint64_t row, uint64_t column) const
{
    if (m_holdsComplex)
        throw std::logic_error("Attempting to read real from complex dataset");
    return m_real[offset(row, column)];
}

std::complex<double> RawDataset::complex(uint64_t row, uint64_t column) const
{
    if (!m_holdsComplex)
        throw std::logic_error("Attempting to read complex from real dataset");
    return m_complex[offset(row, column)];
}

double RawDataset::realPart(uint64_t row, uint64_t column) const
{
    return m_holdsComplex ? complex(row, column).real() : real(row, column);
}

} // namespace bv::spiceLink
