/*
 * Builds the whole control in its constructor: the pieces are created, then named and styled, then
 * placed by two layouts. The top panel keeps its 23 pixels and the memo takes the rest of the
 * height. Nothing is connected here; users reach the pieces through the accessors.
 */
#include "ButtonedMemo.h"

#include "controls/JOVMemo.h"
#include "controls/JOVSpeedButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// Members are initialised in the order the header declares them, so FTopPanel must stay declared
// before the buttons that take it as parent.
TCustomButtonedMemo::TCustomButtonedMemo(QWidget *parent)
    : QFrame(parent), FTopPanel(new QWidget(this)), FLeftButton(new TJOVSpeedButton(FTopPanel)),
      FRightButton(new TJOVSpeedButton(FTopPanel)), FMemo(new TJOVMemo(this))
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    resize(185, 112);
    FTopPanel->setObjectName(QStringLiteral("TopPanel"));
    FTopPanel->setFixedHeight(23);
    FLeftButton->setObjectName(QStringLiteral("LeftButton"));
    FRightButton->setObjectName(QStringLiteral("RightButton"));
    FLeftButton->setAutoRaise(true);
    FRightButton->setAutoRaise(true);
    FMemo->setObjectName(QStringLiteral("Memo"));
    FMemo->setFrameShape(QFrame::NoFrame);
    // Given the focus, the panel hands it to its memo: typing goes there.
    setFocusProxy(FMemo);

    auto *top = new QHBoxLayout(FTopPanel);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(FLeftButton);
    top->addStretch(1);
    top->addWidget(FRightButton);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(FTopPanel);
    column->addWidget(FMemo, 1);
}
