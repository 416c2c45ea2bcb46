#pragma once

#include "BVRandomizer/Export.h"

#include "BVWidgets/Dialogs/Dialog.h"

class QLineEdit;
class Randomizer;

/// Asks for the name of a new list, and refuses a blank name or one that a list has.
class BV_RANDOMIZER_EXPORT RandomizerDialog : public bv::Dialog {
    Q_OBJECT

public:
    RandomizerDialog(const Randomizer& owner, QWidget* parent);

    QString getName() const;
    QLineEdit* getNameField() const { return m_nameField; }

private Q_SLOTS:
    void slotConfirm();
    void slotCancel();

private:
    QLineEdit* m_nameField;
    const Randomizer& m_owner;
};
