#include "CstLinkService/Shapes/InformationRecord.h"

#include "BVCore/Text/String.h"

#include <charconv>
#include <optional>

namespace bv::cstLink {

namespace {

// Holds a reference to the text, which must therefore outlive the reader.
class Lines {
public:
    explicit Lines(const std::string& text) : m_text(text) {}

    /// Empty at the end of the text, and for an empty line.
    std::string next() { return std::string(String::nextLine(m_text, m_position).value_or("")); }

private:
    const std::string& m_text;
    size_t m_position = 0;
};

/// A decimal number at the start of the line, 0 when there is none.
template <typename Integer>
Integer number(const std::string& line)
{
    // from_chars() accepts neither leading blanks nor a plus sign, hence the steps before it. It
    // stops at the first character that is no digit, so " +12 x" gives 12, and a number out of
    // range leaves the value at 0.
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return 0;
    if (line[start] == '+')
        ++start;
    Integer value = 0;
    std::from_chars(line.data() + start, line.data() + line.size(), value);
    return value;
}

} // namespace

std::string InformationRecord::toText() const
{
    std::string text = std::to_string(shapeHashes.size()) + "\n";
    for (const auto& [name, hash] : shapeHashes)
        text += name + "\n" + hash + "\n";
    text += std::to_string(runHashes.size()) + "\n";
    for (const auto& [run, hash] : runHashes) {
        // A run without files still gets the count 0, because fromText() expects a count after
        // every run hash.
        const auto files = runFileHashes.find(run);
        text += std::to_string(run) + "\n" + hash + "\n" +
                std::to_string(files == runFileHashes.end() ? 0 : files->second.size()) + "\n";
        if (files != runFileHashes.end()) {
            for (const auto& [name, fileHash] : files->second)
                text += name + "\n" + fileHash + "\n";
        }
    }
    return text + "1\n" + harnessHash + "\n";
}

InformationRecord InformationRecord::fromText(const std::string& text)
{
    InformationRecord record;
    Lines lines(text);
    std::string line = lines.next();
    if (line.empty())
        return record;
    // A count of zero or less skips the section. One that is too large would take the lines of the
    // next section for names and hashes.
    for (int64_t shape = number<int64_t>(line); shape > 0; --shape) {
        std::string name = lines.next(), hash = lines.next();
        if (name.empty() || hash.empty())
            return record;
        record.shapeHashes[name] = hash;
    }
    if ((line = lines.next()).empty())
        return record;
    for (int64_t run = number<int64_t>(line); run > 0; --run) {
        const std::string id = lines.next();
        if (id.empty())
            return record;
        const int32_t runID = number<int32_t>(id);
        std::string hash = lines.next();
        if (hash.empty())
            return record;
        // Entered before the file count is read, so a text that ends here still keeps the run.
        record.runHashes[runID] = hash;
        const std::string count = lines.next();
        if (count.empty())
            return record;
        auto& files = record.runFileHashes[runID];
        for (int64_t file = number<int64_t>(count); file > 0; --file) {
            std::string name = lines.next(), fileHash = lines.next();
            if (name.empty() || fileHash.empty())
                return record;
            files[name] = fileHash;
        }
    }
    if ((line = lines.next()).empty())
        return record;
    // The harness hash may be empty, so it is taken without the check that the other hashes get.
    if (number<int64_t>(line) == 1)
        record.harnessHash = lines.next();
    return record;
}

} // namespace bv::cstLink
