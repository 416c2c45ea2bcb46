#pragma once

#include <filesystem>

namespace bv {

/// The local folder of a file project. An empty path stands for none.
class FMProjectPath {
public:
    /// Directly inside the folder. The cache folder marks it as a project.
    static constexpr const char* c_cacheFolderName = ".bvcache";
    static constexpr const char* c_ignoreFileName = ".bvignore";

    FMProjectPath() = default;
    explicit FMProjectPath(std::filesystem::path path) : m_path(std::move(path)) {}

    const std::filesystem::path& getPath() const { return m_path; }
    bool isEmpty() const { return m_path.empty(); }

private:
    std::filesystem::path m_path;
};

} // namespace bv
