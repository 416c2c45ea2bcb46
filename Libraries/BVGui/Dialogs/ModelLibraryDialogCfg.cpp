#include "BVGui/Dialogs/ModelLibraryDialogCfg.h"

#include "BVCore/Json/Json.h"

#include <algorithm>

namespace bv {

ModelLibraryDialogCfg::ModelLibraryDialogCfg(std::list<LibraryModel> models, std::list<std::string> filters)
    : DialogCfg("Select Model", CenterOnF11), m_models(std::move(models)), m_filters(std::move(filters))
{
    setMinSize(200, 300);
    setInitialSize(300, 400);
}

void ModelLibraryDialogCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    DialogCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Models", m_models).add("Filters", m_filters);
}

void ModelLibraryDialogCfg::setFromJsonObject(const ConstJsonObject& object)
{
    DialogCfg::setFromJsonObject(object);
    json::Reader(object).read("Models", m_models).read("Filters", m_filters);
}

void ModelLibraryDialogCfg::addFilter(std::string key)
{
    if (std::ranges::find(m_filters, key) == m_filters.end())
        m_filters.push_back(std::move(key));
}

} // namespace bv
