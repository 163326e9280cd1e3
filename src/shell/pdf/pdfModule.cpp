// The PDF module: the documentation viewer's manual through QtPdf (the view)
// and poppler (the named destinations). It is a shared object of its own,
// loaded when a manual is first opened, so that the program starts without
// these libraries and the many they bring.
#include "shell/pdfModule.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPointer>

#include <poppler-link.h>
#include <poppler-qt6.h>

#include <memory>

namespace {

class TqtPdfModule : public TpdfModule
{
public:
    ~TqtPdfModule() override
    {
        if (FView)
            FView->setDocument(nullptr);
    }

    bool load(const QString &fileName) override
    {
        close();
        if (FDocument.load(fileName) != QPdfDocument::Error::None)
            return false;
        FPoppler = Poppler::Document::load(fileName);
        return true;
    }

    void close() override
    {
        FDocument.close();
        FPoppler.reset();
    }

    int pageCount() const override { return FDocument.pageCount(); }

    int destinationPage(const QString &name) const override
    {
        if (!FPoppler)
            return 0;
        const std::unique_ptr<Poppler::LinkDestination> destination = FPoppler->linkDestination(name);
        return destination ? destination->pageNumber() : 0;
    }

    QWidget *createView(QWidget *parent) override
    {
        if (!FView) {
            FView = new QPdfView(parent);
            FView->setPageMode(QPdfView::PageMode::MultiPage); // one column
            FView->setDocument(&FDocument);
        }
        return FView;
    }

    void jump(int page) override
    {
        if (FView)
            FView->pageNavigator()->jump(page, QPointF(), 0);
    }

private:
    QPdfDocument FDocument;
    std::unique_ptr<Poppler::Document> FPoppler;
    QPointer<QPdfView> FView;
};

} // namespace

extern "C" Q_DECL_EXPORT TpdfModule *jovCreatePdfModule()
{
    return new TqtPdfModule;
}
