#include "TimeDomainService/Results/ResultContainers.h"
#include "TimeDomainService/Results/ResultFilters.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

using namespace bv::fittd;

namespace {

using Shape = std::function<double(double x, double y, double z)>;

/// The field modes of a box of 12 x 8 x 10 cells, with coordinates in cells: TE101 and TM110 of a PEC box.
struct Mode {
    const char* name;
    ResultFilterEdgeToNode::Location location;
    std::array<Shape, 3> components;
};

constexpr double a = 12, b = 8, d = 10;
constexpr double pi = std::numbers::pi;

/// Samples each component where the grid keeps it (`location`), converts the sample to the nodes and returns the
/// largest difference from the mode at the nodes, over all nodes of all components.
double largestDifferenceAtTheNodes(const Mode& mode)
{
    const uint64_t nx = 13, ny = 9, nz = 11, n = nx * ny * nz;
    GridIteratorVolume volume(nx, ny, nz, nx, nx * ny);
    ResultContainerVector3DComplex sample(0, n);
    std::vector<double>* values[] = {&sample.x, &sample.y, &sample.z};
    for (int c = 0; c < 3; ++c) {
        for (uint64_t i = 0; i < n; ++i) {
            // The electric component c is half a cell along its own axis, the magnetic one half a cell along the two
            // others. What would lie beyond the last line is never stepped and stays 0.
            std::array<double, 3> at = {double(i % nx), double(i / nx % ny), double(i / (nx * ny))};
            const std::array<double, 3> last = {nx - 1.0, ny - 1.0, nz - 1.0};
            bool outside = false;
            for (int axis = 0; axis < 3; ++axis) {
                const bool shifted = (mode.location == ResultFilterEdgeToNode::Location::Edges) == (axis == c);
                if (shifted) {
                    at[static_cast<size_t>(axis)] += 0.5;
                    outside = outside || at[static_cast<size_t>(axis)] > last[static_cast<size_t>(axis)];
                }
            }
            (*values[c])[i] = outside ? 0.0 : mode.components[static_cast<size_t>(c)](at[0], at[1], at[2]);
            (*values[c])[n + i] = -(*values[c])[i];
        }
    }
    ResultFilterEdgeToNode conversion(1, 10, mode.location);
    conversion.setVolume(&volume);
    sample.applyFilter(conversion);

    double largest = 0;
    for (int c = 0; c < 3; ++c) {
        for (uint64_t i = 0; i < n; ++i) {
            const double expected =
                mode.components[static_cast<size_t>(c)](double(i % nx), double(i / nx % ny), double(i / (nx * ny)));
            largest = std::max(largest, std::abs((*values[c])[i] - expected));
            largest = std::max(largest, std::abs((*values[c])[n + i] + expected));
        }
    }
    return largest;
}

} // namespace

TEST(NodeConversion, BothFieldsOfTheBoxModesReachTheNodesUpToEveryWall)
{
    // Tangential H is largest on the walls and E normal to them has no slope there: a half-cell shift, or a wall
    // value of 0, is off by about pi/24 = 0.13 or by 1, where the mean of the neighbours is off by (pi/24)^2 / 2.
    const auto s = [](double u, double length) { return std::sin(pi * u / length); };
    const auto k = [](double u, double length) { return std::cos(pi * u / length); };
    const Mode modes[] = {
        {"TE101 E",
         ResultFilterEdgeToNode::Location::Edges,
         {[](double, double, double) { return 0.0; }, [&](double x, double, double z) { return s(x, a) * s(z, d); },
          [](double, double, double) { return 0.0; }}},
        {"TE101 H",
         ResultFilterEdgeToNode::Location::DualGrid,
         {[&](double x, double, double z) { return s(x, a) * k(z, d); }, [](double, double, double) { return 0.0; },
          [&](double x, double, double z) { return -k(x, a) * s(z, d); }}},
        {"TM110 E",
         ResultFilterEdgeToNode::Location::Edges,
         {[](double, double, double) { return 0.0; }, [](double, double, double) { return 0.0; },
          [&](double x, double y, double) { return s(x, a) * s(y, b); }}},
        {"TM110 H",
         ResultFilterEdgeToNode::Location::DualGrid,
         {[&](double x, double y, double) { return s(x, a) * k(y, b); },
          [&](double x, double y, double) { return -k(x, a) * s(y, b); }, [](double, double, double) { return 0.0; }}},
        // Normal E across the walls of all three axes, each uniform along its own.
        {"E normal to every wall",
         ResultFilterEdgeToNode::Location::Edges,
         {[&](double, double y, double z) { return s(y, b) * s(z, d); },
          [&](double x, double, double z) { return s(x, a) * s(z, d); },
          [&](double x, double y, double) { return s(x, a) * s(y, b); }}},
    };
    const double bound = std::pow(pi / 16, 2) / 2 + 1e-12; // the finest wall spacing is 8 cells
    for (const Mode& mode : modes)
        EXPECT_LT(largestDifferenceAtTheNodes(mode), bound) << mode.name;
}
