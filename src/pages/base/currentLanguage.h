#pragma once
// The language file of the main window's current language, which pages load
// when they are created. The shell installs the provider; until then there
// is no file and pages keep their built-in French texts.
#include <QString>
#include <functional>

QString currentLanguageFileName();
void setCurrentLanguageFileProvider(std::function<QString()> provider);
