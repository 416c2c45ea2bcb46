#include "BVCstBridge/Upload/ModelInformation.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCstBridge/Upload/UploadInformation.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVToolBridge/Cache/LocalPaths.h"
#include "BVToolBridge/Project/ProjectManager.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace bv::cstBridge {

namespace fs = std::filesystem;

ModelInformation::ModelInformation(toolBridge::ProjectManager& manager, const UploadInformation& stored)
    : m_manager(manager), m_stored(stored), m_base(manager.getBaseName())
{}

std::string ModelInformation::readTextFile(const std::string& path)
{
    std::string text = toolBridge::readWholeFile(path);
    // The tool writes CR LF; the hashes and names are those of the lines without it.
    size_t kept = 0;
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n')
            continue;
        text[kept++] = text[index];
    }
    text.resize(kept);
    return text;
}

std::string ModelInformation::md5(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

void ModelInformation::sendText(const char* action, const std::string& content)
{
    JsonDocument message;
    message.add("action", std::string("StudioSuite.") + action).add("File.Content", content);
    toolBridge::ProjectManager::send(message);
}

void ModelInformation::send()
{
    const std::string upload = m_base + "/Temp/Upload/";
    sendText("UnitsInformation", readTextFile(upload + "units.info"));
    if (fs::exists(upload + "material.info"))
        sendText("MaterialsInformation", readTextFile(upload + "material.info"));

    const std::string parameters = readTextFile(upload + "parameters.info");
    sendText("ParametersInformation", parameters);
    m_manager.setParameterCount(std::atoi(parameters.substr(0, parameters.find('\n')).c_str()));

    for (const char* history : {"/Model/3D/Model.mod", "/Model/3D/ModelHistory.json"}) {
        if (fs::exists(m_base + history)) {
            sendText("HistoryInformation", readTextFile(m_base + history));
            break;
        }
    }
    sendShapes();
    sendHarness();
}

void ModelInformation::sendShapes()
{
    const std::string shapes = m_base + "/Temp/Upload/shape.info";
    if (!fs::exists(shapes))
        return;
    const std::string content = readTextFile(shapes);
    sendText("ShapesInformation", content);
    sendTriangles(readShapeIndex(content));
}

std::map<std::string, int32_t> ModelInformation::readShapeIndex(const std::string& text)
{
    std::map<std::string, int32_t> index;
    std::istringstream lines(text);
    int32_t counter = 0;
    std::string name, material;
    while (std::getline(lines, name)) {
        if (!std::getline(lines, material))
            material.clear();
        if (!name.empty() && !material.empty())
            index[name] = counter++;
    }
    return index;
}

void ModelInformation::sendTriangles(const std::map<std::string, int32_t>& index)
{
    std::vector<std::string> names, contents, hashes;
    size_t size = 0;
    const auto sendBatch = [&] {
        JsonDocument message;
        message.add("action", "StudioSuite.ShapesTriangles")
            .add("File.Name", names)
            .add("File.Content", contents)
            .add("File.Hash", hashes);
        toolBridge::ProjectManager::send(message);
        names.clear();
        contents.clear();
        hashes.clear();
        size = 0;
    };

    int shown = 70;
    size_t counter = 0;
    for (const auto& [name, number] : index) {
        std::string content = readTextFile(m_base + "/Temp/Upload/stl" + std::to_string(number) + ".stl");
        std::string hash = computeStlHash(content);
        if (hash != m_stored.getShapeHash(name)) {
            size += name.size() + content.size() + hash.size();
            names.push_back(name);
            contents.push_back(std::move(content));
            hashes.push_back(std::move(hash));
            if (size > batchSize)
                sendBatch();
        }
        const int progress =
            static_cast<int>(static_cast<double>(counter) * 8.0 / static_cast<double>(index.size()) + 70.0);
        if (progress > shown) {
            WindowAPI::setProgressBarValue(progress);
            shown = progress;
        }
        ++counter;
    }
    if (size != 0)
        sendBatch();
    WindowAPI::setProgressBarValue(80);
}

std::string ModelInformation::computeStlHash(const std::string& text)
{
    std::vector<std::string> facets;
    std::string facet;
    facet.reserve(320);
    int vertices = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t vertex = line.find("vertex");
        if (line.size() < 6 || vertex == std::string::npos)
            continue;
        facet.append(line, vertex + 6);
        if (++vertices == 3) {
            facets.push_back(std::move(facet));
            facet.clear();
            facet.reserve(320);
            vertices = 0;
        }
    }
    std::sort(facets.begin(), facets.end());
    std::string joined;
    for (const std::string& entry : facets)
        joined += entry;
    return md5(joined);
}

void ModelInformation::sendHarness()
{
    const std::string harness = m_base + "/Model/CBLS/Harness/harness.slh";
    std::string content, hash;
    if (fs::is_regular_file(harness)) {
        std::string text = readTextFile(harness);
        hash = md5(text);
        if (hash != m_stored.getHarnessHash())
            content = std::move(text);
    }
    JsonDocument message;
    message.add("action", "StudioSuite.HarnessData").add("File.Content", content).add("File.Hash", hash);
    toolBridge::ProjectManager::send(message);
}

} // namespace bv::cstBridge
