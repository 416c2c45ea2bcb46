#pragma once

#include <string>

/// The saved layout of the views: the view manager's state text in a versioned wrapper,
/// {"Version": "1", "ViewCfg": <text>}.
class ViewStateCfg {
public:
    ViewStateCfg() = default;
    explicit ViewStateCfg(std::string viewConfiguration) : m_viewConfiguration(std::move(viewConfiguration)) {}

    /// An empty configuration, with a warning unless the text is empty, for a text that is not such a wrapper.
    static ViewStateCfg fromJson(const std::string& text);
    std::string toJson() const;

    const std::string& getViewConfiguration() const { return m_viewConfiguration; }

private:
    std::string m_viewConfiguration;
};
