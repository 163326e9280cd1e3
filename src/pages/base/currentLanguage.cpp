/*
 * Keeps one replaceable callback in a function-local static, built at first use, and asks it
 * afresh at each call.
 */
#include "pages/base/currentLanguage.h"

namespace {
std::function<QString()> &provider()
{
    static std::function<QString()> current;
    return current;
}
} // namespace

QString currentLanguageFileName()
{
    return provider() ? provider()() : QString();
}

void setCurrentLanguageFileProvider(std::function<QString()> newProvider)
{
    provider() = std::move(newProvider);
}
