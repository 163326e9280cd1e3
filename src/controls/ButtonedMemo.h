#pragma once
// TButtonedMemo: the multi-line message editor of the IoT message pages: a
// top panel with a flat button at each end over a borderless TJOVMemo.
#include <QFrame>

class TJOVMemo;
class TJOVSpeedButton;

class TCustomButtonedMemo : public QFrame
{
    Q_OBJECT
public:
    explicit TCustomButtonedMemo(QWidget *parent = nullptr);

    QWidget *TopPanel() const { return FTopPanel; }
    TJOVSpeedButton *LeftButton() const { return FLeftButton; }
    TJOVSpeedButton *RightButton() const { return FRightButton; }
    TJOVMemo *Memo() const { return FMemo; }

private:
    QWidget *FTopPanel;
    TJOVSpeedButton *FLeftButton;
    TJOVSpeedButton *FRightButton;
    TJOVMemo *FMemo;
};

class TButtonedMemo : public TCustomButtonedMemo
{
    Q_OBJECT
public:
    explicit TButtonedMemo(QWidget *parent = nullptr) : TCustomButtonedMemo(parent) {}
};
