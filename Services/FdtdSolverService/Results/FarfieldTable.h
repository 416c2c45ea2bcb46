#pragma once

#include <complex>
#include <filesystem>
#include <vector>

namespace bv::fdtd {

/// The far-field table that the script writes into each run folder: per sample the frequency in hertz, theta and phi
/// in degrees, both field components as magnitude and phase in degrees, and the total magnitude.
struct FarfieldTable {
    std::vector<double> frequencies;
    std::vector<double> theta;
    std::vector<double> phi;
    std::vector<std::complex<double>> eTheta;
    std::vector<std::complex<double>> ePhi;
    std::vector<double> eAbs;

    /// Throws std::runtime_error naming the line and the fault. A table of comments or a header alone has no rows. The
    /// file is read as outputReaders::readRunFile reads it.
    static FarfieldTable read(const std::filesystem::path& path, const std::filesystem::path& root = {});
};

} // namespace bv::fdtd
