#include "CstLinkService/Results/Result1DData.h"

#include "BVCore/Text/String.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace bv::cstLink {

namespace {

constexpr char parametersFile[] = "parameters.info";

[[noreturn]] void overflow()
{
    throw std::runtime_error("buffer overflow when reading data");
}

} // namespace

std::string_view nextConnectorLine(std::string_view text, size_t& position)
{
    std::string_view line = String::nextLine(text, position).value_or("");
    if (!line.empty() && line.back() == '\0')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

double leadingNumber(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    if (text.size() > 1 && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void Result1DFileData::read(std::string_view text)
{
    size_t position = 0;
    title = nextConnectorLine(text, position);
    xLabel = nextConnectorLine(text, position);
    yLabel = nextConnectorLine(text, position);
    const double announced = leadingNumber(nextConnectorLine(text, position));
    x.clear();
    real.clear();
    imaginary.clear();
    // Every data line takes at least a byte, so a larger count only reads empty lines: at most one more than fit.
    const auto lines = static_cast<uint64_t>(std::clamp(announced, 0.0, static_cast<double>(text.size() + 1)));

    bool anyX = false, anyReal = false, anyImaginary = false;
    std::vector<double> xs, reals, imaginaries;
    std::vector<bool> hasX, hasReal, hasImaginary;
    for (uint64_t line = 0; line < lines; ++line) {
        std::string cleaned;
        for (const char c : nextConnectorLine(text, position)) {
            if (c != ' ' && c != '(' && c != ')')
                cleaned += c;
        }
        std::string_view y = cleaned;
        std::optional<double> xValue;
        if (const size_t comma = cleaned.find(','); comma != std::string::npos) {
            xValue = leadingNumber(std::string_view(cleaned).substr(0, comma));
            y = std::string_view(cleaned).substr(comma + 1);
        }
        std::optional<double> realPart, imaginaryPart;
        if (!y.empty() && y.back() == 'j') {
            size_t sign = std::string_view::npos;
            for (size_t index = y.size() - 1; index > 0; --index) {
                if ((y[index] == '+' || y[index] == '-') && y[index - 1] != 'e' && y[index - 1] != 'E') {
                    sign = index;
                    break;
                }
            }
            if (sign != std::string_view::npos) {
                realPart = leadingNumber(y.substr(0, sign));
                imaginaryPart = leadingNumber(y.substr(sign));
            } else {
                imaginaryPart = leadingNumber(y);
            }
        } else {
            realPart = leadingNumber(y);
        }
        anyX = anyX || xValue.has_value();
        anyReal = anyReal || realPart.has_value();
        anyImaginary = anyImaginary || imaginaryPart.has_value();
        if (anyX && xValue)
            xs.push_back(*xValue);
        else if (!anyX)
            xs.push_back(0);
        reals.push_back(realPart.value_or(0));
        imaginaries.push_back(imaginaryPart.value_or(0));
    }
    if (anyX)
        x = std::move(xs);
    if (anyReal)
        real = std::move(reals);
    if (anyImaginary)
        imaginary = std::move(imaginaries);
}

uint64_t Result1DRunData::readUInt64(std::string_view data, size_t& position)
{
    if (data.size() < position || data.size() - position < 8)
        overflow();
    uint64_t value = 0;
    for (int byte = 7; byte >= 0; --byte)
        value = value << 8 | static_cast<unsigned char>(data[position + byte]);
    position += 8;
    return value;
}

std::string Result1DRunData::readString(std::string_view data, size_t& position)
{
    const uint64_t count = readUInt64(data, position);
    if (count == 0 || count > data.size() - position)
        overflow();
    std::string text(data.substr(position, count - 1));
    position += count;
    if (data[position - 1] != '\0')
        throw std::runtime_error("error when reading string end character");
    return text;
}

void Result1DRunData::readParameters(std::string_view text)
{
    for (size_t position = 0; position < text.size();) {
        const std::string_view name = nextConnectorLine(text, position);
        const std::string_view value = nextConnectorLine(text, position);
        if (!name.empty() && !value.empty())
            parameters[std::string(name)] = leadingNumber(value);
    }
}

int32_t Result1DRunData::read(std::string_view data, size_t& position)
{
    *this = {};
    const uint64_t id = readUInt64(data, position);
    const uint64_t count = readUInt64(data, position);
    metaHash = readString(data, position);
    for (uint64_t file = 0; file < count; ++file) {
        std::string name = readString(data, position);
        std::ranges::replace(name, '\\', '/');
        Result1DFileData content;
        content.hash = readString(data, position);
        const std::string text = readString(data, position);
        if (name == parametersFile) {
            readParameters(text);
            continue;
        }
        content.read(text);
        if (content.x.empty()) {
            files.erase(name);
            continue;
        }
        files[name] = std::move(content);
    }
    return static_cast<int32_t>(static_cast<uint32_t>(id));
}

std::vector<std::string> Result1DRunData::getResultFolders() const
{
    std::vector<std::string> folders;
    for (const auto& [name, file] : files) {
        const size_t slash = name.rfind('/');
        if (slash == std::string::npos)
            continue;
        std::string folder = name.substr(0, slash);
        if ((folder.starts_with("1D Results/") || folder.starts_with("Tasks/")) &&
            std::ranges::find(folders, folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    std::ranges::sort(folders);
    return folders;
}

std::vector<std::string> Result1DRunData::getFilesInFolder(const std::string& folder) const
{
    // The folder's files are one range of the ordered map: the names that begin with the folder and "/".
    const std::string prefix = folder + '/';
    std::vector<std::string> inFolder;
    for (auto file = files.lower_bound(prefix); file != files.end() && file->first.starts_with(prefix); ++file) {
        if (file->first.size() > prefix.size() && file->first.find('/', prefix.size()) == std::string::npos)
            inFolder.push_back(file->first);
    }
    return inFolder;
}

void Result1DData::read(std::string_view data)
{
    runs.clear();
    size_t position = 0;
    const uint64_t count = Result1DRunData::readUInt64(data, position);
    std::map<int32_t, Result1DRunData> read;
    for (uint64_t run = 0; run < count; ++run) {
        Result1DRunData record;
        const int32_t id = record.read(data, position);
        read[id] = std::move(record);
    }
    runs = std::move(read);
}

} // namespace bv::cstLink
