#pragma once

#include "BVGui/Dialogs/DialogCfg.h"
#include "BVGui/Dialogs/LibraryModel.h"

#include <list>

namespace bv {

/// A dialog in which the user picks one model of a library.
class BV_GUI_EXPORT ModelLibraryDialogCfg : public DialogCfg {
public:
    ModelLibraryDialogCfg() : ModelLibraryDialogCfg({}, {}) {}
    ModelLibraryDialogCfg(std::list<LibraryModel> models, std::list<std::string> filters);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::list<LibraryModel>& getModels() const { return m_models; }
    void setModels(std::list<LibraryModel> models) { m_models = std::move(models); }
    void addModel(LibraryModel model) { m_models.push_back(std::move(model)); }

    /// The meta-data keys by which the dialog can filter.
    const std::list<std::string>& getFilters() const { return m_filters; }
    void setFilters(std::list<std::string> filters) { m_filters = std::move(filters); }

    /// Does nothing for a key that is already listed.
    void addFilter(std::string key);

private:
    friend struct json::FieldTable<ModelLibraryDialogCfg>;

    std::list<LibraryModel> m_models;
    std::list<std::string> m_filters;
};

} // namespace bv
