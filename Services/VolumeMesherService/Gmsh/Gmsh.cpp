/*
 * Turns gmsh's C calls into functions that take and return C++ values. A wrapper hands its gmsh
 * function to call, which supplies the trailing error argument and lets check turn a failure into
 * an exception. Arrays that gmsh allocates come back through out pointers; take and takePairs copy
 * them and release the buffer, so ownership of gmsh's memory ends in this layer. The model, the
 * options and the logger are gmsh's own global state: initialize comes before the other calls, and
 * imported shapes reach the model functions only after synchronize.
 */
#include "VolumeMesherService/Gmsh/Gmsh.h"

#include "VolumeMesherService/Gmsh/MeshingProcess.h"

#include <TopoDS_Shape.hxx>

#include <stdexcept>
#include <string>

extern "C" {
#include <gmshc.h>
}

namespace bv::tetMesher::gmsh {

namespace {

void check(int error)
{
    if (error == 0)
        return;
    char* text = nullptr;
    // A failure to fetch the text is kept apart from the error being reported: it only swaps in a
    // fixed message, and the exception is still thrown.
    int ignored = 0;
    gmshLoggerGetLastError(&text, &ignored);
    std::string message = text && ignored == 0 ? std::string(text) : std::string("Could not get last error");
    gmshFree(text);
    throw std::runtime_error(message);
}

/// Calls a gmsh function with its error argument last, and checks it.
template <typename Function, typename... Arguments>
auto call(Function function, Arguments&&... arguments)
{
    int error = 0;
    // A void result cannot be held in a variable, so such functions need their own branch; the
    // others keep the result until the error has been tested.
    if constexpr (std::is_void_v<decltype(function(arguments..., &error))>) {
        function(std::forward<Arguments>(arguments)..., &error);
        check(error);
    } else {
        auto result = function(std::forward<Arguments>(arguments)..., &error);
        check(error);
        return result;
    }
}

// Copies a buffer that gmsh allocated and frees it, so the pointer is dead afterwards. A null
// buffer with count 0 gives an empty vector.
template <typename T>
std::vector<T> take(T* buffer, size_t count)
{
    std::vector<T> values(buffer, buffer + count);
    gmshFree(buffer);
    return values;
}

// Here count is the number of integers, not of pairs: the six numbers 2, 5, 2, 7, 3, 1 become (2,
// 5), (2, 7) and (3, 1).
DimTags takePairs(int* buffer, size_t count)
{
    DimTags pairs;
    pairs.reserve(count / 2);
    // Testing i + 1 keeps the read inside the buffer should the count be odd.
    for (size_t i = 0; i + 1 < count; i += 2)
        pairs.emplace_back(buffer[i], buffer[i + 1]);
    gmshFree(buffer);
    return pairs;
}

// The reverse of takePairs, for calls that take entities: (2, 5), (3, 1) becomes 2, 5, 3, 1.
std::vector<int> flatten(const DimTags& pairs)
{
    std::vector<int> flat;
    flat.reserve(2 * pairs.size());
    for (const auto& [dimension, tag] : pairs) {
        flat.push_back(dimension);
        flat.push_back(tag);
    }
    return flat;
}

} // namespace

void initialize()
{
    call(gmshInitialize, 0, nullptr, 0);
    // Messages go to the logger only, never to the service's standard output.
    call(gmshOptionSetNumber, "General.Terminal", 0.0);
}

void finalize()
{
    call(gmshFinalize);
}
void open(const std::string& path)
{
    call(gmshOpen, path.c_str());
}
void write(const std::string& path)
{
    call(gmshWrite, path.c_str());
}
void addModel(const std::string& name)
{
    call(gmshModelAdd, name.c_str());
}
void setNumber(const std::string& option, double value)
{
    call(gmshOptionSetNumber, option.c_str(), value);
}
// Imported shapes stay in the OpenCASCADE kernel until this brings them into the model;
// getEntities, getBoundary and the meshing do not see them before.
void synchronize()
{
    call(gmshModelOccSynchronize);
}
void clearMesh()
{
    // An empty entity list means the whole mesh to gmsh.
    call(gmshModelMeshClear, nullptr, size_t(0));
}
void setOrder(int order)
{
    call(gmshModelMeshSetOrder, order);
}

// Nodes and elements are numbered separately, so each numbering is made continuous by its own
// call.
void renumber()
{
    call(gmshModelMeshRenumberNodes);
    call(gmshModelMeshRenumberElements);
}

DimTags importShape(const TopoDS_Shape& shape)
{
    int* pairs = nullptr;
    size_t count = 0;
    // The last argument, 0, asks for the entities of every dimension rather than the highest only,
    // so a solid also returns its faces, edges and points.
    call(gmshModelOccImportShapesNativePointer, static_cast<const void*>(&shape), &pairs, &count, 0);
    return takePairs(pairs, count);
}

DimTags getEntities(int dimension)
{
    int* pairs = nullptr;
    size_t count = 0;
    call(gmshModelGetEntities, &pairs, &count, dimension);
    return takePairs(pairs, count);
}

int addPhysicalGroup(int dimension, const std::vector<int>& tags)
{
    std::vector<int> copy = tags;
    // The tag -1 lets gmsh choose a free one, which is returned; setPhysicalName needs it together
    // with the same dimension.
    return call(gmshModelAddPhysicalGroup, dimension, copy.data(), copy.size(), -1);
}

void setPhysicalName(int dimension, int tag, const std::string& name)
{
    call(gmshModelSetPhysicalName, dimension, tag, name.c_str());
}

std::vector<int> getPhysicalGroupsForEntity(int dimension, int tag)
{
    int* groups = nullptr;
    size_t count = 0;
    call(gmshModelGetPhysicalGroupsForEntity, dimension, tag, &groups, &count);
    return take(groups, count);
}

std::string getPhysicalName(int dimension, int tag)
{
    char* name = nullptr;
    call(gmshModelGetPhysicalName, dimension, tag, &name);
    // The name is copied before its buffer is freed; a null one reads as empty.
    std::string text = name ? name : "";
    gmshFree(name);
    return text;
}

std::vector<int> getUpwardAdjacencies(int dimension, int tag)
{
    int* upward = nullptr;
    int* downward = nullptr;
    size_t upwardCount = 0;
    size_t downwardCount = 0;
    call(gmshModelGetAdjacencies, dimension, tag, &upward, &upwardCount, &downward, &downwardCount);
    // gmsh fills both lists, so the unwanted one has to be freed here too.
    gmshFree(downward);
    return take(upward, upwardCount);
}

DimTags getBoundary(const DimTags& entities)
{
    std::vector<int> flat = flatten(entities);
    int* pairs = nullptr;
    size_t count = 0;
    // The three zeros are combined, oriented and recursive. Without combined, a curve between two
    // of the given surfaces is kept, and may be listed once for each of them; with it, such inner
    // curves would drop out.
    call(gmshModelGetBoundary, flat.data(), flat.size(), &pairs, &count, 0, 0, 0);
    return takePairs(pairs, count);
}

// The order is the smallest x, y, z, then the largest x, y, z.
std::array<double, 6> getBoundingBox(int dimension, int tag)
{
    std::array<double, 6> box{};
    call(gmshModelGetBoundingBox, dimension, tag, &box[0], &box[1], &box[2], &box[3], &box[4], &box[5]);
    return box;
}

double getMass(int dimension, int tag)
{
    double mass = 0;
    call(gmshModelOccGetMass, dimension, tag, &mass);
    return mass;
}

std::array<double, 3> getClosestPoint(int dimension, int tag, const std::array<double, 3>& point)
{
    std::array<double, 3> copy = point;
    double* closest = nullptr;
    double* parameters = nullptr;
    size_t closestCount = 0;
    size_t parameterCount = 0;
    call(gmshModelGetClosestPoint, dimension, tag, copy.data(), copy.size(), &closest, &closestCount, &parameters,
         &parameterCount);
    gmshFree(parameters);
    const std::vector<double> values = take(closest, closestCount);
    // The three reads below need a full point, so a shorter answer becomes an error that names the
    // entity.
    if (values.size() < 3)
        throw std::runtime_error("gmsh found no closest point on entity " + std::to_string(tag));
    return {values[0], values[1], values[2]};
}

std::vector<double> getParametrization(int dimension, int tag, const std::array<double, 3>& point)
{
    std::array<double, 3> copy = point;
    double* parameters = nullptr;
    size_t count = 0;
    call(gmshModelGetParametrization, dimension, tag, copy.data(), copy.size(), &parameters, &count);
    return take(parameters, count);
}

// The parameters are those that getParametrization gives for the same entity. gmsh returns one
// curvature per point and only the first is used, so pass a single point; no value at all reads as
// 0.
double getCurvature(int dimension, int tag, const std::vector<double>& parameters)
{
    std::vector<double> copy = parameters;
    double* curvatures = nullptr;
    size_t count = 0;
    call(gmshModelGetCurvature, dimension, tag, copy.data(), copy.size(), &curvatures, &count);
    const std::vector<double> values = take(curvatures, count);
    return values.empty() ? 0 : values.front();
}

Nodes getNodes()
{
    size_t* tags = nullptr;
    double* coordinates = nullptr;
    double* parametric = nullptr;
    size_t tagCount = 0;
    size_t coordinateCount = 0;
    size_t parametricCount = 0;
    // The two -1 select the nodes of all entities. The coordinates come three per tag, in the
    // order of the tags: node i starts at 3 * i.
    call(gmshModelMeshGetNodes, &tags, &tagCount, &coordinates, &coordinateCount, &parametric, &parametricCount, -1, -1,
         0, 0);
    gmshFree(parametric);
    return {take(tags, tagCount), take(coordinates, coordinateCount)};
}

// Gives one block per element type. The nodes of a block run element after element: three elements
// of type 11 have 3 tags and 30 nodes, which getNodesPerElement divides again.
std::vector<ElementBlock> getElements(int dimension, int tag)
{
    int* types = nullptr;
    size_t typeCount = 0;
    size_t** elementTags = nullptr;
    size_t* elementTagCounts = nullptr;
    size_t elementTagBlocks = 0;
    size_t** nodeTags = nullptr;
    size_t* nodeTagCounts = nullptr;
    size_t nodeTagBlocks = 0;
    call(gmshModelMeshGetElements, &types, &typeCount, &elementTags, &elementTagCounts, &elementTagBlocks, &nodeTags,
         &nodeTagCounts, &nodeTagBlocks, dimension, tag);
    std::vector<ElementBlock> blocks(typeCount);
    for (size_t i = 0; i < typeCount; ++i) {
        blocks[i].type = types[i];
        if (i < elementTagBlocks)
            blocks[i].tags = take(elementTags[i], elementTagCounts[i]);
        if (i < nodeTagBlocks)
            blocks[i].nodes = take(nodeTags[i], nodeTagCounts[i]);
    }
    // take has already freed the inner arrays; what remains are the outer ones, whose counts the
    // loop still needed.
    gmshFree(types);
    gmshFree(elementTags);
    gmshFree(elementTagCounts);
    gmshFree(nodeTags);
    gmshFree(nodeTagCounts);
    return blocks;
}

std::vector<size_t> getElementEdgeNodes(int elementType, int tag)
{
    size_t* nodes = nullptr;
    size_t count = 0;
    // The 1 asks for primary nodes only, so every edge gives its two end nodes even in
    // higher-order elements. Task 0 of 1 covers all the elements in one call.
    call(gmshModelMeshGetElementEdgeNodes, elementType, &nodes, &count, tag, 1, size_t(0), size_t(1));
    return take(nodes, count);
}

int addField(const std::string& kind)
{
    return call(gmshModelMeshFieldAdd, kind.c_str(), -1);
}

void setFieldNumber(int field, const std::string& option, double value)
{
    call(gmshModelMeshFieldSetNumber, field, option.c_str(), value);
}

void setFieldNumbers(int field, const std::string& option, std::vector<double> values)
{
    call(gmshModelMeshFieldSetNumbers, field, option.c_str(), values.data(), values.size());
}

void setFieldString(int field, const std::string& option, const std::string& value)
{
    call(gmshModelMeshFieldSetString, field, option.c_str(), value.c_str());
}

void setBackgroundField(int field)
{
    call(gmshModelMeshFieldSetAsBackgroundMesh, field);
}

// Lines relayed during an earlier run are dropped first, so that getLog starts from nothing.
void startLogger()
{
    clearRelayedLines();
    call(gmshLoggerStart);
}

// This process's own lines come first, then the relayed ones.
std::vector<std::string> getLog()
{
    std::vector<std::string> log = getOwnLog();
    appendRelayedLines(log);
    return log;
}

std::vector<std::string> getOwnLog()
{
    char** lines = nullptr;
    size_t count = 0;
    call(gmshLoggerGet, &lines, &count);
    std::vector<std::string> log;
    log.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        log.emplace_back(lines[i] ? lines[i] : "");
        // Each line is its own allocation, and so is the array that holds them.
        gmshFree(lines[i]);
    }
    gmshFree(lines);
    return log;
}

// Read the log before this call: the relayed lines are gone after it.
void stopLogger()
{
    clearRelayedLines();
    call(gmshLoggerStop);
}

// These are gmsh's element type numbers: 2, 9 and 21 are triangles of order 1, 2 and 3, and 4, 11
// and 29 are tetrahedra of the same orders. Types 11 and 21 both have 10 nodes, so the count alone
// does not tell them apart.
int getNodesPerElement(int elementType)
{
    switch (elementType) {
    case 2: return 3;
    case 4: return 4;
    case 9: return 6;
    case 11: return 10;
    case 21: return 10;
    case 29: return 20;
    default: return 0;
    }
}

} // namespace bv::tetMesher::gmsh
