#include "VolumeMesherService/Gmsh/MeshingProcess.h"

#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Processes/ForkedWork.h"
#include "BVSystem/Processes/WorkFrames.h"
#include "VolumeMesherService/Gmsh/Gmsh.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

extern "C" {
#include <gmshc.h>
}

namespace bv::tetMesher::gmsh {

namespace {

std::atomic<bool> cancelled = false;

std::mutex relayMutex;
std::vector<std::string> relayedLines;

/// What the copy sends: a kind, the length of the payload, the payload.
enum class Frame : char { LogLine = 'L', Error = 'E', Mesh = 'M' };

/// Only tests set it: it names a file whose first word makes the copy fail in one of the ways that gmsh has been seen
/// to fail: "crash" (a fault), "terminate" (an exception that nothing catches), "throw" (a thrown text) or "grow"
/// (taking memory without end, as a mesh of more elements than the sizes seemed to ask for does). A second word, 2 or
/// 3, fails only the meshing of that dimension. Without the file the copy meshes.
constexpr char faultVariable[] = "BRAVINE_MESHER_TEST_FAULT_FILE";

class Writer {
public:
    explicit Writer(int descriptor) : m_descriptor(descriptor) {}

    bool send(Frame kind, std::string_view payload)
    {
        const std::lock_guard lock(m_mutex);
        return workFrames::send(m_descriptor, static_cast<char>(kind), payload);
    }

private:
    int m_descriptor;
    std::mutex m_mutex;
};

template <typename T>
void appendValues(std::string& out, const T* values, size_t count)
{
    const uint64_t length = count;
    out.append(reinterpret_cast<const char*>(&length), sizeof length);
    out.append(reinterpret_cast<const char*>(values), count * sizeof(T));
}

template <typename T>
std::vector<T> readValues(std::string_view& in)
{
    uint64_t count = 0;
    if (in.size() < sizeof count)
        throw GmshCrash("the mesh that gmsh sent back is cut short");
    std::memcpy(&count, in.data(), sizeof count);
    in.remove_prefix(sizeof count);
    if (count > in.size() / sizeof(T))
        throw GmshCrash("the mesh that gmsh sent back is cut short");
    std::vector<T> values(count);
    std::memcpy(values.data(), in.data(), count * sizeof(T));
    in.remove_prefix(count * sizeof(T));
    return values;
}

void checkError(int error)
{
    if (error != 0)
        throw std::runtime_error("gmsh failed to hand over its mesh.");
}

/// The nodes and elements of every entity, in the order of gmsh's entities.
std::string packMesh()
{
    std::string out;
    int error = 0;
    int* entities = nullptr;
    size_t entityCount = 0;
    gmshModelGetEntities(&entities, &entityCount, -1, &error);
    checkError(error);
    const std::vector<int> pairs(entities, entities + entityCount);
    gmshFree(entities);
    appendValues(out, pairs.data(), pairs.size());
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        size_t *nodes = nullptr, nodeCount = 0, coordinateCount = 0, parametricCount = 0;
        double *coordinates = nullptr, *parametric = nullptr;
        gmshModelMeshGetNodes(&nodes, &nodeCount, &coordinates, &coordinateCount, &parametric, &parametricCount,
                              pairs[i], pairs[i + 1], 0, 1, &error);
        checkError(error);
        appendValues(out, nodes, nodeCount);
        appendValues(out, coordinates, coordinateCount);
        // gmsh gives a parameter only for the nodes that have one: the nodes that raising the order places inside
        // a curved face have none. It takes parameters back for all of an entity's nodes or for none.
        const bool everyNodeHasParameters = parametricCount == nodeCount * static_cast<size_t>(pairs[i]);
        appendValues(out, parametric, everyNodeHasParameters ? parametricCount : 0);
        gmshFree(nodes);
        gmshFree(coordinates);
        gmshFree(parametric);

        int* types = nullptr;
        size_t typeCount = 0, **elementTags = nullptr, *elementCounts = nullptr, elementBlocks = 0;
        size_t **nodeTags = nullptr, *nodeCounts = nullptr, nodeBlocks = 0;
        gmshModelMeshGetElements(&types, &typeCount, &elementTags, &elementCounts, &elementBlocks, &nodeTags,
                                 &nodeCounts, &nodeBlocks, pairs[i], pairs[i + 1], &error);
        checkError(error);
        appendValues(out, types, typeCount);
        for (size_t block = 0; block < typeCount; ++block) {
            appendValues(out, elementTags[block], elementCounts[block]);
            appendValues(out, nodeTags[block], nodeCounts[block]);
            gmshFree(elementTags[block]);
            gmshFree(nodeTags[block]);
        }
        gmshFree(types);
        gmshFree(elementTags);
        gmshFree(elementCounts);
        gmshFree(nodeTags);
        gmshFree(nodeCounts);
    }
    return out;
}

/// Replaces the mesh of this process's model by the one that the copy made.
void unpackMesh(std::string_view in)
{
    struct Entity {
        int dimension = 0, tag = 0;
        std::vector<size_t> nodes;
        std::vector<double> coordinates, parametric;
        std::vector<int> types;
        std::vector<std::vector<size_t>> elements, elementNodes;
    };
    const std::vector<int> pairs = readValues<int>(in);
    std::vector<Entity> entities;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        Entity& entity = entities.emplace_back();
        entity.dimension = pairs[i];
        entity.tag = pairs[i + 1];
        entity.nodes = readValues<size_t>(in);
        entity.coordinates = readValues<double>(in);
        entity.parametric = readValues<double>(in);
        entity.types = readValues<int>(in);
        for (size_t block = 0; block < entity.types.size(); ++block) {
            entity.elements.push_back(readValues<size_t>(in));
            entity.elementNodes.push_back(readValues<size_t>(in));
        }
    }

    int error = 0;
    clearMesh();
    // Elements refer to the nodes of the entities on their boundary: all nodes come first.
    for (Entity& entity : entities) {
        if (entity.nodes.empty())
            continue;
        gmshModelMeshAddNodes(entity.dimension, entity.tag, entity.nodes.data(), entity.nodes.size(),
                              entity.coordinates.data(), entity.coordinates.size(), entity.parametric.data(),
                              entity.parametric.size(), &error);
        if (error != 0)
            throw GmshCrash("gmsh's mesh could not be taken over: its nodes do not fit the model");
    }
    for (Entity& entity : entities) {
        if (entity.types.empty())
            continue;
        std::vector<const size_t*> elements, nodes;
        std::vector<size_t> elementCounts, nodeCounts;
        for (size_t block = 0; block < entity.types.size(); ++block) {
            elements.push_back(entity.elements[block].data());
            elementCounts.push_back(entity.elements[block].size());
            nodes.push_back(entity.elementNodes[block].data());
            nodeCounts.push_back(entity.elementNodes[block].size());
        }
        gmshModelMeshAddElements(entity.dimension, entity.tag, entity.types.data(), entity.types.size(),
                                 elements.data(), elementCounts.data(), elements.size(), nodes.data(),
                                 nodeCounts.data(), nodes.size(), &error);
        if (error != 0)
            throw GmshCrash("gmsh's mesh could not be taken over: its elements do not fit the model");
    }
}

/// "was ended by signal 9 (Killed)" for a signal that someone sends to end a process, "crashed (...)" for any other
/// end of a copy that gave no mesh.
std::string describeUnexpectedEnd(int end)
{
    const bool isSentToEnd = end == 128 + SIGKILL || end == 128 + SIGTERM || end == 128 + SIGINT || end == 128 + SIGHUP;
    return isSentToEnd ? "was ended by " + ForkedWork::describeEnd(end)
                       : "crashed (" + ForkedWork::describeEnd(end) + ")";
}

void injectFault(const std::string& file, int dimension)
{
    if (file.empty())
        return;
    std::string fault;
    int only = 0;
    std::ifstream(file) >> fault >> only;
    if (only != 0 && only != dimension)
        return;
    if (fault == "crash")
        std::raise(SIGSEGV);
    if (fault == "kill")
        std::raise(SIGKILL);
    if (fault == "terminate")
        std::thread([] { throw std::string("gmsh gave up"); }).join();
    if (fault == "throw")
        throw std::string("gmsh gave up");
    if (fault == "grow") {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (;;) {
            blocks.emplace_back(new char[size_t(16) << 20]);
            std::memset(blocks.back().get(), 1, size_t(16) << 20);
        }
    }
}

/// gmsh meshes the curves and surfaces again before the volumes unless its own mesher made their mesh in this
/// process, which for a copy it did not. Hidden entities keep their mesh when "Mesh.MeshOnlyVisible" is set, so the
/// copy hides them while it meshes the volumes, as the service's process would have kept them.
class LowerDimensionsKept {
public:
    explicit LowerDimensionsKept(int dimension)
    {
        int error = 0;
        int* entities = nullptr;
        size_t count = 0;
        gmshModelGetEntities(&entities, &count, -1, &error);
        for (size_t i = 0; i + 1 < count; i += 2) {
            if (entities[i] < dimension) {
                m_lower.push_back(entities[i]);
                m_lower.push_back(entities[i + 1]);
            }
        }
        gmshFree(entities);
        if (dimension < 3 || m_lower.empty() || !hasElements(2))
            return;
        m_active = true;
        gmshOptionGetNumber("Mesh.MeshOnlyVisible", &m_onlyVisible, &error);
        gmshModelSetVisibility(m_lower.data(), m_lower.size(), 0, 0, &error);
        gmshOptionSetNumber("Mesh.MeshOnlyVisible", 1, &error);
    }

    ~LowerDimensionsKept()
    {
        if (!m_active)
            return;
        int error = 0;
        gmshModelSetVisibility(m_lower.data(), m_lower.size(), 1, 0, &error);
        gmshOptionSetNumber("Mesh.MeshOnlyVisible", m_onlyVisible, &error);
    }

    LowerDimensionsKept(const LowerDimensionsKept&) = delete;
    LowerDimensionsKept& operator=(const LowerDimensionsKept&) = delete;

private:
    static bool hasElements(int dimension)
    {
        int error = 0;
        int* types = nullptr;
        size_t typeCount = 0;
        gmshModelMeshGetElementTypes(&types, &typeCount, dimension, -1, &error);
        gmshFree(types);
        return error == 0 && typeCount > 0;
    }

    std::vector<int> m_lower;
    bool m_active = false;
    double m_onlyVisible = 0;
};

/// The copy's side: meshes, relays the log while it does, and sends the mesh or the error.
int meshInCopy(int output, int dimension, int order)
{
    Writer writer(output);
    const size_t ownLines = getOwnLog().size();
    size_t sent = ownLines;
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    const auto relayNewLines = [&] {
        const std::vector<std::string> lines = getOwnLog();
        for (; sent < lines.size(); ++sent)
            writer.send(Frame::LogLine, lines[sent]);
    };
    std::thread relay([&] {
        std::unique_lock lock(mutex);
        while (!changed.wait_for(lock, std::chrono::milliseconds(250), [&] { return done; })) {
            lock.unlock();
            try {
                relayNewLines();
            } catch (...) {
            }
            lock.lock();
        }
    });
    const auto stopRelay = [&] {
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        changed.notify_all();
        relay.join();
        relayNewLines();
    };

    std::string error;
    try {
        injectFault(OperatingSystem::getEnvironmentVariableString(faultVariable), dimension);
        int code = 0;
        {
            const LowerDimensionsKept kept(dimension);
            gmshModelMeshGenerate(dimension, &code);
        }
        if (code == 0 && order > 1)
            gmshModelMeshSetOrder(order, &code);
        if (code != 0) {
            char* text = nullptr;
            int ignored = 0;
            gmshLoggerGetLastError(&text, &ignored);
            error = text && ignored == 0 ? std::string(text) : std::string("Could not get last error");
            gmshFree(text);
        }
    } catch (const std::string& text) {
        error = text;
    } catch (const char* text) {
        error = text ? text : "an error without text";
    } catch (const std::exception& failure) {
        error = failure.what();
    } catch (...) {
        error = "an exception of unknown kind";
    }
    if (error.empty()) {
        std::string mesh;
        try {
            mesh = packMesh();
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        stopRelay();
        if (error.empty())
            return writer.send(Frame::Mesh, mesh) ? 0 : 1;
    } else {
        stopRelay();
    }
    writer.send(Frame::Error, error.empty() ? std::string("an error without text") : error);
    return 2;
}

} // namespace

void cancelRuns()
{
    cancelled = true;
}

void appendRelayedLines(std::vector<std::string>& lines)
{
    const std::lock_guard lock(relayMutex);
    lines.insert(lines.end(), relayedLines.begin(), relayedLines.end());
}

void clearRelayedLines()
{
    const std::lock_guard lock(relayMutex);
    relayedLines.clear();
}

namespace {

/// Runs the work in a copy and gives the payload that it sent as its result, keeping the log lines that it relayed.
/// Throws GmshCrash when the copy ended without a result, and std::runtime_error with the error that it sent.
std::string runInCopy(const std::function<int(int output)>& work)
{
    if (cancelled)
        throw GmshCrash("gmsh was stopped as the service shuts down");
    ForkedWork copy(work);
    workFrames::Reader reader;
    std::optional<std::string> error, result;
    for (;;) {
        if (cancelled) {
            copy.kill();
            copy.wait();
            throw GmshCrash("gmsh was stopped as the service shuts down");
        }
        const std::optional<std::string> bytes = copy.read(std::chrono::milliseconds(200));
        if (!bytes)
            continue;
        if (bytes->empty())
            break;
        reader.add(*bytes);
        char frame = 0;
        std::string payload;
        while (reader.next(frame, payload)) {
            const auto kind = static_cast<Frame>(frame);
            if (kind == Frame::LogLine) {
                const std::lock_guard lock(relayMutex);
                relayedLines.push_back(std::move(payload));
            } else if (kind == Frame::Error) {
                error = std::move(payload);
            } else if (kind == Frame::Mesh) {
                result = std::move(payload);
            }
        }
    }
    const int end = copy.wait();
    if (const std::string bound = copy.describeBoundReached(end); !bound.empty())
        throw GmshCrash("gmsh " + bound);
    if (error)
        throw std::runtime_error(*error);
    if (end != 0 || !result)
        throw GmshCrash("gmsh " + describeUnexpectedEnd(end));
    return std::move(*result);
}

/// The copy's side of `rewriteInCopy`.
int rewriteFile(int output, const std::string& path, const std::string& checkedPath)
{
    Writer writer(output);
    std::string error;
    try {
        initialize();
        open(path);
        renumber();
        // Elements outside every physical group are part of the file as the user gave it, so they are written too.
        setNumber("Mesh.SaveAll", 1);
        setNumber("Mesh.Binary", 0);
        setNumber("Mesh.MshFileVersion", 4.1);
        write(checkedPath);
    } catch (const std::string& text) {
        error = text;
    } catch (const std::exception& failure) {
        error = failure.what();
    } catch (...) {
        error = "an exception of unknown kind";
    }
    if (!error.empty()) {
        writer.send(Frame::Error, error);
        return 2;
    }
    return writer.send(Frame::Mesh, checkedPath) ? 0 : 1;
}

} // namespace

void generate(int dimension, int order)
{
    unpackMesh(runInCopy([&](int output) { return meshInCopy(output, dimension, order); }));
}

void rewriteInCopy(const std::string& path, const std::string& checkedPath)
{
    runInCopy([&](int output) { return rewriteFile(output, path, checkedPath); });
}

} // namespace bv::tetMesher::gmsh
