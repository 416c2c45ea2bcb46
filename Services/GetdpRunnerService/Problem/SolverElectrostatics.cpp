/*
 * Writes the GetDP problem text of an electrostatic solve, starts the program on it and reads the
 * region names of a mesh file. A write first gathers the items' materials and potentials, then
 * tests the outer boundary, refuses touching bodies of different potentials and settles the
 * conductors without a potential; the text follows only after that. Generated Group, Function and
 * Constraint blocks come before fixed blocks that refer to them by name, so a group or constraint
 * renamed on one side must be renamed on the other. The mesh items, region names and mesh text
 * must be in place before a write, which leaves the conductors' surfaces in conductorSurfaces.
 */
#include "GetdpRunnerService/Problem/SolverElectrostatics.h"

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVSystem/Text/NumberText.h"
#include "GetdpRunnerService/Application/Application.h"
#include "GetdpRunnerService/Mesh/MshConversion.h"
#include "GetdpRunnerService/Run/SolverProcessRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace bv::getdp {

namespace {

// Tree names can hold characters that GetDP does not take in an identifier, so each key gets the
// stem and a number instead. Numbers start at 1 and follow the order of the map: the keys "Air"
// and "Teflon" with the stem "material" become material1 and material2. Equal sets of keys give
// equal names.
template <typename Names>
std::map<std::string, std::string> numberNames(const Names& names, const std::string& stem)
{
    std::map<std::string, std::string> groups;
    int number = 1;
    for (const auto& entry : names)
        groups[entry.first] = stem + std::to_string(number++);
    return groups;
}

// The generated Group block puts no region into DomainInf, so DefineGroup leaves it empty and the
// plain Vol case applies to the whole domain. The formulations and the post-processing refer to
// the name Vol.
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

// The formulations integrate with GradGrad. On a first-order tetrahedron the gradients of the
// second-order edge functions are linear, so their product is quadratic, which the 4-point rule
// still integrates exactly while epsr is constant in the element.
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

// With floating conductors, the nodes of each one's surface share one coefficient, its potential U (BF_GroupOfNodes,
// one group for each region of Floating_Ele). Tested with U, the volume integral is the charge on that surface (the
// integral of D.n over it, over eps0), which the global term equates to Q, and the constraint FloatingCharge sets Q
// to 0: the body carries no net charge.
constexpr char floatingFunctionSpace[] = R"(eps0 = 8.854187818e-12;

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
        Support DomainCC_Ele; Entity NodesOf[All, Not Floating_Ele]; }
      { Name sf; NameOfCoef vf; Function BF_GroupOfNodes;
        Support DomainCC_Ele; Entity GroupsOfNodesOf[Floating_Ele]; }
      { Name s2; NameOfCoef v2; Function BF_Node_2E;
        Support DomainCC_Ele; Entity EdgesOf[All]; }
    }
    GlobalQuantity {
      { Name FloatingPotential; Type AliasOf; NameOfCoef vf; }
      { Name FloatingCharge; Type AssociatedWith; NameOfCoef vf; }
    }
    Constraint {
      { NameOfCoef vn; EntityType NodesOf;
        NameOfConstraint ElectricScalarPotential; }
      { NameOfCoef v2; EntityType EdgesOf;
        NameOfConstraint ElectricScalarPotential_d2; }
      { NameOfCoef FloatingCharge; EntityType GroupsOfNodesOf;
        NameOfConstraint FloatingCharge; }
    }
  }
}

)";

// Goes only with floatingFunctionSpace, which defines the two global quantities that U and Q refer
// to, and needs the group Floating_Ele. The integral leaves eps0 out, so Q is the charge divided
// by eps0; as the constraint sets it to 0, the factor makes no difference to the solution.
constexpr char floatingFormulation[] = R"(Formulation{
  { Name Electrostatics_v; Type FemEquation;
    Quantity {
      { Name v; Type Local; NameOfSpace Hgrad_v_Ele; }
      { Name U; Type Global; NameOfSpace Hgrad_v_Ele [FloatingPotential]; }
      { Name Q; Type Global; NameOfSpace Hgrad_v_Ele [FloatingCharge]; }
    }
    Equation {
      Integral { [epsr[] * Dof{Grad v} , {Grad v}] ; In DomainCC_Ele;
                 Jacobian Vol; Integration GradGrad; }
      GlobalTerm { [ -Dof{Q} , {U} ]; In Floating_Ele; }
    }
  }
}

)";

// The weak form of div(epsr grad v) = 0, without a source term: the field comes from the
// constrained potentials alone. A common factor eps0 would cancel, so it is left out here and
// enters only where the flux density is formed.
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

// The order matters: the system is assembled, then solved, then saved, and the post-operation
// evaluates the saved solution. The name EleSta_v is the one that run passes on.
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

// For a potential, {d v} is its gradient, so e is the negative gradient and d is that times eps0
// and epsr: where e is 1 and epsr is 2, d is about 1.77e-11. The constant eps0 is defined in the
// function space text, which therefore has to come earlier in the file.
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

// Ends inside the open Operation list, so that the writer can add one Print line for each surface
// region before fixedPostOperationEnd closes it. The operation's name Map is the one that run
// passes on.
constexpr char fixedPostOperationHead[] = R"(PostOperation { 
  { Name Map; NameOfPostProcessing EleSta_v; 
     Operation { 
       Print[v, OnElementsOf DomainCC_Ele, Format Table, File "potential.pos"]; 
       Print[e, OnElementsOf DomainCC_Ele, Format Table, File "efield.pos"]; 
)";

// Closes the three braces that fixedPostOperationHead leaves open: Operation, Map and
// PostOperation.
constexpr char fixedPostOperationEnd[] = "     } \n  } \n} \n";

} // namespace

// Gives the shortest text that reads back as the same double, with a point as the decimal sign
// whatever the locale: 0.1 becomes "0.1" and not a rounded or longer form. GetDP would misread a
// decimal comma.
std::string formatNumber(double value)
{
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // the error code needs no check.
    char text[32];
    const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, end);
}

// The separator goes before each entry but the first, so 3 and 7 give "3,7" without a trailing
// comma. An empty list gives an empty text, which makes an empty Region[{}].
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

// Groups the mesh items by the name of their material, as the problem file needs one region group
// for each material. It adds to the map it is given, so the caller passes an empty one.
void SolverElectrostatics::collectMaterialItems(const MaterialNameResolver& materialName,
                                                std::map<std::string, std::list<std::string>>& materialItems) const
{
    for (const auto& [id, properties] : meshItemProperties) {
        // Properties whose ID has no item, or an item that is not a tetrahedral mesh item, are
        // passed over, as are items without a "Material" property.
        const auto item = meshItemInfo.find(id);
        if (item == meshItemInfo.end() || item->second.getEntityType() != "EntityMeshTetItem")
            continue;
        if (const auto* material = properties.getProperty<EntityPropertiesEntityList>("Material"))
            materialItems[materialName(*material)].push_back(item->second.getEntityName());
    }
}

// Converts a value from the unit in which the user typed it. With 1000 volts per unit, 5 becomes
// 5000, while 1e306 overflows to infinity and is refused. The message shows the typed value and
// unit, as the product would only read as infinite.
double SolverElectrostatics::toVolts(double typed, const char* property, const std::string& owner) const
{
    const double volts = typed * voltsPerUnit;
    if (!std::isfinite(volts)) {
        throw std::runtime_error(std::string("\"") + property + "\" of " + owner + " is " + NumberText::toText(typed) +
                                 " " + voltageUnit + ", which lies outside the range of numbers in volts.");
    }
    return volts;
}

// What counts is that the property is there, not its value: an item with a potential of 0 is an
// electrode at 0 V, while an item without the property gets no entry and may be treated as
// floating.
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

// The map must already hold the conductors that took over a neighbour's potential, as the Group
// and Constraint blocks look up a group for each of its entries.
void SolverElectrostatics::assignPotentialGroupNames(const std::map<std::string, double>& itemPotentials,
                                                     std::map<std::string, std::string>& potentialGroupNames)
{
    potentialGroupNames = numberNames(itemPotentials, "potential");
}

namespace {

// Turns full tree names into the mesh file's region names and looks up their tags. With the mesh
// data "Meshes/Mesh1/Mesh", the item "Meshes/Mesh1/Mesh/Ball" and the kind '#', the region is
// "#Ball". The tags keep the order of the items, and an item without a region ends the write
// instead of dropping out of the problem.
std::list<int64_t> regionTags(const SolverElectrostatics& problem, const std::list<std::string>& items, char kind)
{
    std::list<int64_t> tags;
    for (const std::string& item : items) {
        // At least one character must follow the mesh data name and its separator, or the cut
        // below would leave an empty region name or start past the end.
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

// Needs a connected model, because the model component resolves a material selection to its
// current name. The work is done by the overload that takes this step as a function.
void SolverElectrostatics::writeProblemFile(std::ostream& file, Application& application)
{
    components::ModelComponent* const model = application.getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    const MaterialNameResolver materialName = [model](const EntityPropertiesEntityList& material) {
        return model->getCurrentMaterialName(&material);
    };
    // Assigned only once the whole text is written; if the write throws, the member keeps its
    // earlier value.
    conductorSurfaces = writeProblemFile(file, materialName);
}

namespace {

/// Whether two sorted node lists share a node.
bool touch(const std::vector<uint64_t>& first, const std::vector<uint64_t>& second)
{
    // Walks both lists at once and moves on in the one with the smaller node, so the cost is
    // linear, but both must ascend. With 2, 5, 9 and 3, 5 it passes 2, then 3, and meets at 5. An
    // empty list touches nothing.
    for (auto a = first.begin(), b = second.begin(); a != first.end() && b != second.end();) {
        if (*a == *b)
            return true;
        *a < *b ? ++a : ++b;
    }
    return false;
}

/// The number of nodes that two sorted node lists share.
size_t sharedNodes(const std::vector<uint64_t>& first, const std::vector<uint64_t>& second)
{
    size_t count = 0;
    for (auto a = first.begin(), b = second.begin(); a != first.end() && b != second.end();) {
        // Both sides move on after a match, so a shared node counts once as long as no list
        // repeats it: 1, 4, 6 and 4, 6, 8 give 2.
        if (*a == *b) {
            ++count;
            ++a;
            ++b;
        } else {
            *a < *b ? ++a : ++b;
        }
    }
    return count;
}

} // namespace

// Tells whether electrodes cover the outer boundary, by checking that each node of each boundary
// triangle lies on the surface of some electrode. With held nodes 1 to 4, the triangles 1-2-3 and
// 2-3-4 are covered; one more triangle 3-4-9 makes the answer false, and the boundary then gets
// its own potential.
bool SolverElectrostatics::isBoundaryWhollyHeld(const std::map<std::string, double>& itemPotentials) const
{
    if (itemPotentials.empty())
        return false;
    // Without the region the answer is just false; the callers that need the boundary throw for it
    // later.
    const auto boundary = physicalNames.find("$BOUNDARY");
    if (boundary == physicalNames.end())
        return false;
    std::set<uint64_t> tags;
    for (const auto& [item, potential] : itemPotentials)
        for (const int64_t tag : getSurfaceRegionTags({item}))
            tags.insert(static_cast<uint64_t>(tag));
    // The surfaces of all electrodes go into one list, so a boundary made up of several electrodes
    // counts as held too. A node on two of them appears twice, which does not disturb the search.
    std::vector<uint64_t> held;
    for (const auto& [tag, nodes] : readSurfaceNodes(meshFile, tags))
        held.insert(held.end(), nodes.begin(), nodes.end());
    // The lists are appended region by region, so the whole must be sorted for the binary search
    // below.
    std::ranges::sort(held);
    const std::vector<std::array<uint64_t, 3>> triangles = readSurfaceTriangles(meshFile, boundary->second);
    // The test for an empty list is needed because all_of is true for no triangles, which would
    // leave the boundary without a potential.
    return !triangles.empty() && std::ranges::all_of(triangles, [&held](const std::array<uint64_t, 3>& triangle) {
        return std::ranges::all_of(triangle, [&held](uint64_t node) { return std::ranges::binary_search(held, node); });
    });
}

// A node shared by two bodies can take only one value, so bodies of different potentials must not
// share any. This checks the typed potentials and the boundary pair by pair, before conductors
// without a potential are looked at, and names both bodies in the message.
void SolverElectrostatics::refuseTouchingPotentials(const std::map<std::string, double>& itemPotentials,
                                                    double boundaryPotential, bool isBoundaryMetal) const
{
    if (itemPotentials.empty())
        return;
    const auto body = [this](const std::string& item) {
        return item.starts_with(meshDataName + "/") ? item.substr(meshDataName.size() + 1) : item;
    };
    // The held bodies, and the outer boundary as the empty name.
    std::vector<std::pair<std::string, double>> held(itemPotentials.begin(), itemPotentials.end());
    // A boundary covered by electrodes is left out: it shares its nodes with them, so any
    // "Boundary potential" other than theirs would be refused although it is not used.
    if (!isBoundaryMetal)
        held.emplace_back("", boundaryPotential);
    // Runs parallel to held: tags[i] is the surface region of held[i], which the pair loop relies
    // on.
    std::vector<uint64_t> tags;
    for (const auto& [name, potential] : held) {
        const std::string region = name.empty() ? std::string("$BOUNDARY") : "#" + body(name);
        const auto found = physicalNames.find(region);
        if (found == physicalNames.end())
            throw std::runtime_error("The mesh file has no region " + region);
        tags.push_back(found->second);
    }
    const std::map<uint64_t, std::vector<uint64_t>> nodes =
        readSurfaceNodes(meshFile, std::set<uint64_t>(tags.begin(), tags.end()));
    // A region without triangles may have no entry in the map. The static empty list gives the
    // returned reference something that outlives the call, and such a region touches nothing.
    const auto nodesOf = [&nodes](uint64_t tag) -> const std::vector<uint64_t>& {
        static const std::vector<uint64_t> none;
        const auto found = nodes.find(tag);
        return found == nodes.end() ? none : found->second;
    };
    // Goes back from volts to the unit of the user, so that the message shows the number as typed:
    // with 1000 volts per unit, 5000 V reads as 5.
    const auto typed = [this](double volts) { return NumberText::toText(volts / voltsPerUnit) + " " + voltageUnit; };
    const auto describe = [&](const std::pair<std::string, double>& entry) {
        return entry.first.empty() ? "the outer boundary of the mesh, held at the solver's \"Boundary potential\" of " +
                                         typed(entry.second) + ","
                                   : body(entry.first) + " at " + typed(entry.second);
    };
    for (size_t i = 0; i < held.size(); ++i) {
        for (size_t j = i + 1; j < held.size(); ++j) {
            // Bodies at one potential may touch. An exact comparison is enough, as equal typed
            // values went through the same multiplication and give equal doubles.
            if (held[i].second == held[j].second)
                continue;
            if (const size_t count = sharedNodes(nodesOf(tags[i]), nodesOf(tags[j])))
                throw std::runtime_error(
                    describe(held[i]) + " and " + describe(held[j]) + " touch (their surfaces share " +
                    std::to_string(count) + (count == 1 ? " node" : " nodes") +
                    " of the mesh), so no field between them can be solved; no results are stored. Keep a dielectric "
                    "between them, or give them one potential. A dielectric that a shape of higher \"Mesh priority\" "
                    "took whole is named in the mesh's output.");
        }
    }
}

// Decides what becomes of each perfect conductor without a potential of its own. Bodies that share
// nodes are joined into groups; a group with one potential passes it on to its loose members, a
// group with several is refused, a loose body on its own floats, and several loose bodies that
// touch only each other are refused. Items of other materials take no part unless they have a
// potential.
SolverElectrostatics::Conductors
SolverElectrostatics::resolveConductors(const std::map<std::string, std::list<std::string>>& materialItems,
                                        const std::map<std::string, double>& itemPotentials,
                                        double boundaryPotential, bool isBoundaryMetal) const
{
    Conductors conductors;
    std::vector<std::string> loose;
    for (const auto& [material, items] : materialItems)
        if (isPECMaterial(material))
            for (const std::string& item : items)
                if (!itemPotentials.contains(item))
                    loose.push_back(item);
    // Without loose conductors nothing has to be decided, and the mesh text need not be read for
    // it.
    if (loose.empty())
        return conductors;

    // The bodies that may touch: the loose ones, those with a potential, and the outer boundary (the empty name).
    const auto body = [this](const std::string& item) {
        return item.starts_with(meshDataName + "/") ? item.substr(meshDataName.size() + 1) : item;
    };
    // The loose bodies come first, so names[i] is loose[i] for each index below loose.size(); the
    // loops below tell loose from held bodies by that index alone.
    std::vector<std::string> names = loose;
    for (const auto& [item, potential] : itemPotentials)
        names.push_back(item);
    // When electrodes cover the boundary, a body that reaches it meets the electrode's own surface
    // nodes and takes that potential, so the boundary needs no entry.
    if (!isBoundaryMetal)
        names.emplace_back();
    std::vector<uint64_t> tags;
    for (const std::string& name : names) {
        const std::string region = name.empty() ? std::string("$BOUNDARY") : "#" + body(name);
        const auto found = physicalNames.find(region);
        if (found == physicalNames.end())
            throw std::runtime_error("The mesh file has no region " + region);
        tags.push_back(found->second);
    }
    const std::map<uint64_t, std::vector<uint64_t>> nodes =
        readSurfaceNodes(meshFile, std::set<uint64_t>(tags.begin(), tags.end()));
    const auto nodesOf = [&nodes](uint64_t tag) -> const std::vector<uint64_t>& {
        static const std::vector<uint64_t> none;
        const auto found = nodes.find(tag);
        return found == nodes.end() ? none : found->second;
    };

    // Bodies that touch, directly or through others, are one conductor.
    std::vector<size_t> root(names.size());
    // Each body starts as its own root. Joining two groups points the root of one at the root of
    // the other.
    for (size_t n = 0; n < names.size(); ++n)
        root[n] = n;
    // Follows the chain to the root and stores it on the way back, which keeps later lookups
    // short. The std::function gives the lambda a name by which it can call itself.
    const std::function<size_t(size_t)> find = [&](size_t n) { return root[n] == n ? n : root[n] = find(root[n]); };
    // The root test comes first because it is cheap: bodies already in one group, perhaps through
    // a third one, need no walk through their node lists.
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            if (find(i) != find(j) && touch(nodesOf(tags[i]), nodesOf(tags[j])))
                root[find(j)] = find(i);

    const auto volts = [](double value) { return formatNumber(value) + " V"; };
    const auto list = [](const std::list<std::string>& parts) {
        std::string text;
        for (const std::string& part : parts)
            text += (text.empty() ? "" : ", ") + part;
        return text;
    };
    // If A and B are loose, A touches B and B touches an electrode at 5 V, all three have one
    // root. For A the loop finds B as another loose body and 5 as the only potential, so A is held
    // at 5 V although it does not touch the electrode itself.
    for (size_t i = 0; i < loose.size(); ++i) {
        std::list<std::string> others, held;
        std::set<double> potentials;
        for (size_t j = 0; j < names.size(); ++j) {
            if (j == i || find(j) != find(i))
                continue;
            if (j < loose.size()) {
                others.push_back(body(names[j]));
                continue;
            }
            const double potential = names[j].empty() ? boundaryPotential : itemPotentials.at(names[j]);
            // The set merges equal values, so two electrodes at 5 V joined by a loose body count
            // as one potential and are no short circuit.
            potentials.insert(potential);
            held.push_back((names[j].empty() ? std::string("the outer boundary") : body(names[j])) + " at " +
                           volts(potential));
        }
        const std::string name = body(loose[i]);
        if (potentials.size() > 1)
            throw std::runtime_error(
                name +
                " is a perfect conductor without an \"Electrostatic Potential\" that touches conductors of "
                "different potentials (" +
                list(held) +
                "), which it would short-circuit; no results are stored. Separate the bodies, or give them one "
                "potential.");
        // One potential settles the case even when other loose bodies are in the group, as each of
        // them reaches the same result in its own turn. Only a group without any potential gets to
        // the branches below.
        if (potentials.size() == 1)
            conductors.held[loose[i]] = *potentials.begin();
        else if (!others.empty())
            throw std::runtime_error(
                name + " and " + list(others) +
                " are perfect conductors without an \"Electrostatic Potential\" that touch, and so are one floating "
                "conductor, which is solved only as one shape; no results are stored. Unite them into one shape, or "
                "give one of them a potential.");
        else
            conductors.floating.insert(loose[i]);
    }
    return conductors;
}

// Writes the whole text and returns the region names of the conductors' surfaces. The refusals
// over touching bodies come before the first output, but a missing region or a bad permittivity is
// found while writing, so after an exception the stream may hold part of a problem file.
std::set<std::string> SolverElectrostatics::writeProblemFile(std::ostream& file,
                                                             const MaterialNameResolver& materialName) const
{
    std::map<std::string, std::list<std::string>> materialItems;
    collectMaterialItems(materialName, materialItems);
    std::map<std::string, double> itemPotentials;
    collectItemPotentials(itemPotentials);
    // The outer boundary is at 0 V when there is no solver entity or it lacks the property.
    double boundaryPotential = 0;
    if (solverEntity)
        if (const auto* boundary =
                solverEntity->getProperties().getProperty<EntityPropertiesDouble>("Boundary potential"))
            boundaryPotential = toVolts(boundary->getValue(), "Boundary potential", solverEntity->getName());
    // An outer electrode that encloses everything else is the boundary, at its own potential.
    const bool isBoundaryMetal = isBoundaryWhollyHeld(itemPotentials);
    refuseTouchingPotentials(itemPotentials, boundaryPotential, isBoundaryMetal);
    // A metal body that touches one held at a potential is held at it too.
    const Conductors conductors = resolveConductors(materialItems, itemPotentials, boundaryPotential, isBoundaryMetal);
    // From here on a conductor held through contact is written like an electrode. The new entries
    // cannot clash with existing ones, since only items without a potential are resolved. This has
    // to come before the potential groups are numbered, or the lookups below would throw.
    itemPotentials.insert(conductors.held.begin(), conductors.held.end());
    std::map<std::string, std::string> materialGroups;
    assignMaterialGroupNames(materialItems, materialGroups);
    std::map<std::string, std::string> potentialGroups;
    assignPotentialGroupNames(itemPotentials, potentialGroups);
    std::map<std::string, std::string> floatingGroups;
    int floatingNumber = 1;
    for (const std::string& item : conductors.floating)
        floatingGroups[item] = "floating" + std::to_string(floatingNumber++);
    std::list<std::string> floatingNames;
    for (const auto& [item, group] : floatingGroups)
        floatingNames.push_back(group);

    file << "Group{\n\n";
    std::list<std::string> dielectrics;
    // A perfect conductor has no field inside, so its volume stays out of the groups and of
    // DomainCC_Ele; only its surface enters the problem. Its material has still taken a number, so
    // the written names can have gaps, such as material1 and material3.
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
    for (const auto& [item, group] : floatingGroups)
        file << "   " << group << " = Region[{" << joinTags(getSurfaceRegionTags({item})) << "}]; \n";
    file << "\n";
    // The region is needed even when electrodes cover the boundary, because SurfInf is always
    // written; only its constraint lines depend on isBoundaryMetal.
    const auto boundary = physicalNames.find("$BOUNDARY");
    if (boundary == physicalNames.end())
        throw std::runtime_error("The mesh file has no outer boundary");
    file << "   SurfInf = Region[{" << boundary->second << "}]; \n\n";
    file << "   DomainCC_Ele = Region[{" << joinNames(dielectrics) << "}]; \n";
    // Floating_Ele is written under the same condition that selects the floating function space
    // and formulation further down, which are the blocks that use it.
    if (!floatingNames.empty())
        file << "   Floating_Ele = Region[{" << joinNames(floatingNames) << "}]; \n";
    file << "}\n\n";

    file << "Function {\n";
    // Takes the groups from the same map as the Group block, with the same materials left out, so
    // each epsr line refers to a group that was written.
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
        // A value that gets this far is finite and above 0. The check above negates the
        // comparison, so that NaN, for which every comparison is false, is refused as well.
        if (epsr)
            file << "   epsr[" << group << "] = " << formatNumber(epsr->getValue()) << "; \n";
    }
    file << "}\n\n";

    // Sets the values at the nodes. Floating conductors are not listed, as their potential is an
    // unknown of the solve.
    file << "Constraint {\n  { Name ElectricScalarPotential; Type Assign;\n    Case {\n";
    for (const auto& [item, potential] : itemPotentials)
        file << "      { Region " << potentialGroups.at(item) << "; Value " << formatNumber(potential) << "; }\n";
    // With electrodes covering the boundary, this line would give their nodes a second value, so
    // it is left out.
    if (!isBoundaryMetal)
        file << "      { Region SurfInf; Value " << formatNumber(boundaryPotential) << "; }\n";
    file << "    }\n  }\n";
    // The edge functions add a curved part to the linear course between two nodes. On an
    // equipotential surface both ends have the same value, say 5 V, so the middle is at 5 V only
    // if this part is 0, whatever the potential is.
    file << "  { Name ElectricScalarPotential_d2; Type Assign;\n    Case {\n";
    for (const auto& [item, potential] : itemPotentials)
        file << "      { Region " << potentialGroups.at(item) << "; Value 0.0; }\n";
    // A floating conductor's surface is an equipotential: its edge functions are held at 0 as an electrode's are.
    for (const std::string& group : floatingNames)
        file << "      { Region " << group << "; Value 0.0; }\n";
    if (!isBoundaryMetal)
        file << "      { Region SurfInf; Value 0.0; }\n";
    file << "    }\n  }\n";
    // Only the floating function space refers to this constraint. Without floating conductors its
    // case list would be empty, so the whole block is left out.
    if (!floatingNames.empty()) {
        file << "  { Name FloatingCharge; Type Assign;\n    Case {\n";
        for (const std::string& group : floatingNames)
            file << "      { Region " << group << "; Value 0.0; }\n";
        file << "    }\n  }\n";
    }
    file << "}\n\n";

    file << fixedJacobians << fixedIntegration;
    // The function space and the formulation are chosen as a pair: the floating formulation uses
    // global quantities that only the floating space defines, and both need Floating_Ele.
    if (floatingNames.empty())
        file << fixedFunctionSpace << fixedFormulation;
    else
        file << floatingFunctionSpace << floatingFormulation;
    file << fixedResolution << fixedPostProcessing << fixedPostOperationHead;
    // Adds a potential table for each surface region, whether conductor or dielectric; volumes and
    // "$BOUNDARY" do not start with '#'. The file is named by the tag, so a region with tag 12
    // goes to "potential#12.pos".
    for (const auto& [name, tag] : physicalNames) {
        if (name.starts_with('#'))
            file << "       Print[v, OnElementsOf Region[{" << tag << "}], Format Table, File \"potential#" << tag
                 << ".pos\"]; \n";
    }
    file << fixedPostOperationEnd;

    // Collects electrodes, bodies held through contact and floating conductors alike, in the form
    // of the mesh file's region names: "Meshes/Mesh1/Mesh/Ball" becomes "#Ball", which can be
    // looked up in physicalNames.
    std::set<std::string> surfaces;
    for (const auto& [item, potential] : itemPotentials)
        surfaces.insert("#" + item.substr(meshDataName.size() + 1));
    for (const std::string& item : conductors.floating)
        surfaces.insert("#" + item.substr(meshDataName.size() + 1));
    return surfaces;
}

std::string SolverElectrostatics::run(const std::filesystem::path& folder, components::UiComponent* ui)
{
    // The two names must match the Resolution and the PostOperation of the fixed text; a change
    // there has to be made here too.
    GetdpCommandLine(*this, "EleSta_v", "Map", folder, ui);
    return output.str();
}

// Maps each region name to its tag, from the section between "$PhysicalNames" and
// "$EndPhysicalNames". A file without the section gives an empty map rather than an error, and if
// a name occurs twice, the later tag stays.
std::map<std::string, uint64_t> readPhysicalNames(const std::string& meshFile)
{
    std::map<std::string, uint64_t> names;
    std::istringstream lines(meshFile);
    std::string line;
    bool inSection = false;
    bool countRead = false;
    while (std::getline(lines, line)) {
        // With CR LF line ends getline leaves the CR, which would keep the section marks from
        // matching.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!inSection) {
            inSection = line == "$PhysicalNames";
            continue;
        }
        // The first line of the section holds the number of entries. It is skipped, as the end
        // mark and not the count ends the loop.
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
        // The name runs from the first quote to the last, so it may contain spaces, which reading
        // by words would cut. A line with a single quote finds the same position twice and is
        // refused.
        const size_t open = rest.find('"');
        const size_t close = rest.rfind('"');
        if (open == std::string::npos || close == open)
            throw std::runtime_error("The mesh file has an invalid region line: " + line);
        names[rest.substr(open + 1, close - open - 1)] = tag;
    }
    return names;
}

} // namespace bv::getdp
