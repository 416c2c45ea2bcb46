#pragma once

#include <complex>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bv::spiceLink {

/// One entry of a RAW file's variable list, in file order.
struct RawVariable {
    /// As written; compared with nothing.
    int32_t index = 0;
    std::string name;
    /// "time", "frequency", "voltage", "device_current", ... as written.
    std::string type;
};

/// The values of one RAW file: a row per point and a column per variable, column 0 being the run's scale (time or
/// frequency). Only the values of the dataset's kind are held, in one array, row after row.
class RawDataset {
public:
    std::map<std::string, std::string> entries;
    std::string flags;
    std::vector<RawVariable> variables;

    /// Whether the flags name "complex", in any case.
    bool isComplex() const;
    /// The kind that the last `resize` chose.
    bool holdsComplex() const { return m_holdsComplex; }
    /// Zeros of the dataset's kind; the other kind is emptied.
    void resize(uint64_t variableCount, uint64_t pointCount);
    uint64_t getVariableCount() const { return m_variableCount; }
    uint64_t getPointCount() const { return m_pointCount; }

    /// These throw std::logic_error for the other kind of dataset, and std::out_of_range outside the table.
    void setReal(uint64_t row, uint64_t column, double value);
    void setComplex(uint64_t row, uint64_t column, std::complex<double> value);
    double real(uint64_t row, uint64_t column) const;
    std::complex<double> complex(uint64_t row, uint64_t column) const;
    /// The real part of a complex value.
    double realPart(uint64_t row, uint64_t column) const;

private:
    uint64_t offset(uint64_t row, uint64_t column) const;

    uint64_t m_variableCount = 0;
    uint64_t m_pointCount = 0;
    /// The kind that `resize` chose.
    bool m_holdsComplex = false;
    std::vector<double> m_real;
    std::vector<std::complex<double>> m_complex;
};

} // namespace bv::spiceLink
