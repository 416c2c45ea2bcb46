#pragma once

#include "BVGui/Dialogs/ModelLibraryDialogCfg.h"
#include "BVWidgets/Dialogs/Dialog.h"

#include <cstdint>
#include <vector>

class QGridLayout;
class QGroupBox;

namespace bv {

class ComboBox;
class ComboButton;
class LineEdit;

/// Lets the user pick one model of a library, and a version of it.
class BV_WIDGETS_EXPORT ModelLibraryDialog : public Dialog {
    Q_OBJECT

public:
    explicit ModelLibraryDialog(ModelLibraryDialogCfg config, QWidget* parent = nullptr);

    /// Null while none is chosen.
    const LibraryModel* getSelectedModel() const;

    /// What was confirmed. The owner is the model's, and the version is 0 for a model without versions.
    const std::string& getSelectedName() const { return m_selectedName; }
    const std::string& getSelectedOwner() const { return m_selectedOwner; }
    int64_t getSelectedVersion() const { return m_selectedVersion; }

private Q_SLOTS:
    void slotConfirm();
    void slotModelChanged();
    void slotVersionChanged();

private:
    struct FilterRow {
        std::string key;
        LineEdit* edit;
    };

    QWidget* createFilterBox();
    QLayout* createChoiceRows();
    QWidget* createInfoArea();
    bool passesFilters(const LibraryModel& model) const;

    /// Lists the models of the chosen source that pass the filters.
    void updateNameEdit();

    void showInfo(const LibraryModel::MetaData& metaData, const std::string& owner);

    ModelLibraryDialogCfg m_config;
    std::string m_selectedName;
    std::string m_selectedOwner;
    int64_t m_selectedVersion = 0;
    std::vector<FilterRow> m_filterRows;
    std::vector<const LibraryModel*> m_listedModels;
    ComboButton* m_sourceButton = nullptr;
    ComboBox* m_nameBox = nullptr;
    ComboBox* m_versionBox = nullptr;
    QGroupBox* m_infoBox = nullptr;
    QGridLayout* m_infoRows = nullptr;
};

} // namespace bv
