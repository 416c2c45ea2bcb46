#include "GetdpRunnerService/Results/PosTable.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace bv::getdp {

namespace {

double toNumber(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

PosTable PosTable::read(const std::string& text, int nodesPerCell, int valuesPerNode)
{
    const size_t recordSize = 2 + 3 * nodesPerCell + 3 + nodesPerCell * (valuesPerNode == 0 ? 1 : valuesPerNode);
    PosTable table;
    std::unordered_map<std::string, uint32_t> index;
    std::istringstream in(text);
    std::vector<std::string> record(recordSize);
    for (;;) {
        size_t read = 0;
        while (read < recordSize && in >> record[read])
            ++read;
        if (read < recordSize)
            break;
        std::vector<uint32_t>& cell = table.cells.emplace_back();
        std::array<double, 3> mean{};
        for (int node = 0; node < nodesPerCell; ++node) {
            std::string coordinates = record[2 + 3 * node] + " " + record[3 + 3 * node] + " " + record[4 + 3 * node];
            const size_t values = 2 + 3 * nodesPerCell + 3;
            const auto [found, added] = index.try_emplace(std::move(coordinates), uint32_t(table.nodes.size()));
            if (added) {
                table.nodes.push_back(found->first);
                if (valuesPerNode == 1)
                    table.nodeValues.push_back(record[values + node]);
            }
            cell.push_back(found->second);
            if (valuesPerNode == 3) {
                for (int c = 0; c < 3; ++c)
                    mean[c] += toNumber(record[values + 3 * node + c]) / nodesPerCell;
            }
        }
        if (valuesPerNode == 3)
            table.cellVectors.push_back(mean);
    }
    return table;
}

PosTable PosTable::readFile(const std::filesystem::path& file, int nodesPerCell, int valuesPerNode)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return read(text.str(), nodesPerCell, valuesPerNode);
}

} // namespace bv::getdp
