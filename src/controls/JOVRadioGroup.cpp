/*
 * Gives each string a radio button whose button-group id is its list position, so the group itself
 * holds the current index and no separate copy is kept.
 */
#include "controls/JOVRadioGroup.h"


#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TJOVRadioGroup::TJOVRadioGroup(QWidget *parent)
    : TJOVGroupBox(parent), FButtons(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    connect(FButtons, &QButtonGroup::idClicked, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}

void TJOVRadioGroup::setItems(const QStringList &items)
{
    // Read first: deleting the buttons loses the checked id.
    const int checked = ItemIndex();
    const QList<QAbstractButton *> old = FButtons->buttons();
    for (QAbstractButton *button : old) {
        FButtons->removeButton(button);
        delete button;
    }
    FItems = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        FButtons->addButton(button, i);
        layout()->addWidget(button);
    }
    // With item 3 checked, a new list of three items leaves none checked.
    setItemIndex(checked < items.size() ? checked : -1);
}

int TJOVRadioGroup::ItemIndex() const
{
    return FButtons->checkedId();
}

void TJOVRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *button = FButtons->button(index)) {
        button->setChecked(true);
        return;
    }
    if (QAbstractButton *checked = FButtons->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // that one step.
        FButtons->setExclusive(false);
        checked->setChecked(false);
        FButtons->setExclusive(true);
    }
}
