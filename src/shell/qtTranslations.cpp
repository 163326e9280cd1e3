/*
 * Keeps at most one toolkit translator installed, remembered between calls so that the next
 * language change can take it out first.
 */
#include "qtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

QPointer<QTranslator> &installedTranslator()
{
    // The application object owns the translator; QPointer turns null if it is deleted there, so
    // no dangling pointer is removed later.
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

bool useQtTranslations(const QString &languageCode)
{
    // Removal precedes the early returns below, which therefore leave the toolkit's English texts.
    if (QTranslator *previous = installedTranslator()) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    // "DE.CH" and "NL.BE" speak the toolkit's German and Dutch.
    const QString language = languageCode.section(u'.', 0, 0).toLower();
    if (language.isEmpty() || language == QLatin1String("en"))
        return false;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installedTranslator() = translator;
    return true;
}
