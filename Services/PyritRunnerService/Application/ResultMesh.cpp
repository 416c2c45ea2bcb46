#include "PyritRunnerService/Application/ResultMesh.h"

#include "BVSystem/Processes/ForkedWork.h"

#include <vtkCallbackCommand.h>
#include <vtkCellData.h>
#include <vtkCommand.h>
#include <vtkDataArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkUnstructuredGrid.h>
#include <vtkXMLUnstructuredGridReader.h>

#include <chrono>
#include <cmath>
#include <iterator>
#include <sstream>

namespace bv::pyrit {

namespace {

// The copy writes one line for each finding: "missing NAME", "refused NAME: REASON" or "error REASON".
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
                return "value " + std::to_string(tuple + 1) + " of " + std::to_string(tuples) + " is not a finite number";
        }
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
    if (!grid || grid->GetNumberOfPoints() == 0 || grid->GetNumberOfCells() == 0)
        return "error it holds no mesh\n";

    std::string lines;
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
    for (std::string line; std::getline(stream, line);) {
        if (line.starts_with("error "))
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
    return content;
}

} // namespace bv::pyrit
