#include "GetdpRunnerService/Problem/SolverElectrostatics.h"

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVSystem/Text/NumberText.h"
#include "GetdpRunnerService/Application/Application.h"
#include "GetdpRunnerService/Run/SolverProcessRunner.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace bv::getdp {

namespace {

template <typename Names>
std::map<std::string, std::string> numberNames(const Names& names, const std::string& stem)
{
    std::map<std::string, std::string> groups;
    int number = 1;
    for (const auto& entry : names)
        groups[entry.first] = stem + std::to_string(number++);
    return groups;
}

constexpr char fixedJacobians[] = R"(Group{ 
  DefineGroup[DomainInf]; 
  DefineVariable[Val_Rint, Val_Rext]; 
}

Jacobian{ 
  { Name Vol; 
    Case { { Region DomainInf; 
             Jacobian VolSphShell {Val_Rint, Val_Rext}; }
           { Region All; Jacobian Vol; }
    }
  }
  { Name Sur; 
    Case{ { Region All; Jacobian Sur; }
    }
  }
}

)";

constexpr char fixedIntegration[] = R"(Integration {
   { Name GradGrad; 
     Case{ {Type Gauss; 
            Case { { GeoElement Line;          NumberOfPoints   2; }
                   { GeoElement Triangle;      NumberOfPoints   4; }
                   { GeoElement Quadrangle;    NumberOfPoints   4; }
                   { GeoElement Tetrahedron;   NumberOfPoints   4; }
                   { GeoElement Hexahedron;    NumberOfPoints   6; }
                   { GeoElement Prism;         NumberOfPoints   9; }
                   { GeoElement Line2;         NumberOfPoints   3; }
                   { GeoElement Triangle2;     NumberOfPoints   6; }
                   { GeoElement Quadrangle2;   NumberOfPoints   7; }
                   { GeoElement Tetrahedron2;  NumberOfPoints  15; }
                   { GeoElement Hexahedron2;   NumberOfPoints  34; }
                   { GeoElement Prism2;        NumberOfPoints  21; } }
           }
         }
   }
   { Name CurlCurl; 
     Case{ {Type Gauss; 
            Case { { GeoElement Triangle;     NumberOfPoints  3; }
                   { GeoElement Quadrangle;   NumberOfPoints  4; }
                   { GeoElement Tetrahedron;  NumberOfPoints  4; }
                   { GeoElement Hexahedron;   NumberOfPoints  6; }
                   { GeoElement Prism;        NumberOfPoints  9; }
                   { GeoElement Line2;        NumberOfPoints  3; }
                   { GeoElement Triangle2;    NumberOfPoints  6; }
                   { GeoElement Quadrangle2;  NumberOfPoints  7; }
                   { GeoElement Tetrahedron2; NumberOfPoints 15; }
                   { GeoElement Hexahedron2;  NumberOfPoints 34; }
                   { GeoElement Prism2;       NumberOfPoints 21; } }
            }
         }
   }
}

)";

// The second-order edge functions v2 are held on the edges of the electrodes: held only on their nodes, they stay
// free there, and a spherical capacitor's field came out 13 % low.
constexpr char fixedFunctionSpace[] = R"(eps0 = 8.854187818e-12;

Group{
  DefineGroup[Domain_Ele, DomainCC_Ele, DomainC_Ele];
}

Function{
  DefineFunction[epsr];
}

FunctionSpace{
  { Name Hgrad_v_Ele; Type Form0;
    BasisFunction {
      { Name sn; NameOfCoef vn; Function BF_Node;
        Support DomainCC_Ele; Entity NodesOf[All]; }
      { Name s2; NameOfCoef v2; Function BF_Node_2E;
        Support DomainCC_Ele; Entity EdgesOf[All]; }
    }
    Constraint {
      { NameOfCoef vn; EntityType NodesOf;
        NameOfConstraint ElectricScalarPotential; }
      { NameOfCoef v2; EntityType EdgesOf;
        NameOfConstraint ElectricScalarPotential_d2; }
    }
  }
}

)";

constexpr char fixedFormulation[] = R"(Formulation{
  { Name Electrostatics_v; Type FemEquation;
    Quantity {
      { Name v; Type Local; NameOfSpace Hgrad_v_Ele; }
    }
    Equation {
      Integral { [epsr[] * Dof{Grad v} , {Grad v}] ; In DomainCC_Ele;
                 Jacobian Vol; Integration GradGrad; }
    }
  }
}

)";

constexpr char fixedResolution[] = R"(Resolution{
  { Name EleSta_v;
    System {
      { Name Sys_Ele; NameOfFormulation Electrostatics_v; }
    }
    Operation {
      Generate[Sys_Ele]; Solve[Sys_Ele]; SaveSolution[Sys_Ele];
    }
 }
}

)";

constexpr char fixedPostProcessing[] = R"(PostProcessing{
  { Name EleSta_v; NameOfFormulation Electrostatics_v;
    Quantity {
      { Name v;
        Value {
          Local { [{v}] ; In DomainCC_Ele; Jacobian Vol; }
        }
      }
      { Name e;
        Value {
          Local { [-{d v}] ; In DomainCC_Ele; Jacobian Vol; }
        }
      }
      { Name d;
        Value {
          Local { [-eps0 * epsr[] * {d v}] ; In DomainCC_Ele;
                                             Jacobian Vol; }
        }
      }
    }
  }
 }

)";

constexpr char fixedPostOperationHead[] = R"(PostOperation { 
  { Name Map; NameOfPostProcessing EleSta_v; 
     Operation { 
       Print[v, OnElementsOf DomainCC_Ele, Format Table, File "potential.pos"]; 
       Print[e, OnElementsOf DomainCC_Ele, Format Table, File "efield.pos"]; 
)";

constexpr char fixedPostOperationEnd[] = "     } \n  } \n} \n";

} // namespace

std::string formatNumber(double value)
{
    char text[32];
    const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, end);
}

std::string joinTags(const std::list<int64_t>& tags)
{
    std::string text;
    for (const int64_t tag : tags)
        text += (text.empty() ? "" : ",") + std::to_string(tag);
    return text;
}

std::string joinNames(const std::list<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

void SolverElectrostatics::collectMaterialItems(const MaterialNameResolver& materialName,
                                                std::map<std::string, std::list<std::string>>& materialItems) const
{
    for (const auto& [id, properties] : meshItemProperties) {
        const auto item = meshItemInfo.find(id);
        if (item == meshItemInfo.end() || item->second.getEntityType() != "EntityMeshTetItem")
            continue;
        if (const auto* material = properties.getProperty<EntityPropertiesEntityList>("Material"))
            materialItems[materialName(*material)].push_back(item->second.getEntityName());
    }
}

double SolverElectrostatics::toVolts(double typed, const char* property, const std::string& owner) const
{
    const double volts = typed * voltsPerUnit;
    if (!std::isfinite(volts)) {
        throw std::runtime_error(std::string("\"") + property + "\" of " + owner + " is " + NumberText::toText(typed) +
                                 " " + voltageUnit + ", which lies outside the range of numbers in volts.");
    }
    return volts;
}

void SolverElectrostatics::collectItemPotentials(std::map<std::string, double>& itemPotentials) const
{
    for (const auto& [id, properties] : meshItemProperties) {
        const auto item = meshItemInfo.find(id);
        if (item == meshItemInfo.end())
            continue;
        if (const auto* potential = properties.getProperty<EntityPropertiesDouble>("Electrostatic Potential"))
            itemPotentials[item->second.getEntityName()] =
                toVolts(potential->getValue(), "Electrostatic Potential", item->second.getEntityName());
    }
}

void SolverElectrostatics::assignMaterialGroupNames(const std::map<std::string, std::list<std::string>>& materialItems,
                                                    std::map<std::string, std::string>& materialGroupNames)
{
    materialGroupNames = numberNames(materialItems, "material");
}

void SolverElectrostatics::assignPotentialGroupNames(const std::map<std::string, double>& itemPotentials,
                                                     std::map<std::string, std::string>& potentialGroupNames)
{
    potentialGroupNames = numberNames(itemPotentials, "potential");
}

namespace {

std::list<int64_t> regionTags(const SolverElectrostatics& problem, const std::list<std::string>& items, char kind)
{
    std::list<int64_t> tags;
    for (const std::string& item : items) {
        if (item.size() <= problem.meshDataName.size() + 1 || !item.starts_with(problem.meshDataName))
            throw std::runtime_error("The item " + item + " does not belong to the mesh " + problem.meshDataName);
        const std::string region = kind + item.substr(problem.meshDataName.size() + 1);
        const auto found = problem.physicalNames.find(region);
        if (found == problem.physicalNames.end())
            throw std::runtime_error("The mesh file has no region " + region);
        tags.push_back(static_cast<int64_t>(found->second));
    }
    return tags;
}

} // namespace

std::list<int64_t> SolverElectrostatics::getVolumeRegionTags(const std::list<std::string>& items) const
{
    return regionTags(*this, items, '*');
}

std::list<int64_t> SolverElectrostatics::getSurfaceRegionTags(const std::list<std::string>& items) const
{
    return regionTags(*this, items, '#');
}

void SolverElectrostatics::writeProblemFile(std::ostream& file, Application& application)
{
    components::ModelComponent* const model = application.getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    const MaterialNameResolver materialName = [model](const EntityPropertiesEntityList& material) {
        return model->getCurrentMaterialName(&material);
    };
    noteConductorsWithoutPotential(materialName);
    writeProblemFile(file, materialName);
}

void SolverElectrostatics::noteConductorsWithoutPotential(const MaterialNameResolver& materialName)
{
    std::map<std::string, std::list<std::string>> materialItems;
    collectMaterialItems(materialName, materialItems);
    std::map<std::string, double> itemPotentials;
    collectItemPotentials(itemPotentials);
    conductorsWithoutPotential.clear();
    for (const auto& [material, items] : materialItems) {
        if (!isPECMaterial(material))
            continue;
        for (const std::string& item : items)
            if (!itemPotentials.contains(item))
                conductorsWithoutPotential.insert(item);
    }
}

std::string SolverElectrostatics::describeConductorsWithoutPotential() const
{
    std::string text;
    for (const std::string& item : conductorsWithoutPotential) {
        // The item is named after its shape below the mesh data.
        const std::string body = item.size() > meshDataName.size() + 1 && item.starts_with(meshDataName)
                                     ? item.substr(meshDataName.size() + 1)
                                     : item;
        text += (text.empty() ? "" : "\n") + std::string("WARNING: ") + body +
                " is a perfect conductor without an \"Electrostatic Potential\": it is solved as a hole through which "
                "no field passes, not as a floating conductor, so the field beside it is not that of a metal body, and "
                "no potential is stored on its surface. Give it a potential to solve it as a conductor.";
    }
    return text;
}

void SolverElectrostatics::writeProblemFile(std::ostream& file, const MaterialNameResolver& materialName) const
{
    std::map<std::string, std::list<std::string>> materialItems;
    collectMaterialItems(materialName, materialItems);
    std::map<std::string, double> itemPotentials;
    collectItemPotentials(itemPotentials);
    std::map<std::string, std::string> materialGroups;
    assignMaterialGroupNames(materialItems, materialGroups);
    std::map<std::string, std::string> potentialGroups;
    assignPotentialGroupNames(itemPotentials, potentialGroups);
    double boundaryPotential = 0;
    if (solverEntity)
        if (const auto* boundary =
                solverEntity->getProperties().getProperty<EntityPropertiesDouble>("Boundary potential"))
            boundaryPotential = toVolts(boundary->getValue(), "Boundary potential", solverEntity->getName());

    file << "Group{\n\n";
    std::list<std::string> dielectrics;
    for (const auto& [material, items] : materialItems) {
        if (isPECMaterial(material))
            continue;
        file << "   " << materialGroups.at(material) << " = Region[{" << joinTags(getVolumeRegionTags(items))
             << "}]; \n";
        dielectrics.push_back(materialGroups.at(material));
    }
    file << "\n";
    for (const auto& [item, potential] : itemPotentials)
        file << "   " << potentialGroups.at(item) << " = Region[{" << joinTags(getSurfaceRegionTags({item}))
             << "}]; \n";
    file << "\n";
    const auto boundary = physicalNames.find("$BOUNDARY");
    if (boundary == physicalNames.end())
        throw std::runtime_error("The mesh file has no outer boundary");
    file << "   SurfInf = Region[{" << boundary->second << "}]; \n\n";
    file << "   DomainCC_Ele = Region[{" << joinNames(dielectrics) << "}]; \n}\n\n";

    file << "Function {\n";
    for (const auto& [material, group] : materialGroups) {
        if (isPECMaterial(material))
            continue;
        const auto found = materialProperties.find(material);
        // A material without a permittivity gets no line, and GetDP says so.
        const auto* epsr = found == materialProperties.end()
                               ? nullptr
                               : found->second.getProperty<EntityPropertiesDouble>("Permittivity (relative)");
        // A permittivity not above 0 makes no field; GetDP would solve an indefinite system without a word.
        if (epsr && !(epsr->getValue() > 0 && std::isfinite(epsr->getValue())))
            throw std::runtime_error("\"Permittivity (relative)\" of " + material + " is " +
                                     formatNumber(epsr->getValue()) + "; it must be above 0.");
        if (epsr)
            file << "   epsr[" << group << "] = " << formatNumber(epsr->getValue()) << "; \n";
    }
    file << "}\n\n";

    file << "Constraint {\n  { Name ElectricScalarPotential; Type Assign;\n    Case {\n";
    for (const auto& [item, potential] : itemPotentials)
        file << "      { Region " << potentialGroups.at(item) << "; Value " << formatNumber(potential) << "; }\n";
    file << "      { Region SurfInf; Value " << formatNumber(boundaryPotential) << "; }\n    }\n  }\n";
    file << "  { Name ElectricScalarPotential_d2; Type Assign;\n    Case {\n";
    for (const auto& [item, potential] : itemPotentials)
        file << "      { Region " << potentialGroups.at(item) << "; Value 0.0; }\n";
    file << "      { Region SurfInf; Value 0.0; }\n    }\n  }\n}\n\n";

    file << fixedJacobians << fixedIntegration << fixedFunctionSpace << fixedFormulation << fixedResolution
         << fixedPostProcessing << fixedPostOperationHead;
    for (const auto& [name, tag] : physicalNames) {
        if (name.starts_with('#'))
            file << "       Print[v, OnElementsOf Region[{" << tag << "}], Format Table, File \"potential#" << tag
                 << ".pos\"]; \n";
    }
    file << fixedPostOperationEnd;
}

std::string SolverElectrostatics::run(const std::filesystem::path& folder, components::UiComponent* ui)
{
    GetdpCommandLine(*this, "EleSta_v", "Map", folder, ui);
    return output.str();
}

std::map<std::string, uint64_t> readPhysicalNames(const std::string& meshFile)
{
    std::map<std::string, uint64_t> names;
    std::istringstream lines(meshFile);
    std::string line;
    bool inSection = false;
    bool countRead = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!inSection) {
            inSection = line == "$PhysicalNames";
            continue;
        }
        if (!countRead) {
            countRead = true;
            continue;
        }
        if (line == "$EndPhysicalNames")
            break;
        std::istringstream entry(line);
        uint64_t dimension = 0, tag = 0;
        if (!(entry >> dimension >> tag))
            throw std::runtime_error("The mesh file has an invalid region line: " + line);
        std::string rest;
        std::getline(entry, rest);
        const size_t open = rest.find('"');
        const size_t close = rest.rfind('"');
        if (open == std::string::npos || close == open)
            throw std::runtime_error("The mesh file has an invalid region line: " + line);
        names[rest.substr(open + 1, close - open - 1)] = tag;
    }
    return names;
}

} // namespace bv::getdp
