#include "BVToolLink/Project/ProjectRecord.h"

#include "BVCore/Text/String.h"

#include <algorithm>

namespace bv::toolLink {

namespace {

/// The empty text past the last line; a "\r" stays part of the line.
std::string nextLine(const std::string& text, size_t& position)
{
    return std::string(String::nextLine(text, position).value_or(""));
}

} // namespace

ProjectRecord ProjectRecord::fromText(const std::string& text)
{
    ProjectRecord record;
    size_t position = 0;
    record.simpleFileName = nextLine(text, position);
    while (position < text.size()) {
        std::string host = nextLine(text, position);
        std::string file = nextLine(text, position);
        if (!host.empty() && !file.empty())
            record.hosts.emplace_back(std::move(host), std::move(file));
    }
    return record;
}

std::string ProjectRecord::toText() const
{
    std::string text = simpleFileName + "\n";
    for (const auto& [host, file] : hosts)
        text += host + "\n" + file + "\n";
    return text;
}

void ProjectRecord::setLocalFileName(const std::string& host, const std::string& fileName)
{
    const auto found = std::ranges::find(hosts, host, &Host::first);
    if (found != hosts.end())
        std::erase(hosts, Host(*found));
    hosts.emplace_back(host, fileName);
}

std::string ProjectRecord::getLocalFileName(const std::string& host) const
{
    const auto found = std::ranges::find(hosts, host, &Host::first);
    return found == hosts.end() ? std::string() : found->second;
}

} // namespace bv::toolLink
