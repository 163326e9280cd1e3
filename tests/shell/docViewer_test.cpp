// The documentation panel: the manual of the model and language, opened at
// the page's chapter through the manual's named destinations.
#include "shell/docViewer.h"

#include "controls/JOVSpeedButton.h"
#include "services/pluginFiles.h"
#include "services/programModules.h"
#include "support/pdfOfObjects.h"
#include "support/loadDeath.h"
#include "support/tempenv.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A three-page PDF whose name tree names page 3 "12_Identities" and page 1
// "Annexe".
QByteArray threePagePdf()
{
    const QList<QByteArray> objects = {
        "<</Type/Catalog/Pages 2 0 R/Names 6 0 R>>",
        "<</Type/Pages/Kids[3 0 R 4 0 R 5 0 R]/Count 3>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>",
        "<</Dests 7 0 R>>",
        "<</Names[(12_Identities)[5 0 R /XYZ 0 200 0](Annexe)[3 0 R /Fit]]>>",
    };
    return jovtest::pdfOfObjects(objects);
}

void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Model 24's French manual, its chapter 0 at the named destination "12_".
void writeModel24Manual(const QTemporaryDir &docs)
{
    writeFile(docs.filePath(QStringLiteral("notice_24.ini")), "[FR]\n0=12_\n");
    writeFile(docs.filePath(QStringLiteral("NOTICE_24_FR.pdf")), threePagePdf());
}

} // namespace

TEST(DocViewer, OpensThePageChapterOfTheResolvedManual)
{
    jovtest::TempEnv env;
    QTemporaryDir docs;
    writeFile(docs.filePath(QStringLiteral("notice_24.ini")),
              "[FR]\n0=12_\n1=\n[DE.CH]\nequal=DE\n[DE]\n0=12_\n");
    writeFile(docs.filePath(QStringLiteral("NOTICE_24_DE.pdf")), threePagePdf());
    QWidget window;
    TJOVSpeedButton button(&window);
    TdocViewer viewer(&window, &button);
    viewer.folder = docs.path();

    viewer.loadDocumentation(false, 24, 0, {0, 1}); // no French manual
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.toolTip(), getApplicationString(403)) << "a disabled button says why";
    EXPECT_TRUE(viewer.loadedDocPdf.isEmpty());

    viewer.loadDocumentation(false, 24, 3, {-1, 0, 1}); // Swiss German: the German manual
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.toolTip(), getApplicationString(401));
    EXPECT_EQ(viewer.loadedDocPdf, docs.filePath(QStringLiteral("NOTICE_24_DE.pdf")));
    EXPECT_EQ(viewer.docNamedDests[0], QStringLiteral("12_Identities"));
    viewer.setPdfNamedDest(0);
    EXPECT_EQ(viewer.shownPage(), 2);
    viewer.setPdfNamedDest(1);  // no chapter
    viewer.setPdfNamedDest(-1); // a page without documentation
    EXPECT_EQ(viewer.shownPage(), 2);

    viewer.documentationJOVSpeedButtonClick(1002, 0);
    EXPECT_TRUE(viewer.panelShown());
    EXPECT_EQ(viewer.panelWidth(), 250); // a quarter, halves to even
    EXPECT_EQ(button.toolTip(), getApplicationString(402));
    EXPECT_TRUE(button.isChecked());
    viewer.documentationJOVSpeedButtonClick(1002, 0);
    EXPECT_FALSE(viewer.panelShown());
    EXPECT_EQ(button.toolTip(), getApplicationString(401));
}

// Without the PDF module the button stays disabled; its hint asks for a
// reader, or, for a module refused for having crashed the program while
// loading, says so and names the module's file.
TEST(DocViewer, WithoutThePdfModuleTheButtonStaysDisabledAndSaysWhy)
{
    jovtest::TempEnv env;
    QTemporaryDir docs;
    writeModel24Manual(docs);
    const auto restore = qScopeGuard([] { jov::services::resetProgramModuleFolders(); });
    const QString built = jov::services::programModuleFolders().last() + QStringLiteral("/libjov_pdfview.so");
    QWidget window;
    TJOVSpeedButton button(&window);
    for (const bool crashed : {false, true}) {
        SCOPED_TRACE(crashed ? "crashed the program" : "missing");
        QTemporaryDir modules;
        const QString module = modules.filePath(QStringLiteral("libjov_pdfview.so"));
        QString expected = getApplicationString(404);
        if (crashed) {
            ASSERT_TRUE(QFile::copy(built, module));
            ASSERT_TRUE(jovtest::dieWhileLoading(module, jovtest::LoadDeath::crash));
            const QStringList told = takeLibraryCrashMessages();
            ASSERT_EQ(told.size(), 1);
            expected = getLinuxString(ltDocumentationUnavailable).arg(told[0]);
        }
        jov::services::setProgramModuleFolders({modules.path()});
        TdocViewer viewer(&window, &button);
        viewer.folder = docs.path();

        viewer.loadDocumentation(false, 24, 0, {0});
        EXPECT_FALSE(button.isEnabled());
        EXPECT_TRUE(viewer.loadedDocPdf.isEmpty());
        EXPECT_EQ(button.toolTip(), expected);
        EXPECT_EQ(button.toolTip().contains(module), crashed);
        viewer.setPdfNamedDest(0);
        EXPECT_EQ(viewer.shownPage(), -1);
        viewer.documentationJOVSpeedButtonClick(1000, 0);
        EXPECT_EQ(viewer.documentationAcroPDF, nullptr);
        viewer.documentationJOVSpeedButtonClick(1000, 0);
    }

    // The module back: the manual opens.
    jov::services::resetProgramModuleFolders();
    TdocViewer again(&window, &button);
    again.folder = docs.path();
    again.loadDocumentation(false, 24, 0, {0});
    EXPECT_TRUE(button.isEnabled());
    again.setPdfNamedDest(0);
    EXPECT_EQ(again.shownPage(), 2);
}
