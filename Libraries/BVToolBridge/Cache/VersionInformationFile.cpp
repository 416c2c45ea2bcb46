#include "BVToolBridge/Cache/VersionInformationFile.h"

#include "BVSystem/Files/FileSystem.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace bv::toolBridge {

namespace {

std::string readLine(std::istream& stream)
{
    std::string line;
    std::getline(stream, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

VersionInformationFile::VersionInformationFile(const std::filesystem::path& cacheFolder)
    : m_path(cacheFolder / fileName)
{}

void VersionInformationFile::read()
{
    m_projectName.clear();
    m_version.clear();
    std::ifstream file(m_path, std::ios::binary);
    // As atoi reads it: blanks first, then digits up to the first other character.
    if (std::atoi(readLine(file).c_str()) != 1)
        throw std::runtime_error("Unsupported file version of version information file.");
    m_projectName = readLine(file);
    m_version = readLine(file);
}

void VersionInformationFile::write(const std::string& projectName, const std::string& version)
{
    try {
        FileSystem::replaceFile(m_path, "1\n" + projectName + "\n" + version + "\n");
    } catch (const std::exception& error) {
        throw std::runtime_error("Unable to write the version information file " + m_path.string() + " (" +
                                 error.what() + ")");
    }
    m_projectName = projectName;
    m_version = version;
}

} // namespace bv::toolBridge
