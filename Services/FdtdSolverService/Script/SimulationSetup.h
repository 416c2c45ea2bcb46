#pragma once

#include "BVModelEntities/Geometry/Geometry.h"
#include "FdtdSolverService/Script/ExcitationString.h"

#include <array>
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bv::fdtd {

/// Everything that the generated script describes, read from the model beforehand. Lengths are in the model's
/// length unit, frequencies of the solver in its frequency unit; lists of dump frequencies are in hertz.
struct SimulationSetup {
    /// Faces Xmin, Xmax, Ymin, Ymax, Zmin, Zmax.
    using Boundaries = std::array<std::string, 6>;
    /// Xmin, Xmax, Ymin, Ymax, Zmin, Zmax.
    using Box = std::array<double, 6>;

    struct Units {
        double length = 1;
        double frequency = 1;
        double time = 1;
        std::string frequencyUnit;
        std::string timeUnit;
        /// Ohm per unit of the project's "Resistance", in which a lumped port's impedance is typed.
        double resistance = 1;
        std::string resistanceUnit = "Ohm";
    };

    struct Solver {
        std::string excitationType = "Gaussian";
        double fmin = 0;
        double fmax = 0;
        int samples = 201;
        long long maxTimesteps = 1000000;
        double energyStopLevel = 1e-5;
        int oversampling = 4;
        Boundaries boundaries{"PEC", "PEC", "PEC", "PEC", "PEC", "PEC"};
        bool debug = false;
    };

    /// What the mesh says of itself, for the warnings at the script's start.
    struct MeshCheck {
        bool valid = true;
        std::optional<std::string> problemType;
        std::optional<double> maximumFrequency;
    };

    struct Shape {
        std::string name;
        /// The material's and the shape's mesh priority together.
        double priority = 0;
        std::vector<Geometry::Node> nodes;
        std::list<Geometry::Triangle> triangles;
        /// Its place in the model's list of shapes to mesh: of two of equal priority, the Cartesian mesher gives the
        /// cells that both hold to the one listed first.
        size_t listed = 0;
    };

    struct Material {
        std::string name;
        /// "PEC" or "Volumetric"; any other writes no material.
        std::string type = "Volumetric";
        double permittivity = 1;
        double permeability = 1;
        double conductivity = 0;
        std::vector<Shape> shapes;
    };

    struct Background {
        bool metal = false;
        double permittivity = 1;
        double permeability = 1;
        double conductivity = 0;
    };

    struct LumpedPort {
        std::string name;
        int number = 0;
        double impedance = 50;
        /// "X", "Y" or "Z".
        std::string direction = "Z";
        Box box{};
    };

    struct MicrostripPort {
        std::string name;
        int number = 0;
        /// A sign and an axis: "+X", "-Z".
        std::string propagation;
        /// From the ground plane to the strip.
        std::string up;
        Box box{};
    };

    struct WaveguidePort {
        std::string name;
        int number = 0;
        std::string mode;
        /// The picked faces, with normals out of the body.
        std::vector<Geometry::Node> nodes;
    };

    struct FieldDump {
        std::string name;
        int typeCode = 10;
        int dumpMode = 2;
        bool frequencyDomain = true;
        std::vector<double> frequencies;
        std::optional<std::array<int, 3>> subSampling;
        /// In model length units.
        std::optional<std::array<double, 3>> resolution;
        std::array<double, 3> start{};
        std::array<double, 3> stop{};
    };

    struct FarfieldDump {
        std::string name;
        std::vector<double> frequencies;
        /// The frequencies as the user wrote them, in the model's unit.
        std::vector<std::string> frequencyTexts;
        std::vector<double> theta;
        std::vector<double> phi;
    };

    std::filesystem::path workingFolder;
    Units units;
    Solver solver;
    MeshCheck mesh;
    std::array<std::vector<double>, 3> lines;
    double smallestStepWidth = 0;
    std::vector<Material> materials;
    Background background;
    std::vector<WaveguidePort> waveguidePorts;
    std::vector<LumpedPort> lumpedPorts;
    std::vector<MicrostripPort> microstripPorts;
    std::vector<Excitation> excitations;
    std::vector<FieldDump> fieldDumps;
    std::vector<FarfieldDump> farfieldDumps;
};

} // namespace bv::fdtd
