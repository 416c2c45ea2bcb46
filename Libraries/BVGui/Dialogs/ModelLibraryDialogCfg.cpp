/*
 * Sets up the dialog for picking a library model and carries its models and filter keys to and
 * from JSON beside the common dialog settings.
 */
#include "BVGui/Dialogs/ModelLibraryDialogCfg.h"

#include "BVCore/Json/Json.h"

#include <algorithm>

namespace bv {

// The default constructor delegates here with empty lists, so both share the title and sizes. The
// maximum size stays unset.
ModelLibraryDialogCfg::ModelLibraryDialogCfg(std::list<LibraryModel> models, std::list<std::string> filters)
    : DialogCfg("Select Model", CenterOnF11), m_models(std::move(models)), m_filters(std::move(filters))
{
    setMinSize(200, 300);
    setInitialSize(300, 400);
}

template <>
struct json::FieldTable<ModelLibraryDialogCfg> {
    static constexpr std::tuple fields{BaseFields<DialogCfg>{}, Field{"Models", &ModelLibraryDialogCfg::m_models},
                                       Field{"Filters", &ModelLibraryDialogCfg::m_filters}};
};

void ModelLibraryDialogCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ModelLibraryDialogCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

void ModelLibraryDialogCfg::addFilter(std::string key)
{
    // The search applies to this method alone: duplicates passed to the constructor or to
    // setFilters() stay in the list.
    if (std::ranges::find(m_filters, key) == m_filters.end())
        m_filters.push_back(std::move(key));
}

} // namespace bv
