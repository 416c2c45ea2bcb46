/*
 * Turns delimited text into a matrix of strings and a matrix back into text. Parsing makes one
 * pass that follows quotes and escapes to find where fields end, then decodes each field; writing
 * converts a cell to text, then escapes and quotes it. decodeField and encodeField mirror each
 * other, so a change to the quoting rules belongs in both. Guessing the column delimiter is
 * independent of the format's settings.
 */
#include "BVModelEntities/Files/CsvFormat.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVCore/Variable/VariableToStringConverter.h"
#include "BVSystem/Text/NumberText.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace bv {
namespace {

/// What stands between the quotes of a field that is quoted as a whole, with doubled quotes made single.
std::optional<std::string> getQuotedContent(std::string_view field)
{
    // The length check rejects a lone quote, which would count as both the opening and the closing
    // one.
    if (field.size() < 2 || !field.starts_with('"') || !field.ends_with('"'))
        return std::nullopt;

    const std::string_view inner = field.substr(1, field.size() - 2);
    std::string content;
    for (size_t at = 0; at < inner.size(); ++at) {
        // Steps onto the second quote of a pair, which is then added once: "a""b" gives a"b. A
        // single inner quote, as in "a"b", means that the field is not quoted as a whole.
        if (inner[at] == '"' && (++at == inner.size() || inner[at] != '"'))
            return std::nullopt;
        content += inner[at];
    }
    return content;
}

bool holdsQuote(std::string_view text)
{
    return text.find('"') != std::string_view::npos;
}

} // namespace

GenericDataStructMatrix CsvFormat::parse(std::string_view text) const
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    // Starting at 1 gives empty text a table of no rows and one column.
    size_t columns = 1;
    size_t fieldStart = 0;

    const auto endField = [&](size_t end) { row.push_back(decodeField(text.substr(fieldStart, end - fieldStart))); };
    const auto endRow = [&](size_t end) {
        // Drops empty lines, including the one after a final row delimiter. A row ending in a
        // column delimiter is not empty here, so it still gets its last, empty cell.
        if (row.empty() && end == fieldStart)
            return;
        endField(end);
        columns = std::max(columns, row.size());
        rows.push_back(std::move(row));
        row.clear();
    };

    // A delimiter that itself begins with a quote or backslash takes precedence; otherwise that
    // character would be consumed before the delimiter could match.
    const bool honourQuotes = !rowDelimiter.starts_with('"') && !columnDelimiter.starts_with('"');
    const bool honourEscapes = evaluateEscapes && !rowDelimiter.starts_with('\\') && !columnDelimiter.starts_with('\\');
    bool inQuotes = false;
    for (size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        if (honourEscapes && rest.front() == '\\') {
            // The escaped character is skipped too, so it neither toggles quotes nor splits a
            // field. A trailing backslash takes the position past the end, which only ends the
            // loop.
            at += 2;
        } else if (honourQuotes && rest.front() == '"') {
            // A doubled quote toggles twice and so needs no case of its own.
            inQuotes = !inQuotes;
            ++at;
        } else if (inQuotes) {
            ++at;
        } else if (const size_t length = getRowEndLength(rest)) {
            endRow(at);
            fieldStart = at += length;
        } else if (!columnDelimiter.empty() && rest.starts_with(columnDelimiter)) {
            // An empty delimiter would match everywhere and advance by 0, hence the check for it
            // above.
            endField(at);
            fieldStart = at += columnDelimiter.size();
        } else {
            ++at;
        }
    }
    endRow(text.size());
    // After an unclosed quote no delimiter counts, so the rest of the text lands in the last cell.
    if (inQuotes)
        BV_LOG_WARNING("Closing quote missing");

    GenericDataStructMatrix table(static_cast<uint32_t>(rows.size()), static_cast<uint32_t>(columns), "");
    for (uint32_t y = 0; y < rows.size(); ++y) {
        for (uint32_t x = 0; x < rows[y].size(); ++x)
            table.setValue({y, x}, std::move(rows[y][x]));
    }
    return table;
}

std::string CsvFormat::write(const GenericDataStructMatrix& table) const
{
    std::string text;
    for (uint32_t row = 0; row < table.getNumberOfRows(); ++row) {
        if (row > 0)
            text += rowDelimiter;

        // Taken after the row delimiter, so it shows whether the cells themselves added anything.
        const size_t rowStart = text.size();
        for (uint32_t column = 0; column < table.getNumberOfColumns(); ++column) {
            if (column > 0)
                text += columnDelimiter;
            text += encodeField(toCellText(table.getValue({row, column})));
        }

        // A row without any character would be dropped on reading.
        if (text.size() == rowStart)
            text += "\"\"";
    }
    return text;
}

std::string CsvFormat::guessColumnDelimiter(std::string_view text)
{
    // The candidates in the order in which they win a tie; a tab is typed as its escape sequence.
    constexpr std::pair<char, const char*> candidates[] = {{';', ";"}, {',', ","}, {'\t', "\\t"}};
    size_t counts[std::size(candidates)] = {};
    bool quoted = false;
    // Skips leading line breaks; text with nothing else leaves an empty line, all counts 0 and
    // thus the semicolon.
    const std::string_view lines = text.substr(std::min(text.find_first_not_of("\r\n"), text.size()));
    for (const char character : lines.substr(0, lines.find_first_of("\r\n"))) {
        if (character == '"')
            quoted = !quoted;
        // Quoted characters do not count: a;"b,c,d";e has two semicolons and no comma.
        for (size_t index = 0; index < std::size(candidates) && !quoted; ++index)
            counts[index] += character == candidates[index].first;
    }
    const size_t best = std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts);
    return candidates[best].second;
}

size_t CsvFormat::getRowEndLength(std::string_view rest) const
{
    // Without this case, the \r of a Windows line end would stay in the row's last cell.
    if (rest.starts_with("\r\n") && rowDelimiter == "\n")
        return 2;
    return rest.starts_with(rowDelimiter) ? rowDelimiter.size() : 0;
}

bool CsvFormat::holdsDelimiter(std::string_view text) const
{
    // Single characters count, because the end of a cell could complete a longer delimiter.
    const auto holdsAnyOf = [text](std::string_view characters) { return text.find_first_of(characters) != text.npos; };
    // Line breaks count under any delimiters: a cell ending in \r before the delimiter \n would
    // lose its \r on reading.
    return holdsAnyOf(columnDelimiter) || holdsAnyOf(rowDelimiter) || holdsAnyOf("\r\n");
}

std::string CsvFormat::decodeField(std::string_view field) const
{
    std::optional<std::string> content = getQuotedContent(field);
    // Quotes are removed only where writing had to add them: "a;b" becomes a;b when the semicolon
    // is a delimiter, but "abc" keeps its quotes as content.
    const bool needsQuotes = content && (content->empty() || holdsQuote(*content) || holdsDelimiter(*content));
    std::string cell = needsQuotes ? std::move(*content) : std::string(field);
    return evaluateEscapes ? String::evaluateEscapeCharacters(cell) : cell;
}

std::string CsvFormat::encodeField(std::string cell) const
{
    // Backslashes are doubled first; done later, that would also double the ones added for tabs
    // and line breaks.
    if (evaluateEscapes)
        cell = String::replace(String::replace(String::replace(cell, "\\", R"(\\)"), "\t", R"(\t)"), "\n", R"(\n)");

    const std::optional<std::string> content = getQuotedContent(cell);
    // Such a cell, like "abc", can go out unchanged because decodeField leaves its quotes alone.
    const bool keepsOwnQuotes = content && !content->empty() && !holdsQuote(*content);
    if (holdsDelimiter(cell) || (holdsQuote(cell) && !keepsOwnQuotes))
        return '"' + String::replace(cell, "\"", "\"\"") + '"';
    return cell;
}

std::string CsvFormat::toCellText(const Variable& value) const
{
    const auto real = [this](auto number) { return String::replace(NumberText::toText(number), '.', decimalPoint); };
    if (value.isDouble())
        return real(value.getDouble());
    if (value.isFloat())
        return real(value.getFloat());
    // The parts ignore decimalPoint, since a comma already separates them.
    if (value.isComplex())
        return NumberText::toText(value.getComplex().real()) + ',' + NumberText::toText(value.getComplex().imag());
    return VariableToStringConverter()(value);
}

} // namespace bv
