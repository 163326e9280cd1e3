#pragma once
// TJOVRadioGroup: a group of radio buttons, one per item, painted with the
// frame colours of TJOVGroupBox.
#include <QStringList>

#include "controls/JOVGroupBox.h"
#include <functional>

class QButtonGroup;

class TJOVRadioGroup : public TJOVGroupBox
{
    Q_OBJECT
public:
    explicit TJOVRadioGroup(QWidget *parent = nullptr);

    QStringList Items() const { return FItems; }
    // One radio button per item; the checked item stays when it still exists.
    void setItems(const QStringList &items);
    // The checked item, -1 for none.
    int ItemIndex() const;
    void setItemIndex(int index);

    std::function<void(TJOVRadioGroup *)> OnClick;

private:
    QStringList FItems;
    QButtonGroup *FButtons;
};
