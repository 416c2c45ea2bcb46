#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/Files/FileSystem.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace bv {

/// The machine-wide settings of an installation: lines "NAME=value" in a file that the launcher, the set-up tools and
/// the services' environment share. Its syntax is that of a systemd environment file, so a unit can name it as well.
///
/// Values are written in double quotes, with a backslash before every double quote, backslash and dollar sign.
/// Comments ("#" or ";" at the start of a line) and blank lines are kept no further than the next save.
class BV_SYSTEM_EXPORT MachineEnvironment {
public:
    /// BRAVINE_MACHINE_ENVIRONMENT, or "/etc/bravine/environment".
    static std::filesystem::path getDefaultPath();
    /// BRAVINE_MACHINE_SECRETS, or "/etc/bravine/secrets": the same form, for values that only the administrator and
    /// the services may read. It is saved with mode 0600.
    static std::filesystem::path getSecretsPath();

    /// Reads the file if there is one. Throws FileOpenException when it exists but cannot be read.
    explicit MachineEnvironment(std::filesystem::path file);

    const std::filesystem::path& getPath() const { return m_file; }

    std::optional<std::string> get(const std::string& name) const;
    /// Throws InvalidArgumentException for a name that is not a variable name, or a value with a line break or NUL.
    void set(const std::string& name, const std::string& value);
    void remove(const std::string& name);

    /// Replaces the file, creating its folder when needed; a failure leaves the old file whole. Throws FileException.
    void save(FileSystem::Access access = FileSystem::Access::Default) const;

    /// The value of a variable in this process's environment, or else in the machine's file; empty when neither has it.
    static std::string lookUp(const std::string& name);

    /// The text of one line, "NAME=\"value\"".
    static std::string formatLine(const std::string& name, const std::string& value);

private:
    std::filesystem::path m_file;
    std::map<std::string, std::string> m_values;
};

} // namespace bv
