#pragma once

#include "BVModelEntities/Export.h"
#include "BVModelEntities/TemplateDefaults/DefaultValue.h"

#include <map>

/// The defaults of the template from which the open project was made: values of new properties, switches that hide
/// parts of the user interface, and materials.
///
/// The getters never load: without a template, or before loadDefaults of their category, they give their fallback.
/// The loading functions let errors of the database through. There is no lock.
class BV_MODEL_ENTITIES_EXPORT TemplateDefaultManager {
public:
    using Defaults = std::map<std::string, DefaultValue>;

    /// The category that the isUIMenu functions read.
    static constexpr char uiCategory[] = "UI Configuration";

    static TemplateDefaultManager& getTemplateDefaultManager();
    /// The process's manager, after loadDefaults of the category.
    static const TemplateDefaultManager& getLoaded(const std::string& category);

    /// Another name than the present one forgets what was loaded.
    void setDefaultTemplate(const std::string& name);
    /// Starts afresh with the template that the project's collection names, if any.
    void loadDefaultTemplate();
    /// Asks the database once per category.
    void loadDefaults(const std::string& category);

    /// Returns one line for each material that could not be read.
    std::string loadDefaultMaterials();
    const std::map<std::string, Defaults>& getDefaultMaterials() const { return m_materials; }

    bool getDefaultBool(const std::string& category, const std::string& key, bool fallback) const;
    int32_t getDefaultLong(const std::string& category, const std::string& key, int32_t fallback) const;
    double getDefaultDouble(const std::string& category, const std::string& key, double fallback) const;
    std::string getDefaultString(const std::string& category, const std::string& key,
                                 const std::string& fallback) const;
    /// One channel: 0 is red, 1 green and 2 blue.
    int getDefaultColor(const std::string& category, const std::string& key, int index, int fallback) const;
    /// Null, or a painter that lives until the defaults are forgotten.
    const bv::Painter2D* getDefaultGuiPainter(const std::string& category, const std::string& key) const;

    bool isUIMenuPageVisible(const std::string& page) const;
    bool isUIMenuGroupVisible(const std::string& page, const std::string& group) const;
    /// Does not depend on the switch of the group.
    bool isUIMenuSubGroupVisible(const std::string& page, const std::string& group, const std::string& subGroup) const;
    bool isUIMenuActionVisible(const std::string& page, const std::string& group, const std::string& action) const;
    /// Does not depend on the switch of the sub-group.
    bool isUIMenuActionVisible(const std::string& page, const std::string& group, const std::string& subGroup,
                               const std::string& action) const;

private:
    const DefaultValue& getDefaultValue(const std::string& category, const std::string& key) const;
    void clearSettings();

    std::string m_templateName;
    std::map<std::string, Defaults> m_defaults;
    std::map<std::string, Defaults> m_materials;
};
