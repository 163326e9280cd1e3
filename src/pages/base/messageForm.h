#pragma once
// The program's message boxes. Every message, warning, error and question
// goes through showMessageForm (or showConfirmationForm): a modal tool
// window with the program's caption bar, a 64 x 64 icon for the message
// type, the text and a centred row of buttons; it returns the modal result
// of the button pressed (mrOk 1, mrYes 6, mrNo 7, the extra button 9) or
// mrCancel (2) when the box was closed otherwise or could not be shown.
//
// A text that begins with "<JOVHTML>" is shown, without that marker, by the
// markup box THTMLmessageForm, whose body is a TMDLabel (bold, colours,
// tabs, links...); only "<br>" (or a carriage return) breaks its lines. The
// plain box wraps its text at half the screen's width.
//
// Keys: Enter presses the focused button, else the default one (OK; Yes or
// No in a confirmation, as asked); Esc presses No when shown, else the extra
// button when shown, and does nothing otherwise.
//
// Tests answer boxes through setMessageFormHook: the box is built and laid
// out as for the user, then handed to the hook in place of the modal show;
// the hook's return value is the box's result.
#include "pages/base/helpToolForm.h"

#include <QString>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class TMDLabel;

// Message types.
enum TMsgDlgType : int {
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
    mtCustom = 4,
};

// Which button of a confirmation is the default one (other types: OK).
enum TJOVmessageDlgDefaultBtn : int {
    TMDbtn_OkBtnOrYesBtn = 0,
    TMDbtn_NoBtn = 1,
};

// The caption titles of the five types ("avertissement", "erreur",
// "information", "confirmation", "message"); the language replaces them.
extern std::array<QString, 5> messageFormTitles;

// When on, boxes are tinted by type (information boxes money green).
extern bool messageColoursEnabled;

// The average character size of a font: the extent of "A".."Z" "a".."z"
// divided by 52 (width) and the height of that extent.
QSize measureAverageCharSize(const QFont &font);

class TmessageForm : public ThelpToolForm
{
    Q_OBJECT
public:
    // A box (buttons captioned from the application texts; without text it
    // serves before those exist, captioned "Ok", "Yes", "No").
    explicit TmessageForm(QWidget *owner = nullptr, bool customBtnVisible = false,
                          const QString &text = QString());
    ~TmessageForm() override;

    QLabel *Image1 = nullptr; // warning
    QLabel *Image2 = nullptr; // error
    QLabel *Image3 = nullptr; // information
    QLabel *Image4 = nullptr; // confirmation
    QLabel *Image5 = nullptr; // custom
    QPushButton *OkBtn = nullptr;
    QPushButton *yesBtn = nullptr;
    QPushButton *noBtn = nullptr;
    QPushButton *customBtn = nullptr;

    QLabel *messageLabel = nullptr; // the plain text, created by the layout
    QString theText;
    QPushButton *Default_Button = nullptr;
    int topBtn = 0;
    // A confirmation shown with the warning icon.
    bool warningConfirmation = false;

    TMsgDlgType msgDlgType() const { return FMsgDlgType; }
    // Lays the box out for a type; set defaultBtn and warningConfirmation
    // before.
    virtual void setMsgDlgType(TMsgDlgType type);
    TJOVmessageDlgDefaultBtn defaultBtn() const { return FDefaultBtn; }
    void setDefaultBtn(TJOVmessageDlgDefaultBtn value) { FDefaultBtn = value; }

    // The icon of a type.
    QLabel *iconForType(TMsgDlgType type) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

    // Spacing of the layout, from the box font's average character size.
    struct TLayoutMetrics
    {
        int HorzMargin = 0;
        int VertMargin = 0;
        int HorzSpacing = 0;
        int VertSpacing = 0;
        int ButtonSpacing = 0;
        int ButtonGroupWidth = 0;
    };
    // Steps common to both boxes: hide icons and buttons, store the type,
    // the caption and the metrics.
    TLayoutMetrics beginLayout(TMsgDlgType type);
    // Places the visible buttons from x on one row at topBtn and chooses the
    // default button.
    void placeButtons(int x, int buttonSpacing);
    void centreOnScreen();

    TMsgDlgType FMsgDlgType = mtCustom;
    TJOVmessageDlgDefaultBtn FDefaultBtn = TMDbtn_OkBtnOrYesBtn;
};

class THTMLmessageForm : public TmessageForm
{
    Q_OBJECT
public:
    // Every carriage return of text becomes "<br>".
    explicit THTMLmessageForm(QWidget *owner = nullptr, bool customBtnVisible = false,
                              const QString &text = QString());

    TMDLabel *MDLabel = nullptr;
    QLabel *visibleImage = nullptr;
    int HorzMargin = 0;
    int VertMargin = 0;
    int HorzSpacing = 0;
    int VertSpacing = 0;
    int ButtonSpacing = 0;
    int ButtonGroupWidth = 0;

    void setMsgDlgType(TMsgDlgType type) override;
    // Places label, buttons and box around the label's present size.
    void markupLayout();

private:
    bool FLaidOut = false;
};

// The box on screen now, or null.
extern QPointer<TmessageForm> messageForm;

int showMessageForm(const QString &text, int msgDlgType, int defaultBtn = TMDbtn_OkBtnOrYesBtn,
                    const QString &subject = QString());
// A Yes/No question with the warning icon.
int showConfirmationForm(const QString &text, int defaultBtn = TMDbtn_OkBtnOrYesBtn,
                         const QString &subject = QString());
// The markup box (carriage returns become line breaks).
int showHTMLmessageForm(const QString &text, int msgDlgType, int defaultBtn = TMDbtn_OkBtnOrYesBtn,
                        const QString &subject = QString());

// The markup box of one of the program's own windows: prepare adjusts the
// laid-out box (caption, size, colours) before it is shown.
int showPreparedHTMLmessageForm(const QString &text, int msgDlgType,
                                const std::function<void(TmessageForm &)> &prepare);

// What a box was asked to show, as the test hook sees it.
struct TMessageFormRequest
{
    QString text;    // as passed by the caller (marker included)
    int msgDlgType = mtCustom;
    int defaultBtn = TMDbtn_OkBtnOrYesBtn;
    QString subject; // never displayed
    bool markup = false;       // shown by the markup box
    bool confirmation = false; // through showConfirmationForm
};
// Replaces the modal show of every box: the hook gets the laid-out box and
// the request, and returns the result. An empty hook restores the modal
// show. Returns the previous hook.
using TMessageFormHook = std::function<int(TmessageForm &box, const TMessageFormRequest &request)>;
TMessageFormHook setMessageFormHook(TMessageFormHook hook);
