/*
 * Checks the application's message boxes by calling the show functions with a MessageBoxAnswerer
 * in place, whose callback receives the box, reads or drives it, and returns the value that the
 * show call then gives back. The box is gone once that call returns, so callbacks copy what they
 * need into locals and the expectations follow afterwards. Text that starts with the <JOVHTML>
 * marker goes to THTMLmessageForm, other text to the plain box, and several tests send the same
 * message both ways. Two tests leave the answerer aside: one creates a markup box directly, the
 * other lets a real modal loop run and answers from a timer.
 */
#include "formTestUtils.h"
#include "support/messageBoxes.h"

#include "controls/MD_Label.h"
#include "pages/base/messageForm.h"
#include "texts/applicationTexts.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using jovtest::MessageBoxAnswerer;
using jovtest::pressKey;

int screenWidth()
{
    return QGuiApplication::primaryScreen()->geometry().width();
}

// What a box of one type shows: its buttons, default button and icon.
struct TypeCase
{
    int type;
    // The default that is asked for, which the box can only follow if it has that button: the
    // mtError row asks for No, shows OK alone and so expects OkBtn.
    int defaultBtn;
    const char *title;
    std::vector<const char *> buttons; // visible, in row order
    const char *defaultButton;
    const char *icon;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TypeCase; without it a failing case would be printed as raw bytes.
void PrintTo(const TypeCase &c, std::ostream *os)
{
    *os << c.title << " default " << c.defaultBtn;
}

QStringList visibleButtons(TmessageForm &box)
{
    // Sorting by x makes the result the order on screen, so a swapped Yes and No fails the
    // comparison even though both are visible.
    QList<QPushButton *> buttons = {box.OkBtn, box.yesBtn, box.noBtn, box.customBtn};
    std::sort(buttons.begin(), buttons.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    QStringList names;
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false for
    // every button of a box that has not been shown yet.
    for (QPushButton *button : buttons)
        if (!button->isHidden())
            names.append(button->objectName());
    return names;
}

QString visibleIcon(TmessageForm &box)
{
    // The names are joined, so two icons left on together give for example "Image1Image4", which
    // matches no expected name, and no icon gives an empty string.
    QString name;
    for (QLabel *icon : {box.Image1, box.Image2, box.Image3, box.Image4, box.Image5})
        if (!icon->isHidden())
            name += icon->objectName();
    return name;
}

class MessageBoxTypes : public ::testing::TestWithParam<std::tuple<TypeCase, bool>>
{
};

TEST_P(MessageBoxTypes, ShowTheirButtonsDefaultAndIcon)
{
    const auto &[c, markup] = GetParam();
    QStringList buttons;
    QString defaultName, icon, caption;
    int enterResult = mrNone;
    // The callback runs inside showMessageForm, while the locals it captures by reference are
    // still alive. Return is pressed after the reads, since it ends the box with its default
    // button.
    MessageBoxAnswerer answerer([&](TmessageForm &box) {
        box.show();
        buttons = visibleButtons(box);
        defaultName = box.Default_Button->objectName();
        icon = visibleIcon(box);
        caption = box.CaptionPanel->Caption();
        pressKey(&box, Qt::Key_Return);
        enterResult = box.ModalResult();
        return enterResult;
    });
    const QString text = QStringLiteral("Voulez-vous continuer ?");
    const int result = showMessageForm(markup ? QStringLiteral("<JOVHTML>") + text : text, c.type, c.defaultBtn);

    QStringList expected;
    for (const char *name : c.buttons)
        expected.append(QString::fromLatin1(name));
    EXPECT_EQ(buttons, expected);
    EXPECT_EQ(defaultName, QString::fromLatin1(c.defaultButton));
    EXPECT_EQ(icon, QString::fromLatin1(c.icon));
    EXPECT_EQ(caption, QStringLiteral("  JOVpagers : ") + QString::fromUtf8(c.title));
    // The result is worked out from the button that really is the default, not from the one asked
    // for: the mtError row asks for No but must return mrOk.
    const int expectedResult = QString::fromLatin1(c.defaultButton) == "OkBtn"    ? mrOk
                               : QString::fromLatin1(c.defaultButton) == "yesBtn" ? mrYes
                                                                                  : mrNo;
    EXPECT_EQ(result, expectedResult);
    EXPECT_EQ(answerer.last().markupBox, markup);
    // The global pointer to the current box must be empty again, otherwise a later caller would
    // find a box that has already been answered.
    EXPECT_TRUE(messageForm.isNull());
}

// Six type rows times plain and markup give twelve tests. Confirmation appears twice because it is
// the type with two buttons, where the requested default changes the outcome.
INSTANTIATE_TEST_SUITE_P(
    PlainAndMarkup, MessageBoxTypes,
    ::testing::Combine(
        ::testing::Values(TypeCase{mtWarning, TMDbtn_OkBtnOrYesBtn, "avertissement", {"OkBtn"}, "OkBtn", "Image1"},
                          TypeCase{mtError, TMDbtn_NoBtn, "erreur", {"OkBtn"}, "OkBtn", "Image2"},
                          TypeCase{mtInformation, TMDbtn_OkBtnOrYesBtn, "information", {"OkBtn"}, "OkBtn", "Image3"},
                          TypeCase{mtConfirmation, TMDbtn_OkBtnOrYesBtn, "confirmation", {"yesBtn", "noBtn"},
                                   "yesBtn", "Image4"},
                          TypeCase{mtConfirmation, TMDbtn_NoBtn, "confirmation", {"yesBtn", "noBtn"}, "noBtn",
                                   "Image4"},
                          TypeCase{mtCustom, TMDbtn_OkBtnOrYesBtn, "message", {"OkBtn"}, "OkBtn", "Image5"}),
        ::testing::Bool()));

TEST(MessageBox, ButtonsAreCaptionedFromTheApplicationTexts)
{
    MessageBoxAnswerer answerer([](TmessageForm &box) {
        EXPECT_EQ(box.OkBtn->text(), getOkText());
        EXPECT_EQ(box.yesBtn->text(), QStringLiteral("Oui"));
        EXPECT_EQ(box.noBtn->text(), QStringLiteral("Non"));
        return mrOk;
    });
    showMessageForm(QStringLiteral("texte"), mtInformation);
    // The expectations above sit in the callback and would pass unnoticed if it were not called,
    // so the count proves that it ran once.
    EXPECT_EQ(answerer.count(), 1);
}

TEST(MessageBox, EscapePressesNoElseTheCustomButtonElseOk)
{
    {
        MessageBoxAnswerer answerer([](TmessageForm &box) {
            box.show();
            pressKey(&box, Qt::Key_Escape);
            return box.ModalResult();
        });
        EXPECT_EQ(showMessageForm(QStringLiteral("Question ?"), mtConfirmation), mrNo);
        EXPECT_EQ(showMessageForm(QStringLiteral("<JOVHTML>Question ?"), mtConfirmation), mrNo);
        // A box whose only way out is OK closes with Escape as OK closes it.
        EXPECT_EQ(showMessageForm(QStringLiteral("Info"), mtInformation), mrOk);
    }
    std::unique_ptr<THTMLmessageForm> box(
        TmodelForm::create<THTMLmessageForm>(nullptr, true, QStringLiteral("Mise à jour disponible")));
    // Giving the custom button a caption is what sets this box apart from the mtInformation rows
    // above, which show OK alone; here both buttons are there.
    box->customBtn->setText(QStringLiteral("Informations"));
    box->setMsgDlgType(mtInformation);
    box->show();
    EXPECT_FALSE(box->customBtn->isHidden());
    EXPECT_GT(box->customBtn->x(), box->OkBtn->x());
    pressKey(box.get(), Qt::Key_Escape);
    // OK is visible too, so mrCustom shows that Escape prefers the custom button to OK.
    EXPECT_EQ(box->ModalResult(), mrCustom);
}

TEST(MessageBox, EnterPressesTheFocusedButton)
{
    MessageBoxAnswerer answerer([](TmessageForm &box) {
        box.show();
        // The requested default is Yes, so Enter would give mrYes if it followed the default
        // instead of the focus.
        box.noBtn->setFocus();
        pressKey(&box, Qt::Key_Return);
        return box.ModalResult();
    });
    EXPECT_EQ(showConfirmationForm(QStringLiteral("Continuer ?"), TMDbtn_OkBtnOrYesBtn), mrNo);
}

TEST(MessageBox, MarkerOnlyAtTheStartRoutesToTheMarkupBox)
{
    QString plainText, markupCaption;
    MessageBoxAnswerer answerer([&](TmessageForm &box) {
        if (auto *html = dynamic_cast<THTMLmessageForm *>(&box))
            markupCaption = html->MDLabel->Caption();
        else
            plainText = box.messageLabel->text();
        return mrOk;
    });
    showMessageForm(QStringLiteral("<JOVHTML><B>Gras</B>"), mtInformation);
    EXPECT_TRUE(answerer.last().markupBox);
    EXPECT_EQ(markupCaption, QStringLiteral("<B>Gras</B>"));

    // One leading space is enough to make the marker ordinary text: the plain box shows it
    // unchanged, space included.
    showMessageForm(QStringLiteral(" <JOVHTML>texte"), mtInformation);
    EXPECT_FALSE(answerer.last().markupBox);
    EXPECT_EQ(plainText, QStringLiteral(" <JOVHTML>texte"));

    // The placeholder differs from the empty caption expected below, so the check cannot pass on a
    // value left from before the call.
    markupCaption = QStringLiteral("?");
    showMessageForm(QStringLiteral("<JOVHTML>"), mtInformation);
    EXPECT_TRUE(answerer.last().markupBox);
    EXPECT_EQ(markupCaption, QString());
}

TEST(MessageBox, MarkupBoxTurnsCarriageReturnsIntoBreaks)
{
    QString caption;
    int lines = 0;
    MessageBoxAnswerer answerer([&](TmessageForm &box) {
        // The cast to a reference throws if the box is not the markup one; caption then stays
        // empty and the test cannot pass.
        auto &html = dynamic_cast<THTMLmessageForm &>(box);
        caption = html.MDLabel->Caption();
        lines = html.MDLabel->LinesCount();
        return mrOk;
    });
    showHTMLmessageForm(QStringLiteral("ligne 1\rligne 2"), mtInformation);
    EXPECT_EQ(caption, QStringLiteral("ligne 1<br>ligne 2"));
    EXPECT_EQ(lines, 2);
}

// A carriage return breaks the plain box's line as a line feed does; a
// carriage return before a line feed is one break.
TEST(MessageBox, PlainBoxBreaksItsLinesAtCarriageReturns)
{
    struct Case {
        const char *text;
        QStringList lines;
    };
    // The pair \r\n counts as one break and gives two lines, while \r\r counts as two and leaves
    // an empty line in the middle, three in all.
    const std::vector<Case> cases = {
        {"Options modifiées.\rVoulez-vous les sauvegarder ?", {"Options modifiées.", "Voulez-vous les sauvegarder ?"}},
        {"ligne 1\r\nligne 2", {"ligne 1", "ligne 2"}},
        {"ligne 1\nligne 2", {"ligne 1", "ligne 2"}},
        {"ligne 1\r\rligne 3", {"ligne 1", "", "ligne 3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString shown;
        int height = 0, spacing = 0;
        MessageBoxAnswerer answerer([&](TmessageForm &box) {
            shown = box.messageLabel->text();
            height = box.messageLabel->height();
            // The spacing comes from the label's own font, so the height limits below hold
            // whichever font the machine supplies.
            spacing = QFontMetrics(box.messageLabel->font()).lineSpacing();
            return mrOk;
        });
        showMessageForm(QString::fromUtf8(c.text), mtInformation);
        EXPECT_EQ(shown.split(QLatin1Char('\n')), c.lines);
        // The window accepts the expected number of lines and no other. With a spacing of 14,
        // three lines must be higher than 35 and lower than 56, so two lines (28) or four (56)
        // fail.
        EXPECT_GT(height, int(c.lines.size()) * spacing - spacing / 2);
        EXPECT_LT(height, (int(c.lines.size()) + 1) * spacing);
    }
}

TEST(MessageBox, ConfirmationFormShowsTheWarningIcon)
{
    QString icon;
    MessageBoxAnswerer answerer([&](TmessageForm &box) {
        // The icon is read before show(), so it must already be chosen when the callback receives
        // the box. The type stays mtConfirmation, which otherwise shows Image4.
        icon = visibleIcon(box);
        EXPECT_TRUE(box.warningConfirmation);
        EXPECT_EQ(box.msgDlgType(), mtConfirmation);
        box.show();
        pressKey(&box, Qt::Key_Enter);
        return box.ModalResult();
    });
    EXPECT_EQ(showConfirmationForm(QStringLiteral("Écraser ?"), TMDbtn_NoBtn), mrNo);
    EXPECT_EQ(icon, QStringLiteral("Image1"));
    EXPECT_EQ(showConfirmationForm(QStringLiteral("<JOVHTML>Écraser ?"), TMDbtn_NoBtn), mrNo);
    EXPECT_TRUE(answerer.last().markupBox);
    EXPECT_EQ(icon, QStringLiteral("Image1"));
}

TEST(MessageBox, SubjectIsNeverShown)
{
    const QString subject = QStringLiteral("FTDI driver");
    MessageBoxAnswerer answerer([&](TmessageForm &box) {
        EXPECT_FALSE(box.Caption().contains(subject));
        for (QLabel *label : box.findChildren<QLabel *>())
            EXPECT_FALSE(label->text().contains(subject));
        for (TMDLabel *label : box.findChildren<TMDLabel *>())
            EXPECT_FALSE(label->Caption().contains(subject));
        return mrOk;
    });
    showMessageForm(QStringLiteral("Erreur de pilote"), mtError, TMDbtn_OkBtnOrYesBtn, subject);
    showMessageForm(QStringLiteral("<JOVHTML>Erreur de pilote"), mtError, TMDbtn_OkBtnOrYesBtn, subject);
    // Stops here unless both boxes reached the callback, as the checks inside it would otherwise
    // prove nothing. The next line shows that the subject did arrive with the request and was
    // merely not displayed.
    ASSERT_EQ(answerer.count(), 2);
    EXPECT_EQ(answerer.last().request.subject, subject);
}

TEST(MessageBox, LongLineWrapsAtHalfTheScreenInThePlainBoxOnly)
{
    // 800 characters without a line break, so any second line comes from wrapping.
    const QString longLine = QStringLiteral("mot ").repeated(200);
    int plainWidth = 0, plainHeight = 0, markupLines = 0;
    MessageBoxAnswerer answerer([&](TmessageForm &box) {
        if (auto *html = dynamic_cast<THTMLmessageForm *>(&box)) {
            markupLines = html->MDLabel->LinesCount();
        } else {
            plainWidth = box.messageLabel->width();
            plainHeight = box.messageLabel->height();
        }
        // Everything fits in the box.
        EXPECT_LE(box.OkBtn->geometry().bottom(), box.height());
        return mrOk;
    });
    showMessageForm(longLine, mtInformation);
    EXPECT_LE(plainWidth, screenWidth() / 2);
    EXPECT_GT(plainHeight, 3 * QFontMetrics(QFont(QStringLiteral("Verdana"))).height());
    showMessageForm(QStringLiteral("<JOVHTML>") + longLine, mtInformation);
    EXPECT_EQ(markupLines, 1);
}

TEST(MessageBox, ShortQuestionIsCentredRightOfTheIcon)
{
    MessageBoxAnswerer answerer([](TmessageForm &box) {
        const QLabel *icon = box.Image4;
        const QLabel *label = box.messageLabel;
        const int spaceLeft = icon->x() + icon->width();
        const int spaceRight = box.width() - box.rightBorder->width();
        const int leftGap = label->x() - spaceLeft;
        const int rightGap = spaceRight - (label->x() + label->width());
        EXPECT_GT(leftGap, 0);
        // Both gaps are measured in the space between the icon's right edge and the right border.
        // They may differ by the icon's own left offset plus 4: with the icon at x = 10, gaps of
        // 50 and 60 pass, 50 and 70 do not.
        EXPECT_NEAR(leftGap, rightGap, box.Image4->x() + 4); // within a margin of centre
        EXPECT_GT(label->x(), icon->x() + icon->width());
        return mrYes;
    });
    EXPECT_EQ(showMessageForm(QStringLiteral("OK ?"), mtConfirmation), mrYes);
}

TEST(MessageBox, FailureWhileShowingGivesCancelAndFreesTheBox)
{
    QPointer<TmessageForm> seen;
    // The return type is written out because a body that only throws would be deduced as void,
    // which does not fit a callback returning int.
    MessageBoxAnswerer answerer([&](TmessageForm &box) -> int {
        seen = &box;
        throw std::runtime_error("display lost");
    });
    EXPECT_EQ(showMessageForm(QStringLiteral("texte"), mtError), mrCancel);
    // A QPointer clears itself when its object is destroyed, so this proves that the box was
    // deleted and not just hidden.
    EXPECT_TRUE(seen.isNull());
    EXPECT_TRUE(messageForm.isNull());
}

TEST(MessageBox, ModalBoxForTheUser)
{
    // Without a hook the box is shown modally: pressing OK ends it.
    QTimer::singleShot(0, [] {
        ASSERT_FALSE(messageForm.isNull());
        EXPECT_TRUE(messageForm->isVisible());
        messageForm->OkBtn->click();
    });
    EXPECT_EQ(showMessageForm(QStringLiteral("Lecture terminée."), mtInformation), mrOk);

    // The timer is set before the call because showMessageForm blocks; it fires once the box's
    // event loop runs. Closing the window gives mrCancel, unlike Escape, which answers mrNo to the
    // same kind of question.
    QTimer::singleShot(0, [] { messageForm->close(); });
    EXPECT_EQ(showMessageForm(QStringLiteral("Continuer ?"), mtConfirmation), mrCancel);
    EXPECT_TRUE(messageForm.isNull());
}

TEST(MessageBox, AverageCharSizeOfTheFiftyTwoLetters)
{
    QFont font(QStringLiteral("Verdana"));
    // A size in pixels keeps the measure independent of the screen's resolution.
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    const QSize size = measureAverageCharSize(font);
    // The division drops the fraction: a total advance of 400 gives 7, not 7.69. The height is the
    // font's full height, not an average over the letters.
    EXPECT_EQ(size.width(),
              metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52);
    EXPECT_EQ(size.height(), metrics.height());
}

} // namespace
