/*
 * Turns the two stored texts into a ProjectRecord and back, and looks up or replaces a user's path
 * in it. Reading takes lines in fixed groups, two for an old host entry and three for a local
 * file, so the format has no marks by which a reader could find its place again. That is why
 * setLocalFileName refuses line breaks before it touches the list.
 */
#include "BVToolLink/Project/ProjectRecord.h"

#include "BVCore/Text/String.h"

#include <algorithm>
#include <stdexcept>

namespace bv::toolLink {

namespace {

/// The empty text past the last line; a "\r" stays part of the line.
std::string nextLine(const std::string& text, size_t& position)
{
    return std::string(String::nextLine(text, position).value_or(""));
}

void requireOneLine(const std::string& name, const char* what)
{
    // The message quotes only the part before the break: "x\nada" is shown as "x...".
    if (name.find('\n') != std::string::npos)
        throw std::runtime_error("The " + std::string(what) + " \"" + name.substr(0, name.find('\n')) +
                                 "...\" holds a line break, which the project record cannot keep");
}

} // namespace

ProjectRecord ProjectRecord::fromText(const std::string& information, const std::string& localFiles)
{
    ProjectRecord record;
    size_t position = 0;
    record.simpleFileName = nextLine(information, position);
    while (position < information.size()) {
        std::string host = nextLine(information, position);
        std::string file = nextLine(information, position);
        // Both lines are consumed even when the pair is dropped, so the next pair still starts at
        // its host.
        if (!host.empty() && !file.empty())
            record.hostsWithoutUser.emplace_back(std::move(host), std::move(file));
    }
    position = 0;
    while (position < localFiles.size()) {
        LocalFile entry;
        // Three statements fix the order in which the lines are taken. A group cut short by the
        // end of the text gets empty names and is dropped below.
        entry.user = nextLine(localFiles, position);
        entry.host = nextLine(localFiles, position);
        entry.file = nextLine(localFiles, position);
        if (!entry.user.empty() && !entry.host.empty() && !entry.file.empty())
            record.localFiles.push_back(std::move(entry));
    }
    return record;
}

std::string ProjectRecord::toText() const
{
    std::string text = simpleFileName + "\n";
    for (const auto& [host, file] : hostsWithoutUser)
        text += host + "\n" + file + "\n";
    return text;
}

std::string ProjectRecord::localFilesText() const
{
    std::string text;
    for (const LocalFile& entry : localFiles)
        text += entry.user + "\n" + entry.host + "\n" + entry.file + "\n";
    return text;
}

void ProjectRecord::setLocalFileName(const std::string& user, const std::string& host, const std::string& fileName)
{
    requireOneLine(user, "user name");
    requireOneLine(host, "host name");
    requireOneLine(fileName, "local file name");
    // Erasing comes first, so an empty file name removes the entry, and a pair repeated in the
    // stored text shrinks to one.
    std::erase_if(localFiles, [&](const LocalFile& entry) { return entry.user == user && entry.host == host; });
    if (!user.empty() && !host.empty() && !fileName.empty())
        localFiles.push_back({user, host, fileName});
}

std::string ProjectRecord::getLocalFileName(const std::string& user, const std::string& host) const
{
    // User and host must both match exactly. When the stored text repeats a pair, the first one
    // answers.
    const auto found = std::ranges::find_if(
        localFiles, [&](const LocalFile& entry) { return entry.user == user && entry.host == host; });
    return found == localFiles.end() ? std::string() : found->file;
}

} // namespace bv::toolLink
