#pragma once
// TOutOfRangeHelpForm: the legend of the out-of-range and system-monitoring
// page, one at a time for the program: the picture of a signal without a
// setting of its own, and, while the system-monitoring part shows, the
// characters its display lines may hold.
#include "pages/base/legendLinesForm.h"

#include <QPointer>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;

class TOutOfRangeHelpForm : public TlegendLinesForm
{
    Q_OBJECT
public:
    explicit TOutOfRangeHelpForm(QWidget *owner = nullptr);
    ~TOutOfRangeHelpForm() override;

    QGroupBox *infosGroupBox = nullptr;
    // infoLabel1 .. infoLabel5.
    std::array<QLabel *, 5> infoLabels{};

    // The box's title ("<receive message> : caractères utilisables") and
    // whether it shows.
    void setInfos(const QString &title, bool shown);
    // Marks the line and the box that hold the searched text; answers
    // whether one matched.
    bool markHits(const std::function<bool(const QString &)> &isHit);
    bool isInfosMarked() const { return FInfosMarked; }
    // Stacks the line and the box and fits the window's height.
    void majVisus();

    // The open legend, or null.
    static QPointer<TOutOfRangeHelpForm> instance;

    // The characters a display line may hold, by kind (punctuation, digits,
    // capitals, small letters), separated by blanks.
    static std::array<QString, 4> usableCharacterLines();

private:
    bool FInfosMarked = false;
};
