// The Sigfox parameter dialog, headless, driven by mouse and key events:
// the three values cut by the plug-in's extractors, the editor's exact
// lengths, the order in which the values come back, the buttons.
#include "pages/radio/sigfoxParamsDlg.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "services/pluginExports.h"
#include "services/plugins.h"
#include "support/userInput.h"
#include "texts/applicationTexts.h"

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using D = TsigfoxParamsDlg;

// --- Extractors standing in for the Sigfox plug-in's ----------------------------

QByteArray bytesOf(const JovShortString *s)
{
    return QByteArray(reinterpret_cast<const char *>(s->data), s->length);
}

void setShort(JovShortString *s, const QByteArray &bytes)
{
    s->length = uint8_t(bytes.size());
    std::memcpy(s->data, bytes.constData(), size_t(bytes.size()));
}

struct Extractors
{
    QByteArray key, id, pac; // what they answer
    QStringList calls;       // in order, with what they were given
};
Extractors extractors;

void fakeKey(JovShortString *answer, const JovShortString *reply)
{
    extractors.calls << QString::fromLatin1("KEY(" + bytesOf(reply).toHex() + ")");
    setShort(answer, extractors.key);
}

void fakeId(JovShortString *answer, const JovShortString *reply, const JovShortString *key)
{
    extractors.calls << QString::fromLatin1("ID(" + bytesOf(reply).toHex() + "," + bytesOf(key).toHex() + ")");
    setShort(answer, extractors.id);
}

void fakePac(JovShortString *answer, const JovShortString *reply, const JovShortString *id)
{
    extractors.calls << QString::fromLatin1("PAC(" + bytesOf(reply).toHex() + "," + bytesOf(id).toHex() + ")");
    setShort(answer, extractors.pac);
}

const QByteArray key16 = QByteArray::fromHex("00112233445566778899aabbccddeeff");
const QByteArray id4 = QByteArray::fromHex("0a1b2c3d");
const QByteArray pac8 = QByteArray::fromHex("f0e1d2c3b4a59687");

class SigfoxDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = sigfoxPluginProcs;
        sigfoxPluginProcs.getSIGFOX_KEY = reinterpret_cast<QFunctionPointer>(&fakeKey);
        sigfoxPluginProcs.getSIGFOX_ID = reinterpret_cast<QFunctionPointer>(&fakeId);
        sigfoxPluginProcs.getSIGFOX_PAC = reinterpret_cast<QFunctionPointer>(&fakePac);
        extractors = {key16, id4, pac8, {}};
        dialog.reset(TmodelForm::create<D>(nullptr, [](const char *name) {
            return QLatin1String(name) == QLatin1String("progE2PAction") ? QStringLiteral("Programmer le pager")
                                                                         : QStringLiteral("Paramètres SIGFOX");
        }));
        dialog->show();
    }
    void TearDown() override
    {
        dialog.reset();
        sigfoxPluginProcs = saved;
    }

    QString cell(int row) const { return dialog->Grid->Cells(1, row); }
    TJOVEdit *editor() const { return dialog->textEditor; }
    void click(int col, int row) { jovtest::clickAt(dialog->Grid->viewport(), dialog->Grid->CellRect(col, row).center()); }
    void key(int k, const QString &text = {}) { jovtest::keyTo(editor(), k, text); }
    void type(const QString &text) { jovtest::typeTo(editor(), text); }
    void erase() { jovtest::eraseWithKeys(editor()); }
    // Opens the row's editor, empties it with Backspace, types and closes.
    void edit(int row, const QString &text, int closingKey)
    {
        click(1, row);
        ASSERT_TRUE(editor()->isVisible());
        erase();
        type(text);
        key(closingKey);
    }
    bool editorIsRed() const { return editor()->palette().color(QPalette::Base) == QColor(Qt::red); }

    TSigfoxPluginProcs saved;
    std::unique_ptr<D> dialog;
};

} // namespace

TEST_F(SigfoxDialog, ShowsItsRowsCaptionAndButtons)
{
    EXPECT_EQ(dialog->Caption(), QStringLiteral("      Paramètres SIGFOX"));
    EXPECT_EQ(dialog->progBtn->text(), QStringLiteral("Programmer le pager"));
    EXPECT_EQ(dialog->cancelBtn->text(), getApplicationString(10));
    EXPECT_EQ(dialog->Grid->ColCount(), 2);
    EXPECT_EQ(dialog->Grid->RowCount(), 3);
    EXPECT_EQ(dialog->Grid->FixedRows(), 0);
    EXPECT_EQ(dialog->Grid->ColWidths(0), 50);
    EXPECT_EQ(dialog->Grid->Cells(0, D::rowId), "ID");
    EXPECT_EQ(dialog->Grid->Cells(0, D::rowPac), "PAC");
    EXPECT_EQ(dialog->Grid->Cells(0, D::rowKey), "KEY");
    // The window ends below its buttons, all of it on show.
    EXPECT_GT(dialog->height(), dialog->progBtn->y() + dialog->progBtn->height());
    EXPECT_GE(dialog->width(), dialog->cancelBtn->x() + dialog->cancelBtn->width());
    // The label column opens no editor.
    click(0, D::rowKey);
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_TRUE(editor()->InsideHelpActive());
    EXPECT_EQ(editor()->InsideHelpText(), getApplicationString(5));
}

TEST_F(SigfoxDialog, ValuesAreCutByTheExtractorsAndComeBackAsKeyIdPac)
{
    const QByteArray answer = QByteArray::fromHex("5566778803");
    dialog->setParams(answer);
    // KEY first; the ID extractor gets the KEY, the PAC extractor the ID.
    const QStringList expected = {QStringLiteral("KEY(5566778803)"),
                                  QString::fromLatin1("ID(5566778803," + key16.toHex() + ")"),
                                  QString::fromLatin1("PAC(5566778803," + id4.toHex() + ")")};
    EXPECT_EQ(extractors.calls, expected);
    // Shown top to bottom as ID, PAC, KEY in upper-case digits.
    EXPECT_EQ(cell(D::rowId), "0A1B2C3D");
    EXPECT_EQ(cell(D::rowPac), "F0E1D2C3B4A59687");
    EXPECT_EQ(cell(D::rowKey), "00112233445566778899AABBCCDDEEFF");
    const QByteArray params = dialog->getParams();
    EXPECT_EQ(params.size(), 28);
    EXPECT_EQ(params, key16 + id4 + pac8);
}

TEST_F(SigfoxDialog, ResultsOfAnotherLengthAreShownAndHandedBackAsTheyAre)
{
    // One byte of ID, no PAC, a KEY longer than its row.
    extractors = {key16 + QByteArray(2, '\x77'), QByteArray(1, '\x55'), {}, {}};
    dialog->setParams(QByteArray("x"));
    EXPECT_EQ(cell(D::rowId), "55");
    EXPECT_EQ(cell(D::rowPac), "");
    EXPECT_EQ(cell(D::rowKey).size(), 36);
    EXPECT_EQ(dialog->getParams(), key16 + QByteArray(2, '\x77') + QByteArray(1, '\x55'));
    // Opening the short cell shows it as a wrong entry; closing keeps it.
    click(1, D::rowId);
    EXPECT_EQ(editor()->text(), "55");
    EXPECT_TRUE(editorIsRed());
    key(Qt::Key_Return);
    EXPECT_EQ(cell(D::rowId), "55");
}

TEST_F(SigfoxDialog, TheEditorStoresOnlyTheRowsExactLength)
{
    dialog->setParams(QByteArray("x"));
    const QString id = cell(D::rowId);
    // Seven digits, then Enter: the cell keeps its value.
    click(1, D::rowId);
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->text(), id);
    EXPECT_EQ(editor()->geometry().left(), dialog->Grid->CellRect(1, D::rowId).left());
    EXPECT_FALSE(editorIsRed());
    edit(D::rowId, "1234567", Qt::Key_Return);
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(cell(D::rowId), id);

    // Red with white text until the length is reached; only hexadecimal
    // digits enter, in upper case.
    click(1, D::rowId);
    erase();
    type("dEaDgxbe");
    EXPECT_EQ(editor()->text(), "DEADBE");
    EXPECT_TRUE(editorIsRed());
    EXPECT_EQ(editor()->palette().color(QPalette::Text), QColor(Qt::white));
    type("ef99");
    EXPECT_EQ(editor()->text(), "DEADBEEF") << "at most the row's digits";
    EXPECT_FALSE(editorIsRed());
    // Escape after a valid value: unchanged.
    key(Qt::Key_Escape);
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(cell(D::rowId), id);
    EXPECT_FALSE(editorIsRed()) << "the colours are restored";

    // Every closing key but Escape stores a valid value.
    const struct
    {
        int row;
        const char *text;
        int closingKey;
    } stored[] = {
        {D::rowId, "11223344", Qt::Key_Return},
        {D::rowId, "55667788", Qt::Key_Enter},
        {D::rowPac, "0123456789abcdef", Qt::Key_PageUp},
        {D::rowPac, "FEDCBA9876543210", Qt::Key_PageDown},
        {D::rowKey, "000102030405060708090A0B0C0D0E0F", Qt::Key_Up},
        {D::rowKey, "F0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF", Qt::Key_Down},
    };
    for (const auto &c : stored) {
        SCOPED_TRACE(c.text);
        edit(c.row, QString::fromLatin1(c.text), c.closingKey);
        EXPECT_FALSE(editor()->isVisible());
        EXPECT_EQ(cell(c.row), QString::fromLatin1(c.text).toUpper());
    }
    EXPECT_EQ(dialog->getParams(), QByteArray::fromHex("F0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF" "55667788"
                                                       "FEDCBA9876543210"));
}

TEST_F(SigfoxDialog, AnotherCellTakesTheEditorWithItsOwnLength)
{
    dialog->setParams(QByteArray("x"));
    click(1, D::rowId);
    type("0");
    // A short entry is dropped when another cell is selected...
    click(1, D::rowKey);
    EXPECT_EQ(cell(D::rowId), "0A1B2C3D");
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(dialog->ActiveCtrlCell, QPoint(1, D::rowKey));
    EXPECT_EQ(editor()->text(), cell(D::rowKey));
    EXPECT_EQ(editor()->MaxLength(), 32);
    // ...a complete one is stored, and the new cell's editor is the KEY's.
    key(Qt::Key_Escape);
    click(1, D::rowId);
    erase();
    type("CAFEF00D");
    click(1, D::rowPac);
    EXPECT_EQ(cell(D::rowId), "CAFEF00D");
    EXPECT_EQ(editor()->MaxLength(), 16);
    erase();
    type("00112233445566778899");
    EXPECT_EQ(editor()->text().size(), 16);
    key(Qt::Key_Return);
    EXPECT_EQ(cell(D::rowPac), "0011223344556677");
    EXPECT_EQ(cell(D::rowId), "CAFEF00D");
}

TEST_F(SigfoxDialog, TheButtonsCloseTheModalDialog)
{
    dialog->setParams(QByteArray("x"));
    // "Programmer" takes a complete entry still open along.
    QTimer::singleShot(0, dialog.get(), [this] {
        click(1, D::rowId);
        erase();
        type("99887766");
        dialog->progBtn->click();
    });
    EXPECT_EQ(dialog->ShowModal(), 6);
    EXPECT_EQ(dialog->getParams(), key16 + QByteArray::fromHex("99887766") + pac8);

    QTimer::singleShot(0, dialog.get(), [this] { dialog->cancelBtn->click(); });
    EXPECT_EQ(dialog->ShowModal(), 2);
}

TEST(SigfoxHexText, BytesAndDigits)
{
    EXPECT_EQ(bytesToHexText(QByteArray::fromHex("000aff7b")), "000AFF7B");
    EXPECT_EQ(bytesToHexText({}), "");
    const struct
    {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"ABC", QByteArray::fromHex("ab")}, // a trailing single digit is ignored
        {"A", {}},
        {"", {}},
        {"0a1B", QByteArray::fromHex("0a1b")},
        {"12ZZ34", QByteArray::fromHex("12")}, // no number: the conversion ends
        {QString(600, u'7'), QByteArray(255, '\x77')},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hexTextToBytes(c.text), c.bytes) << c.text.toStdString();
}
