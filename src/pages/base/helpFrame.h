#pragma once
// THelpFrame: one line of a legend (a picture, " = ", its meaning), from
// which the legend windows and the about box build their lists. 123 x 34
// pixels; layouts never resize it, only its user's code does.
#include <QFrame>

class QLabel;
class TJOVVisuBitmap;

class THelpFrame : public QFrame
{
    Q_OBJECT
public:
    explicit THelpFrame(QWidget *owner = nullptr);

    // A line named name, owned by owner (which frees it and finds it by
    // name).
    static THelpFrame *CreateWithName(QWidget *owner, const QString &name);

    TJOVVisuBitmap *VisuBitmap = nullptr;
    QLabel *equalLabel = nullptr;
    QLabel *theHelpLabel = nullptr;

    QString title() const;
    void setTitle(const QString &text);
};
