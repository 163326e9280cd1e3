#pragma once
// TJOVRadioGroup: a group of radio buttons, one per item, painted with the
// frame colours of TJOVGroupBox.
#include <QGroupBox>
#include <QStringList>
#include <functional>

class QButtonGroup;

class TJOVRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TJOVRadioGroup(QWidget *parent = nullptr);

    QColor BorderColor;
    QColor BorderDisabledColor;
    bool Ctl3D = true;

    QStringList Items() const { return FItems; }
    // One radio button per item; the checked item stays when it still exists.
    void setItems(const QStringList &items);
    // The checked item, -1 for none.
    int ItemIndex() const;
    void setItemIndex(int index);

    std::function<void(TJOVRadioGroup *)> OnClick;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList FItems;
    QButtonGroup *FButtons;
};
