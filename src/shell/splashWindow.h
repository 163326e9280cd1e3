#pragma once
// TsplashWindow: the window shown while the program starts: the program's
// name, version and a gauge that moves by itself (its progress thread),
// on the program's blue, centred on the screen. The main window's first
// show closes and frees it.
#include <QWidget>

class QLabel;
class QProgressBar;
class TProgressionThreadHandler;
class TVersionInfo;

class TsplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TsplashWindow(QWidget *owner = nullptr);
    ~TsplashWindow() override;

    QProgressBar *ProgressBar = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *versionLabel = nullptr;
    QLabel *testVersionlabel = nullptr;
    QLabel *prodLabel = nullptr;
    QLabel *debugLabel = nullptr;
    TVersionInfo *VersionInfo1 = nullptr;
    TProgressionThreadHandler *aThread = nullptr;

    // Stops the progress thread (when running) and waits for its end.
    void stopProgression();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
};

// The splash window while it exists (null once freed).
extern TsplashWindow *splashWindow;
