#pragma once

#include <QString>

#include <list>

class ToolManager;
namespace bvtoolkit {
class Tool;
}

/// One loaded tool library and the tools that it made. Its end unloads the library but deletes no tool.
class ExternalLibrary {
public:
    ExternalLibrary() = default;
    ExternalLibrary(const ExternalLibrary&) = delete;
    ExternalLibrary& operator=(const ExternalLibrary&) = delete;
    virtual ~ExternalLibrary();

    /// Loads the library by its full path, keeping its symbols to itself, and lets it create its tools.
    bool load(const QString& path);

    std::list<bvtoolkit::Tool*> getTools() const { return m_tools; }

private:
    void* m_module = nullptr;
    std::list<bvtoolkit::Tool*> m_tools;
};

/// Loads the tool libraries of the configured folder once, after the built-in tools are registered.
class ExternalLibraryManager {
public:
    virtual ~ExternalLibraryManager() = default;

    void initialize(ToolManager* manager);
};
