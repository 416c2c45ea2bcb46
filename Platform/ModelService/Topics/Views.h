#pragma once

#include "ModelService/Core/Model.h"

namespace bv {
class VisualisationCfg;
}

namespace bv::modelService {

/// Fills the client's views of entities, and saves what the user edits in texts and tables.
class Views : public Topic {
public:
    /// Sends the request that sets up one kind of view.
    using Presenter = std::function<void(EntityBase&, const VisualisationCfg&)>;

    explicit Views(Model& model);

    /// A kind of view is named by the client's action that sets it up.
    void addKind(const std::string& action, Presenter presenter) { m_presenters[action] = std::move(presenter); }

    void show(EntityBase& entity, const VisualisationCfg& request);
    /// The client asks again for those views of the entity that are open.
    void showIfOpen(UID id);

    /// The start of every answer: the action that was asked for, with the request echoed.
    static JsonDocument createAnswer(const VisualisationCfg& request);

    /// Throws when the entity is no T.
    template <class T>
    T& viewAs(EntityBase& entity) const
    {
        return m_model.tree().require<T>(entity.getEntityID());
    }

private:
    void showRequested(const Request& request);
    void showText(EntityBase& entity, const VisualisationCfg& request);
    void showTable(EntityBase& entity, const VisualisationCfg& request);
    ReturnMessage provideText(const Request& request);
    void saveText(const Request& request);
    void saveTable(const Request& request);
    void filterTable(const Request& request);

    std::map<std::string, Presenter> m_presenters;
};

} // namespace bv::modelService
