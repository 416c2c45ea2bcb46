/*
 * Turns the text of a GetDP table into a PosTable. Tokens cuts the text at whitespace, and
 * PosTable::read gathers the tokens into records of fixed length, from which it takes either
 * merged nodes and cells or one mean vector per cell. The tokens are views into the text, which
 * must stay unchanged until the read is over.
 */
#include "GetdpRunnerService/Results/PosTable.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bv::getdp {

namespace {

double toNumber(std::string_view text)
{
    double value = 0;
    // The whole token has to be consumed, so "1.5x" is refused. from_chars also accepts "inf" and
    // "nan", hence the separate test for a finite value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw std::runtime_error("GetDP wrote \"" + std::string(text) +
                                 "\" where a finite number belongs; no results are stored");
    return value;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

/// The whitespace-separated tokens of a text, in turn.
class Tokens {
public:
    explicit Tokens(std::string_view text) : m_at(text.data()), m_end(text.data() + text.size()) {}

    bool next(std::string_view& token)
    {
        while (m_at != m_end && isSpace(*m_at))
            ++m_at;
        if (m_at == m_end)
            return false;
        const char* start = m_at;
        while (m_at != m_end && !isSpace(*m_at))
            ++m_at;
        token = {start, size_t(m_at - start)};
        return true;
    }

private:
    const char* m_at;
    const char* m_end;
};

} // namespace

PosTable PosTable::read(const std::string& text, int nodesPerCell, int valuesPerNode)
{
    // With 0 values per node, one value is still counted, because the file holds it although it is
    // not used. A tetrahedron with scalars takes 2 + 12 + 3 + 4 = 21 tokens, with vectors 29.
    const size_t recordSize = 2 + 3 * nodesPerCell + 3 + nodesPerCell * (valuesPerNode == 0 ? 1 : valuesPerNode);
    PosTable table;
    std::unordered_map<std::string, uint32_t> index;
    Tokens tokens(text);
    std::vector<std::string_view> record(recordSize);
    std::string coordinates;
    for (;;) {
        size_t read = 0;
        while (read < recordSize && tokens.next(record[read]))
            ++read;
        // Running out of tokens exactly between two records is the normal end; an empty text
        // therefore gives an empty table.
        if (read == 0)
            break;
        if (read < recordSize)
            throw std::runtime_error("GetDP's result ends within the record of an element; no results are stored");
        const size_t values = 2 + 3 * nodesPerCell + 3;
        if (valuesPerNode == 3) {
            std::array<double, 3> mean{};
            for (int node = 0; node < nodesPerCell; ++node) {
                // Each share is divided before it is added: x components 1, 2, 3 and 6 of four
                // nodes give 0.25 + 0.5 + 0.75 + 1.5 = 3.
                for (int c = 0; c < 3; ++c)
                    mean[c] += toNumber(record[values + 3 * node + c]) / nodesPerCell;
            }
            table.cellVectors.push_back(mean);
            continue;
        }
        std::vector<uint32_t>& cell = table.cells.emplace_back();
        for (int node = 0; node < nodesPerCell; ++node) {
            coordinates.assign(record[2 + 3 * node]).append(1, ' ').append(record[3 + 3 * node]).append(1, ' ');
            coordinates.append(record[4 + 3 * node]);
            // A new node gets the next free index, a known one keeps its own. If a second
            // tetrahedron shares three nodes with the first, it adds just index 4. "1" and "1.0"
            // differ as text and would make two nodes.
            const auto [found, added] = index.try_emplace(coordinates, uint32_t(table.nodes.size()));
            if (added) {
                table.nodes.push_back(found->first);
                table.coordinates.push_back(
                    {toNumber(record[2 + 3 * node]), toNumber(record[3 + 3 * node]), toNumber(record[4 + 3 * node])});
                if (valuesPerNode == 1)
                    table.nodeValues.emplace_back(record[values + node]);
            }
            cell.push_back(found->second);
        }
    }
    return table;
}

PosTable PosTable::readFile(const std::filesystem::path& file, int nodesPerCell, int valuesPerNode)
{
    std::ifstream in(file, std::ios::binary);
    std::string text;
    std::error_code error;
    // If the size cannot be read, as for a missing file, the text stays empty and the result is an
    // empty table, not an exception.
    const auto size = std::filesystem::file_size(file, error);
    if (!error) {
        text.resize(size);
        in.read(text.data(), std::streamsize(size));
        // Cuts the text to the bytes really read, so that no zero padding is taken for a token.
        text.resize(size_t(in.gcount()));
    }
    return read(text, nodesPerCell, valuesPerNode);
}

} // namespace bv::getdp
