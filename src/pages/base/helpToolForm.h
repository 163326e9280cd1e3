#pragma once
// ThelpToolForm: the base of the tool windows and dialogs (legend windows of
// the pages, the cradle port dialog, the message boxes, the wait window...).
// A white window that stays on top, with a 25-pixel caption bar in the
// program's blue ($C77301) carrying a 16 x 16 title icon at (3, 3), the
// caption at the left in white and the close button; 2-pixel borders in the
// caption's colour; no resizing by the borders, and no resizing by code once
// shown (windows that lay themselves out while shown switch that rule off by
// clearing OnCanResize). Closing frees the window (a modal one is freed by
// whoever showed it).
//
// A page's legend window is opened by the page's documentation button, with
// associatedFrame set to the page: the page's "documentHelpBtn" stays down
// while the window is shown and is released when it closes or is freed.
//
// TIotMsgFieldsHelpToolForm: the floating legend of the IoT message fields,
// at most one at a time (iotMsgFieldsHelpToolForm). It sizes itself around
// its markup label and stays centred on the screen.
#include "pages/base/modelForm.h"

#include <QList>
#include <functional>

class QLabel;
class TMDLabel;

class ThelpToolForm : public TmodelForm
{
    Q_OBJECT
public:
    explicit ThelpToolForm(QWidget *owner = nullptr);
    ~ThelpToolForm() override;

    QLabel *titleIcon = nullptr;
    // The page whose legend the window shows (its "documentHelpBtn" is held
    // down while the window is shown); null for other windows.
    QPointer<QWidget> associatedFrame;

    // Caption := three blanks + text.
    virtual void setHelpTitle(const QString &text);

    // Applies the window's block of a language file (nothing for an empty
    // name).
    virtual void loadLanguage(const QString &fileName);
    // Appends the window's texts to a language file's lines, less the
    // components named by getWithOutListForMultilanguage.
    virtual void saveStrings(QStringList *lines);

    // The resize rule: allowed only while the window is not shown.
    bool FormCanResize(int &newWidth, int &newHeight);

    // The caption bar colour of the tool windows.
    static QColor captionColor();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    // Runs when the window is freed: releases the page's help button. The
    // destructor of this class calls it, and a base destructor runs no
    // override: an heir that extends it calls it from its own destructor
    // too (running it twice does no harm).
    virtual void FormDestroy();

    // Presses or releases the associated page's documentation button.
    void setAssociatedHelpButtonDown(bool down);
    // Drops the title icon from the caption bar.
    void removeTitleIcon();
    // A markup label at pos that sizes itself to its text in both
    // directions (no maximum width, tab width 8, blanks kept, Tahoma 8-point
    // links underlined when hovered); onSizeChanged runs whenever its width
    // or height changes, until the window goes away.
    TMDLabel *addSelfSizingMarkupLabel(const QString &name, const QPoint &pos, std::function<void()> onSizeChanged);

private:
    QList<QPointer<TMDLabel>> FSelfSizingLabels;
};

class TIotMsgFieldsHelpToolForm : public ThelpToolForm
{
    Q_OBJECT
public:
    explicit TIotMsgFieldsHelpToolForm(QWidget *owner = nullptr);

    TMDLabel *Label1 = nullptr;

protected:
    void FormClose(TCloseAction &action) override;

private:
    void Label1HeightChanged();
};

// The open field legend window, or null.
extern QPointer<TIotMsgFieldsHelpToolForm> iotMsgFieldsHelpToolForm;

// Closes (and so frees) the open field legend window, if any.
void closeIotMsgFieldsHelpToolForm();
// Opens a new field legend window (closing the open one) with that caption
// and markup, sized around its label, shown modelessly; answers it.
TIotMsgFieldsHelpToolForm *openIotMsgFieldsHelpToolForm(const QString &caption, const QString &markup);
