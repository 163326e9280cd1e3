#pragma once
// TsigfoxParamsDlg: the Sigfox parameter dialog. It shows the three Sigfox
// identifiers of the pager in the cradle in hexadecimal, lets the
// technician correct them, and hands them back for writing when
// "Programmer" closes it (modal result 6; "Annuler" gives 2).
//
// Grid (2 columns, 3 rows, column 0 the labels, 50 pixels wide):
//   row 0  "ID"    4 bytes   8 digits
//   row 1  "PAC"   8 bytes  16 digits
//   row 2  "KEY"  16 bytes  32 digits
// A value cell holds its bytes as two upper-case hexadecimal digits per
// byte, first byte first. Only the value column can be selected; selecting
// a value cell opens the editor over it (hexadecimal digits only, typed in
// upper case, at most the row's digits). The editor is red with white text
// until it holds exactly the row's digits; Enter, Page Up, Page Down, Up
// and Down close it and store a text of that length only, Escape closes it
// storing nothing. Selecting another cell or pressing "Programmer" closes
// an open editor the same way as Enter.
//
// The dialog never reads the pager's bytes itself: the Sigfox plug-in's
// extractors cut the received parameter string (sigfoxParamsOf), and
// getParams joins the cells as KEY, ID, PAC.
#include "pages/base/helpToolForm.h"

#include <QByteArray>
#include <QPoint>
#include <functional>

class QGroupBox;
class QPainter;
class QPushButton;
class TJOVEdit;
class TJOVStringGrid;

// The three Sigfox parameters as the plug-in's extractors give them, in the
// order they are asked: KEY from the answer, ID from the answer and the KEY,
// PAC from the answer and the ID.
struct TsigfoxParams
{
    QByteArray key;
    QByteArray id;
    QByteArray pac;
    // KEY, then ID, then PAC, cut at 255 bytes (the parameter string).
    QByteArray joined() const;
};
TsigfoxParams sigfoxParamsOf(const QByteArray &answer);

class TsigfoxParamsDlg : public ThelpToolForm
{
    Q_OBJECT
public:
    // commandCaption: the caption of a data-module command by name (the
    // program command names the "Programmer" button, the Sigfox command
    // the caption).
    explicit TsigfoxParamsDlg(QWidget *owner = nullptr,
                              std::function<QString(const char *name)> commandCaption = {});
    ~TsigfoxParamsDlg() override;

    enum TSigfoxRow { rowId, rowPac, rowKey, sigfoxRowCount };
    // Bytes and digits a row's value holds.
    static int rowBytes(int row);
    static int rowDigits(int row) { return 2 * rowBytes(row); }

    QGroupBox *GroupBox1 = nullptr;
    TJOVStringGrid *Grid = nullptr;
    TJOVEdit *textEditor = nullptr;
    QPushButton *progBtn = nullptr;   // 6 (Yes)
    QPushButton *cancelBtn = nullptr; // 2 (Cancel)
    // The cell the editor is editing.
    QPoint ActiveCtrlCell;

    // Fills the value cells from the parameter string received from the
    // pager (an empty extractor result leaves an empty cell).
    void setParams(const QByteArray &params);
    // The parameter string of the cells: KEY, ID, PAC, at most 255 bytes.
    QByteArray getParams() const;

    void progActionExecute();
    void cancelActionExecute();

    void showTextEditor(int col, int row);
    void hideTextEditor();

protected:
    void FormCreate() override;

private:
    void GridSelectCell(int col, int row, bool &canSelect);
    void GridDrawCell(int col, int row, QPainter &painter, const QRect &rect);
    bool textEditorTextValidate() const;
    void textEditorChange();
    void textEditorKeyDown(int &key);
    void setEditorColours(bool valid);

    std::function<QString(const char *)> FCommandCaption;
};

// Each byte as two upper-case hexadecimal digits.
QString bytesToHexText(const QByteArray &bytes);
// Pairs of digits from the first character on while a pair begins before
// the last character (a trailing single digit is ignored), each pair one
// byte, at most 255 bytes; a pair that is no hexadecimal number ends the
// conversion.
QByteArray hexTextToBytes(const QString &text);
