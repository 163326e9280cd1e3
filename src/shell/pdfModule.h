#pragma once
// What the documentation viewer asks of the PDF module (libjov_pdfview.so:
// QtPdf shows the manual, poppler reads its named destinations), which is
// loaded when a manual is first opened (services/programModules.h).
#include <QString>

class QWidget;

class TpdfModule
{
public:
    virtual ~TpdfModule() = default;
    // Opens a manual for the view and for its destinations; false when the
    // file cannot be read (nothing stays open then).
    virtual bool load(const QString &fileName) = 0;
    virtual void close() = 0;
    virtual int pageCount() const = 0;
    // The 1-based page of a named destination of the manual; 0 for none.
    virtual int destinationPage(const QString &name) const = 0;
    // The view of the manual (one column of pages), made once, in parent.
    virtual QWidget *createView(QWidget *parent) = 0;
    // Scrolls the view to a 0-based page.
    virtual void jump(int page) = 0;
};

// The module's function: a new module object, owned by the caller.
using TpdfModuleCreate = TpdfModule *(*)();
inline constexpr const char *pdfModuleName = "jov_pdfview";
inline constexpr const char *pdfModuleCreateSymbol = "jovCreatePdfModule";
