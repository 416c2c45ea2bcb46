/*
 * Decides which VTK field files can be stored as results. checkFieldFile parses one file from
 * memory and tests every numeric value, returning the first reason found against it.
 * checkFieldFiles runs that test for a list of files in a forked copy, which sends its findings
 * back as text lines. The parent collects the whole output, then waits for the copy, and only
 * after a clean end assigns the lines to files by index.
 */
#include "FdtdSolverService/Results/FieldFileCheck.h"

#include "BVSystem/Processes/ForkedWork.h"
#include "FdtdSolverService/Results/OutputReaders.h"

#include <vtkCallbackCommand.h>
#include <vtkCellData.h>
#include <vtkCommand.h>
#include <vtkDataArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkRectilinearGrid.h>
#include <vtkXMLRectilinearGridReader.h>

#include <chrono>
#include <cmath>
#include <new>
#include <sstream>

namespace bv::fdtd {

namespace {

// Keeps the first text reported and ignores later ones. The string behind `found` is declared
// before the reader in checkFieldFile, so it outlives it.
void noteReaderError(vtkObject*, unsigned long, void* found, void* text)
{
    auto& error = *static_cast<std::string*>(found);
    if (error.empty() && text)
        error = static_cast<const char*>(text);
}

// A reason travels from the copy as one line, so a line break inside it would cut it short.
std::string firstLine(const std::string& text)
{
    const size_t end = text.find_first_of("\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

/// VTK's error text begins with the place in its source, "ERROR: In .../vtkXMLReader.cxx, line 1265", and says what
/// went wrong after the reporting object, "vtkXMLRectilinearGridReader (0x5581...): Error parsing XML in stream".
std::string describeReaderError(const std::string& text)
{
    const size_t object = text.find("): ");
    return firstLine(object == std::string::npos ? text : text.substr(object + 3));
}

/// Why the values of the array are not all finite; empty when they are.
std::string checkValues(vtkDataArray& array)
{
    const vtkIdType tuples = array.GetNumberOfTuples();
    const int components = array.GetNumberOfComponents();
    for (vtkIdType tuple = 0; tuple < tuples; ++tuple) {
        for (int component = 0; component < components; ++component) {
            // Stops at the first bad value and counts tuples from 1: index 4 of 100 tuples is
            // reported as "value 5 of 100".
            if (!std::isfinite(array.GetComponent(tuple, component)))
                return "value " + std::to_string(tuple + 1) + " of " + std::to_string(tuples) + " of its field \"" +
                       (array.GetName() ? array.GetName() : "") + "\" is not a finite number";
        }
    }
    return {};
}

} // namespace

std::string checkFieldFile(const std::vector<char>& bytes)
{
    std::string readerError;
    vtkNew<vtkCallbackCommand> onError;
    onError->SetCallback(noteReaderError);
    onError->SetClientData(&readerError);
    vtkNew<vtkXMLRectilinearGridReader> reader;
    reader->AddObserver(vtkCommand::ErrorEvent, onError);
    reader->ReadFromInputStringOn();
    std::string text(bytes.begin(), bytes.end());
    // readFileContent appends a zero byte to what it reads and returns no bytes for an unreadable
    // file, so after this loop both an empty and an unreadable file leave an empty text.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    if (text.empty())
        return "it is empty or cannot be opened";
    reader->SetInputString(text);
    reader->Update();
    if (!readerError.empty())
        return "it cannot be read (" + describeReaderError(readerError) + ")";
    vtkRectilinearGrid* const grid = reader->GetOutput();
    if (!grid || grid->GetNumberOfPoints() == 0)
        return "it holds no grid";

    int arrays = 0;
    for (vtkFieldData* data :
         {static_cast<vtkFieldData*>(grid->GetPointData()), static_cast<vtkFieldData*>(grid->GetCellData())}) {
        for (int index = 0; index < data->GetNumberOfArrays(); ++index) {
            // Arrays without numeric values give null here. They are skipped and not counted, so a
            // grid that has only such arrays still holds no field values.
            vtkDataArray* const array = vtkDataArray::SafeDownCast(data->GetAbstractArray(index));
            if (!array)
                continue;
            ++arrays;
            if (std::string reason = checkValues(*array); !reason.empty())
                return reason;
        }
    }
    return arrays == 0 ? "it holds no field values" : "";
}

std::vector<std::string> checkFieldFiles(const std::vector<std::filesystem::path>& files,
                                         const std::filesystem::path& root)
{
    std::vector<std::string> reasons(files.size());
    if (files.empty())
        return reasons;
    // The copy writes a line "INDEX REASON" for each file that cannot be stored, and nothing for the others.
    ForkedWork copy([&](int output) {
        vtkObject::GlobalWarningDisplayOff();
        for (size_t index = 0; index < files.size(); ++index) {
            std::string reason;
            try {
                reason = checkFieldFile(outputReaders::readFileContent(files[index], root));
            } catch (const std::bad_alloc&) {
                // VTK throws this when an array cannot be allocated within the bound, which the copy's end names.
                throw;
            } catch (const std::exception& failure) {
                reason = "it cannot be read (" + firstLine(failure.what()) + ")";
            }
            if (!reason.empty() && !ForkedWork::writeAll(output, std::to_string(index) + " " + reason + "\n"))
                return 1;
        }
        return 0;
    });
    // A part may end in the middle of a line, so the parts are joined first and split into lines
    // only after the copy has ended well.
    std::string lines;
    for (;;) {
        // No part at all means giving up on the copy, which is killed; an empty part marks the end
        // of its output. Either way wait() follows, and the end of a killed copy is handled below
        // like any other failure.
        const std::optional<std::string> part = copy.read(std::chrono::minutes(10));
        if (!part) {
            copy.kill();
            break;
        }
        if (part->empty())
            break;
        lines += *part;
    }
    if (const int end = copy.wait(); end != 0) {
        // Which file stopped the reader is not known, so none is taken.
        const std::string bound = copy.describeBoundReached(end);
        for (std::string& reason : reasons)
            reason = bound.empty() ? "reading the field files ended with " + ForkedWork::describeEnd(end)
                                   : "reading the field files " + bound;
        return reasons;
    }
    std::istringstream stream(lines);
    for (std::string line; std::getline(stream, line);) {
        size_t index = 0;
        const size_t blank = line.find(' ');
        // The line "3 it holds no grid" sets reasons[3]. Lines without a blank or with an index
        // past the list are skipped, and a file without a line keeps its empty reason, which means
        // it can be stored.
        if (blank == std::string::npos || (index = std::stoul(line.substr(0, blank))) >= reasons.size())
            continue;
        reasons[index] = line.substr(blank + 1);
    }
    return reasons;
}

} // namespace bv::fdtd
