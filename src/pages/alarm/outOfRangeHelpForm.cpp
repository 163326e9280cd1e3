/*
 * Shows a legend line and, below it, a box listing the usable characters, and lays both out again
 * whenever either changes. setInfos and markHits both end in majVisus, because the title, the
 * visibility and the search style all alter the size of the box.
 */
#include "pages/alarm/outOfRangeHelpForm.h"

#include "pages/base/helpFrame.h"
#include "texts/applicationTexts.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

QPointer<TOutOfRangeHelpForm> TOutOfRangeHelpForm::instance;

TOutOfRangeHelpForm::TOutOfRangeHelpForm(QWidget *owner) : TlegendLinesForm(1, owner)
{
    setObjectName(QStringLiteral("outOfRangeHelpForm"));
    infosGroupBox = new QGroupBox(this);
    infosGroupBox->setObjectName(QStringLiteral("infosGroupBox"));
    auto *layout = new QVBoxLayout(infosGroupBox);
    const std::array<QString, 4> characters = usableCharacterLines();
    // Label 0 is the heading and the others take the character lines one place down: k = 3 shows
    // characters[2], the capitals.
    for (int k = 0; k < 5; ++k) {
        auto *label = new QLabel(infosGroupBox);
        label->setObjectName(QStringLiteral("infoLabel%1").arg(k + 1));
        label->setText(k == 0 ? getApplicationString(174) : characters[size_t(k - 1)]);
        layout->addWidget(label);
        infoLabels[size_t(k)] = label;
    }
    infosGroupBox->hide();
}

TOutOfRangeHelpForm::~TOutOfRangeHelpForm()
{
    FormDestroy();
    // Another form may have become the current one in the meantime; only the form still registered
    // clears the pointer.
    if (instance == this)
        instance = nullptr;
}

std::array<QString, 4> TOutOfRangeHelpForm::usableCharacterLines()
{
    std::array<QString, 4> lines;
    const auto spaced = [](const QString &characters) {
        QStringList each;
        for (QChar c : characters)
            each << QString(c);
        return each.join(QLatin1Char(' '));
    };
    QString punctuation;
    // The range runs from code 33 to 126, so the blank is left out. Of these 94 characters 62 are
    // letters or digits, which leaves 32 signs.
    for (char c = '!'; c <= '~'; ++c)
        if (!QChar(c).isLetterOrNumber())
            punctuation += QLatin1Char(c);
    lines[0] = spaced(punctuation);
    lines[1] = spaced(QStringLiteral("0123456789"));
    lines[2] = spaced(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    lines[3] = spaced(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    return lines;
}

void TOutOfRangeHelpForm::setInfos(const QString &title, bool shown)
{
    infosGroupBox->setTitle(title);
    infosGroupBox->setVisible(shown);
    majVisus();
}

bool TOutOfRangeHelpForm::markHits(const std::function<bool(const QString &)> &isHit)
{
    bool hit = markSearchHits(isHit);
    FInfosMarked = false;
    // A hidden box is not searched, and a null isHit clears its mark. isHidden tells the box's own
    // state, so the search also works before the window is on screen.
    if (isHit && !infosGroupBox->isHidden()) {
        FInfosMarked = isHit(infosGroupBox->title());
        for (QLabel *label : infoLabels)
            FInfosMarked = FInfosMarked || isHit(label->text());
    }
    infosGroupBox->setProperty("tag", FInfosMarked ? 1 : 0);
    infosGroupBox->setStyleSheet(FInfosMarked ? QStringLiteral("QGroupBox { color: red; border: 1px solid red; "
                                                               "margin-top: 1.2em; padding-top: 4px; }"
                                                               "QGroupBox::title { subcontrol-origin: margin; left: 8px; }")
                                              : QString());
    majVisus();
    return hit || FInfosMarked;
}

void TOutOfRangeHelpForm::majVisus()
{
    layoutLines();
    THelpFrame *line = Frames[0];
    // (The window is laid out before it shows: the line's own state, not
    // whether it is on screen yet.)
    int bottom = !line->isHidden() ? line->y() + line->height() : line->y();
    int width = this->width();
    if (!infosGroupBox->isHidden()) {
        // The box must have its final size before the window is fitted. With the line at y 8 and
        // 40 high, the box goes to y 56; if it is 100 high, the window becomes 164 high.
        infosGroupBox->adjustSize();
        infosGroupBox->move(line->x(), bottom + 8);
        bottom = infosGroupBox->y() + infosGroupBox->height();
        width = std::max(width, infosGroupBox->x() + infosGroupBox->width() + 12);
    }
    resize(width, bottom + 8);
}
