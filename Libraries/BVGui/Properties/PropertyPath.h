#pragma once

#include "BVGui/Properties/PropertyKind.h"
#include "BVGui/Types/PathBrowseMode.h"

namespace bv {

/// The path of a file or a directory.
class BV_GUI_EXPORT PropertyPath : public PropertyKind<PropertyPath> {
public:
    /// One entry of the file dialog's filter list.
    struct FilterInfo {
        std::string extension;
        std::string text;
    };

    static std::string propertyTypeString() { return "FilePath"; }

    explicit PropertyPath(PathBrowseMode mode = PathBrowseMode::ReadFile, PropertyFlags flags = {})
        : PropertyPath(std::string(), mode, flags)
    {}
    PropertyPath(std::string path, PathBrowseMode mode, PropertyFlags flags = {})
        : PropertyPath(std::string(), std::move(path), mode, flags)
    {}
    PropertyPath(std::string name, std::string path, PathBrowseMode mode, PropertyFlags flags = {})
        : PropertyKind(std::move(name), flags), m_path(std::move(path)), m_browseMode(mode)
    {}
    explicit PropertyPath(const PropertyBase& base) : PropertyKind(base) {}

    const std::string& getPath() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }
    PathBrowseMode getBrowseMode() const { return m_browseMode; }
    void setBrowseMode(PathBrowseMode browseMode) { m_browseMode = browseMode; }

    const std::list<FilterInfo>& getFilters() const { return m_filters; }
    void setFilters(std::list<FilterInfo> filters) { m_filters = std::move(filters); }
    void addFilter(FilterInfo filter) { m_filters.push_back(std::move(filter)); }
    void addFilter(std::string extension, std::string text) { addFilter({std::move(extension), std::move(text)}); }

protected:
    void getPropertyData(JsonValue& object, JsonAllocator& allocator) const override;
    void setPropertyData(const ConstJsonObject& object) override;
    void takeValue(const PropertyPath& other) override { m_path = other.m_path; }
    void takeSettings(const PropertyPath& other) override;

private:
    std::string m_path;
    PathBrowseMode m_browseMode = PathBrowseMode::ReadFile;
    std::list<FilterInfo> m_filters;
};

} // namespace bv
