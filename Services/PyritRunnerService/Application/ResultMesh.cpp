#include "PyritRunnerService/Application/ResultMesh.h"

#include "BVSystem/Processes/ForkedWork.h"
#include "BVSystem/Processes/RunBounds.h"

#include <vtkCallbackCommand.h>
#include <vtkCellData.h>
#include <vtkCommand.h>
#include <vtkDataArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkUnstructuredGrid.h>
#include <vtkXMLUnstructuredGridReader.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string_view>

namespace bv::pyrit {

namespace {

// The copy writes one line for each finding: "missing NAME", "refused NAME: REASON" or "error REASON", and first
// "holds BYTES POINTS CELLS", what the mesh takes once read.
void noteReaderError(vtkObject*, unsigned long, void* found, void* text)
{
    auto& error = *static_cast<std::string*>(found);
    if (error.empty() && text)
        error = static_cast<const char*>(text);
}

std::string firstLine(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

std::string checkArray(vtkDataArray& array, bool isVector)
{
    if (isVector && array.GetNumberOfComponents() != 3)
        return "it has " + std::to_string(array.GetNumberOfComponents()) + " components where a vector has 3";
    if (!isVector && array.GetNumberOfComponents() != 1)
        return "it has " + std::to_string(array.GetNumberOfComponents()) + " components where a scalar has 1";
    const vtkIdType tuples = array.GetNumberOfTuples();
    for (vtkIdType tuple = 0; tuple < tuples; ++tuple) {
        for (int component = 0; component < array.GetNumberOfComponents(); ++component) {
            if (!std::isfinite(array.GetComponent(tuple, component)))
                return "value " + std::to_string(tuple + 1) + " of " + std::to_string(tuples) +
                       " is not a finite number";
        }
    }
    return {};
}

/// The value of an attribute in the text of an XML tag, or empty.
std::string attribute(std::string_view tag, std::string_view name)
{
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t start = tag.find(key);
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = tag.find('"', start + key.size());
    return end == std::string_view::npos ? std::string()
                                         : std::string(tag.substr(start + key.size(), end - start - key.size()));
}

std::size_t countOr(std::string_view tag, std::string_view name, std::size_t fallback)
{
    const std::string text = attribute(tag, name);
    std::size_t value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

/// Why an array of a mesh written in VTK's text form cannot be read whole, or empty. VTK's reader stops at a value that
/// is no number, "nan" too, or at the end of an array that is too short, without saying so, and hands on an empty mesh.
std::string findUnreadableTextArray(std::string_view file)
{
    const std::size_t piece = file.find("<Piece");
    if (piece == std::string_view::npos)
        return {};
    const std::string_view pieceTag = file.substr(piece, file.find('>', piece) - piece);
    const std::size_t points = countOr(pieceTag, "NumberOfPoints", 0);
    const std::size_t cells = countOr(pieceTag, "NumberOfCells", 0);
    std::string section;
    for (std::size_t at = file.find('<', piece + 1); at != std::string_view::npos; at = file.find('<', at + 1)) {
        const std::size_t close = file.find('>', at);
        if (close == std::string_view::npos)
            break;
        const std::string_view tag = file.substr(at, close - at);
        for (const char* name : {"Points", "Cells", "PointData", "CellData"}) {
            if (tag == "<" + std::string(name) || tag.starts_with("<" + std::string(name) + " "))
                section = name;
        }
        if (!tag.starts_with("<DataArray ") || attribute(tag, "format") != "ascii")
            continue;
        const std::size_t end = file.find("</DataArray>", close);
        if (end == std::string_view::npos)
            break;
        const std::string name = attribute(tag, "Name");
        const std::size_t components = countOr(tag, "NumberOfComponents", 1);
        std::string owner = section == "Points" ? "its points" : "its field " + name;
        // The number of values that the array must hold: for each point or each cell, its components.
        std::size_t tuples = 0;
        std::string noun;
        if (section == "Points" || section == "PointData") {
            tuples = points;
            noun = points == 1 ? " point" : " points";
        } else if (section == "CellData" || (section == "Cells" && name != "connectivity")) {
            tuples = cells;
            noun = cells == 1 ? " cell" : " cells";
            if (section == "Cells")
                owner = "its cells' " + name;
        }
        std::istringstream values{std::string(file.substr(close + 1, end - close - 1))};
        std::size_t count = 0;
        for (std::string value; values >> value;) {
            ++count;
            char* last = nullptr;
            const double number = std::strtod(value.c_str(), &last);
            if (last != value.c_str() + value.size() || !std::isfinite(number))
                return owner + ": value " + std::to_string(count) + " (\"" + value.substr(0, 20) +
                       "\") is not a finite number";
        }
        if (!noun.empty() && count != tuples * components)
            return owner + " holds " + std::to_string(count) + (count == 1 ? " value" : " values") + " where " +
                   std::to_string(tuples) + noun + " of " + std::to_string(components) +
                   (components == 1 ? " component" : " components") + (tuples == 1 ? " needs " : " need ") +
                   std::to_string(tuples * components);
        at = end;
    }
    return {};
}

std::string findings(const std::vector<char>& file, const std::vector<std::pair<std::string, bool>>& quantities)
{
    std::string readerError;
    vtkNew<vtkCallbackCommand> onError;
    onError->SetCallback(noteReaderError);
    onError->SetClientData(&readerError);
    vtkNew<vtkXMLUnstructuredGridReader> reader;
    reader->AddObserver(vtkCommand::ErrorEvent, onError);
    reader->ReadFromInputStringOn();
    // The reader keeps a copy of the text and reads it through a stream that holds another, so the text given to it
    // is gone before it reads.
    auto end = file.end();
    while (end != file.begin() && *std::prev(end) == '\0')
        --end;
    reader->SetInputString(std::string(file.begin(), end));
    reader->Update();
    vtkUnstructuredGrid* const grid = reader->GetOutput();
    if (!readerError.empty())
        return "error it is no mesh that can be read (" + firstLine(readerError) + ")\n";
    if (!grid || grid->GetNumberOfPoints() == 0 || grid->GetNumberOfCells() == 0) {
        const std::string unreadable =
            findUnreadableTextArray(std::string_view(file.data(), std::distance(file.begin(), end)));
        return "error " + (unreadable.empty() ? std::string("it holds no mesh") : unreadable) + "\n";
    }

    // Points, cells and every array of values, as whoever shows a field of it will hold them.
    std::string lines = "holds " + std::to_string(uint64_t(grid->GetActualMemorySize()) << 10) + " " +
                        std::to_string(grid->GetNumberOfPoints()) + " " + std::to_string(grid->GetNumberOfCells()) +
                        "\n";
    for (const auto& [name, isVector] : quantities) {
        vtkDataArray* array = grid->GetCellData()->GetArray(name.c_str());
        if (!array)
            array = grid->GetPointData()->GetArray(name.c_str());
        if (!array) {
            lines += "missing " + name + "\n";
            continue;
        }
        const std::string reason = checkArray(*array, isVector);
        if (!reason.empty())
            lines += "refused " + name + ": " + reason + "\n";
    }
    return lines;
}

std::string mebibytes(uint64_t bytes)
{
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB";
}

/// Each field that is stored is shown from a mesh of its own, read whole from its copy of the file, so the fields of
/// one run together may hold what a run may; that is counted here, before anything of the file is stored.
std::string describeBeyondShare(uint64_t held, uint64_t points, uint64_t cells, std::size_t fields)
{
    const RunBounds bounds = RunBounds::fromSettings();
    if (fields == 0 || held <= bounds.memoryBytes / fields)
        return {};
    return "its mesh of " + std::to_string(cells) + (cells == 1 ? " cell" : " cells") + " and " +
           std::to_string(points) + (points == 1 ? " point" : " points") + " holds about " + mebibytes(held) +
           " once read, " + mebibytes(held * fields) + " for its " + std::to_string(fields) +
           (fields == 1 ? " field, which is" : " fields, each") + " shown from a mesh of its own; a run may hold " +
           std::to_string(bounds.memoryBytes >> 20) + " MiB (BRAVINE_RUN_MEMORY_MIB)";
}

} // namespace

ResultMeshContent checkResultMesh(const std::vector<char>& file,
                                  const std::vector<std::pair<std::string, bool>>& quantities)
{
    ForkedWork copy([&](int output) {
        vtkObject::GlobalWarningDisplayOff();
        return ForkedWork::writeAll(output, findings(file, quantities)) ? 0 : 1;
    });
    std::string lines;
    for (;;) {
        const std::optional<std::string> part = copy.read(std::chrono::minutes(10));
        if (!part) {
            copy.kill();
            break;
        }
        if (part->empty())
            break;
        lines += *part;
    }
    const int end = copy.wait();
    ResultMeshContent content;
    if (end != 0) {
        const std::string bound = copy.describeBoundReached(end);
        content.error = bound.empty() ? "reading it ended with " + ForkedWork::describeEnd(end) : "reading it " + bound;
        return content;
    }
    std::istringstream stream(lines);
    std::vector<std::string> refusals;
    uint64_t held = 0, points = 0, cells = 0;
    for (std::string line; std::getline(stream, line);) {
        if (line.starts_with("holds "))
            std::istringstream(line.substr(6)) >> held >> points >> cells;
        else if (line.starts_with("error "))
            content.error = line.substr(6);
        else if (line.starts_with("missing "))
            content.missing.push_back(line.substr(8));
        else if (line.starts_with("refused "))
            refusals.push_back(line.substr(8));
    }
    if (content.error.empty() && !refusals.empty()) {
        content.error = "its field " + refusals.front();
        for (std::size_t index = 1; index < refusals.size(); ++index)
            content.error += "; its field " + refusals[index];
    }
    if (content.error.empty())
        content.error = describeBeyondShare(held, points, cells, quantities.size() - content.missing.size());
    return content;
}

} // namespace bv::pyrit
