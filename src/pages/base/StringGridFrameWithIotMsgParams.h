#pragma once
// TStringGridFrameWithIotMsgParams: the base of the pages that edit IoT
// messages, the texts an IoT pager sends over one of its transports when an
// event happens. In the editors each message field is its letter between two
// bars (|G| for the GPS position); the image keeps the stored form (TAB "0"
// and the lower-case letter).
//
// It adds the one-line message editor (btnTextEditor) and the multi-line one
// (btnMemo), both with a legend button (left) and a field-list button
// (right), the list box that offers the fields allowed on the page (or the
// recipients, or the formats), the four character checks and the test of a
// stored message's fields. Message cells of the page kit (iotMessageRow,
// iotMessageColumn) open btnTextEditor by themselves.
#include "pages/base/stringGridFrame.h"

#include <QPointer>

#include <array>
#include <utility>
#include <vector>

class QTextEdit;
class TButtonedMemo;
class TJOVButtonedEdit;
class TJOVMemo;

using TListBoxMsgFieldsEnabledItemsIndexes = std::array<int, iotMsgFieldCount>;

class TStringGridFrameWithIotMsgParams : public TStringGridFrame
{
    Q_OBJECT
public:
    TStringGridFrameWithIotMsgParams(TPageHost &host, QWidget *owner = nullptr);
    ~TStringGridFrameWithIotMsgParams() override;

    TImageList *btnEditImageList = nullptr;
    TJOVButtonedEdit *btnTextEditor = nullptr;
    TJOVListBox *aListBox = nullptr;
    TButtonedMemo *btnMemo = nullptr;
    QTextEdit *memo = nullptr;

    int FBtnTextEditorColNum = 0;
    int FAListBoxColNum = -1; // the field list's column; -1: the message's
    IotMsgFieldEnabledType FMsgFieldEnabledType = IotEtypeBeacon;
    std::vector<TIot_MsgFields> AcceptedIot_MsgFields;
    TListBoxMsgFieldsEnabledItemsIndexes AListBoxMsgFieldsEnabledItemsIndexes;

    // The page writes its message cells into the image (base: the kit's
    // message cell under the editor, if any).
    virtual void paramModified();
    virtual bool btnTextEditorTextValidate(QWidget *sender);
    virtual void btnTextEditorRightButtonClick(QWidget *sender);
    virtual void btnTextEditorLeftButtonClick(QWidget *sender);
    void btnMemoRightButtonClick(QWidget *sender);

    // The four character checks of the message editors.
    bool btnTextEditorCharValidate(QChar c);
    static bool btnTextEditorCharValidateForPOCSAG(QChar c);
    static bool btnTextEditorCharValidateForHEX(QChar c);
    static bool btnTextEditorCharValidateForUTF8(QChar c);
    // The text under test without its placeholders when it has some, else
    // empty.
    QString btnTextEditorTestAcceptedBlocks(QWidget *sender, const QString &text);

    // Fills aListBox with "Inactif" and the named recipients; answers the
    // line of recipient (vectorType, vectorIndex), 0 when not listed.
    int set_aListBox_items_WithRecipients(int vectorType, int vectorIndex);
    void set_aListBox_items_WithVectorFormats(int vectorType);
    // Every field of the stored message is allowed on the page and its
    // condition holds.
    bool testTIoT_VectorRecipientMessage(const QString &storedMessage);
    // testTIoT_VectorRecipientMessage for a message of the given family
    // that also accepts the fields listed.
    bool messageFieldsAllowed(const QString &storedMessage, IotMsgFieldEnabledType family,
                              const std::vector<TIot_MsgFields> &accepted = {});
    // The field is allowed on the page (family or accepted list) and its
    // condition holds; forOffer adds the button model's exclusions.
    bool isMsgFieldUsable(TIot_MsgFields field, bool forOffer) const;

    void showACtrlOnGrid(QWidget *control, int ACol, int ARow, int ACol2, int ARow2, const QString &text) override;
    void hideActiveCtrl() override;
    void getWithOutListForMultilanguage(QStringList *list) override;
    bool kitEditorAccepts() override;

    // Recolours the memo's placeholders red.
    void colorMessageFieldPlaceholders();
    // Draws the one-line editor's placeholders red (black on the red
    // background of a refused text).
    void colorEditorPlaceholders();

protected:
    friend class TIotVectorRows;
    // The characters of a message cell: its definition's, or those that
    // follow the record it belongs to (charCheckOf).
    jov::pages::TValueDef messageDef(const jov::pages::TValueDef &def) const;
    bool isMessageTextValid(const jov::pages::TValueDef &def, const QString &editorText) override;
    bool showMessageEditor(int ACol, int ARow, const jov::pages::TValueDef &def, int index) override;
    void btnTextEditorChange();
    void btnMemoMemoChange();
    void btnTextEditorKeyDown(int &key, Qt::KeyboardModifiers shift);
    void btnMemoMemoKeyDown(int &key, Qt::KeyboardModifiers shift);
    void closeMessageEditor(QWidget *editor, bool takeText);
    void aListBoxClickForMsgEditField();
    // Closes the field list without inserting: the message editor it was
    // opened from is the active control again, its selection kept.
    void backToMessageEditor();
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // A character the message editor refuses as typed: told beside it,
    // with what the message takes.
    void charRefused(QWidget *editor);
    void tellRefusedChar(QWidget *editor);
    void updateInsertButton(int textLength, int maxLength);
    void openFieldList(QWidget *editor);
    TJOVMemo *memoEditor() const;
    int FMemoMaxLength = iotMsgMaxLength;
    // The characters the open message editor takes.
    jov::pages::TCharCheck FMessageChars = jov::pages::TCharCheck::PagerAlphabet;
    // The change just made left a text the editor refuses (the edit
    // reports it as a refused character, after the change).
    bool FChangeRefused = false;
    // The message editor's selection (anchor, caret) as its field list
    // opened: the chosen field replaces it.
    std::pair<int, int> FFieldSelection{0, 0};
    // The message editor the open field list stands over: it stays open,
    // its text unstored, until it closes itself.
    QPointer<QWidget> FFieldListEditor;
    // The field list closed, its message editor the active control again.
    void backFromFieldList(QWidget *editor);
};
