/*
 * Parses the text of a far-field table into parallel vectors, one entry per data row. The text
 * comes from outputReaders::readRunFile and each word is converted by outputReaders::readNumbers.
 * A row is checked in full before its first value is appended, so the vectors keep equal length,
 * and the first fault ends the read with an exception instead of a partial table.
 */
#include "FdtdSolverService/Results/FarfieldTable.h"

#include "FdtdSolverService/Results/OutputReaders.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace bv::fdtd {

FarfieldTable FarfieldTable::read(const std::filesystem::path& path, const std::filesystem::path& root)
{
    const std::optional<std::string> text = outputReaders::readRunFile(path, root);
    if (!text)
        throw std::runtime_error("Cannot open file: " + path.string());
    std::istringstream file(*text);
    static const char* const columns[] = {"Frequency",    "Theta",    "Phi",        "Etheta_Abs",
                                          "Etheta_Phase", "Ephi_Abs", "Ephi_Phase", "Eabs"};
    FarfieldTable table;
    std::string line;
    for (size_t number = 1; std::getline(file, line); ++number) {
        // Every call throws, so the code after a failed check relies on it not returning.
        const auto fail = [&](const char* reason) {
            throw std::runtime_error("Invalid far-field data in line " + std::to_string(number) + ": " + reason);
        };
        // With the mark left in place the line would not begin with 'F', and the header would be
        // parsed as numbers and refused.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        if (const size_t comment = line.find('#'); comment != std::string::npos)
            line.erase(comment);
        const size_t first = line.find_first_not_of(" \t\r\v\f");
        if (first == std::string::npos)
            continue;
        std::istringstream words(line);
        // A header is accepted only until the first data row is stored; after that such a line
        // fails as non-numeric.
        if (table.frequencies.empty() && line[first] == 'F') {
            std::string word;
            for (const char* column : columns) {
                if (!(words >> word) || word != column)
                    fail("unexpected column header");
            }
            if (words >> word)
                fail("unexpected extra header column");
            continue;
        }
        std::vector<std::string> texts;
        for (std::string word; words >> word;)
            texts.push_back(word);
        std::vector<double> values;
        for (size_t index = 0; index < texts.size() && index < 8; ++index) {
            std::vector<double> one;
            if (!outputReaders::readNumbers(texts[index], one) || one.size() != 1)
                fail("expected eight numeric columns");
            values.push_back(one[0]);
        }
        if (values.size() < 8)
            fail("expected eight numeric columns");
        if (texts.size() > 8)
            fail("unexpected extra column");
        // readNumbers accepts words such as "nan" and "inf", so finiteness needs its own test.
        for (const double value : values) {
            if (!std::isfinite(value))
                fail("non-finite value");
        }
        if (values[3] < 0 || values[5] < 0 || values[7] < 0)
            fail("negative magnitude");
        constexpr double degree = std::numbers::pi / 180;
        table.frequencies.push_back(values[0]);
        table.theta.push_back(values[1]);
        table.phi.push_back(values[2]);
        // std::polar expects radians and a magnitude that is not negative: magnitude 2 at 90
        // degrees becomes about 2i.
        table.eTheta.push_back(std::polar(values[3], values[4] * degree));
        table.ePhi.push_back(std::polar(values[5], values[6] * degree));
        table.eAbs.push_back(values[7]);
    }
    if (file.bad())
        throw std::runtime_error("I/O error while reading far-field data.");
    return table;
}

} // namespace bv::fdtd
