#pragma once
// TphoneBookGridFrame: the pager's SMS phone book (ten entries of a number
// and a name), the switch that makes the pager accept SMS only from the
// senders of the book and, for the reports sent as textual SMS, whether
// their recipient is chosen in the book and the default recipient's name.
//
// Four columns (entry number, phone number, name over columns 2 and 3, the
// ticks in column 3) and the base's hidden state column. The rows, by name:
//
//   rejectUnknown   label over columns 0 to 2, tick in column 3
//   textualTitle    title row
//   dispoWithBook, ackOpWithBook, txMsgWithBook
//                   label and tick: the report's recipient taken from the book
//   columnTitles    "Numéro", "Nom"
//   entry rows      one per entry (entryRow(i))
//   defaultTitle    title row
//   defaultName     the default recipient's name over the whole row
//
// Every closed editor and toggled tick writes the page back. The textual-SMS
// flags that decide which recipient rows show are edited on the data-network
// page: this page reads them and keeps the rest of the SMS record as it is.
#include "pages/base/stringGridFrame.h"

#include <string_view>

class QLabel;

class TphoneBookGridFrame : public TStringGridFrame
{
    Q_OBJECT
public:
    using TStringGridFrame::TStringGridFrame;
    static TphoneBookGridFrame *createPhoneBookGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    QLabel *dialingLabel = nullptr;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void loadLanguage(const QString &fileName) override;
    void hideActiveCtrl() override;
    void initStringlistForTextSearch(QStringList &list) override;
    void setActivDisplaySearchingText(bool on) override;

    // Fills every row from the image, and writes every row back (only the
    // values that differ reach the image).
    void setParams();
    void storeParams();

    // The grid row of a named row (the list above), -1 for an unknown name;
    // entry i (from 0) is on entryRow(i).
    int bookRow(std::string_view name) const;
    int entryRow(int i) const;
    int entryCount() const { return FEntries; }
    // At least one entry has a number (in the grid).
    bool bookHoldsNumber() const;
    bool isCellSelectable(int ACol, int ARow) const;
    bool isCellDisabled(int ACol, int ARow) const;
    // A name is one cell over its two columns, the default recipient's
    // name over the whole row, as drawn and edited.
    TGridRect valueCellArea(int ACol, int ARow) const override;

protected:
    void finishCreate() override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    void textEditorChange() override;
    bool textEditorCharValidate(QChar c) override;
    bool textEditorTextValidate() override;
    void textEditorKeyDown(int &key, Qt::KeyboardModifiers shift) override;

private:
    void setLabels();
    void setRowsVisibility();
    bool isTickRow(int ARow) const;
    bool isTitleRow(int ARow) const;
    bool isEntryRow(int ARow) const;
    int nameSize() const;
    int FEntries = 0;
};
