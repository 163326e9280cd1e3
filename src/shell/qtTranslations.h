#pragma once
// The toolkit's own texts (file and print dialogs, standard buttons) in the
// interface language, from the translations installed with the toolkit.
#include <QString>

// Installs the toolkit's translations for an interface language code ("FR",
// "EN", "DE", "DE.CH", "NL", "NL.BE"), in place of those installed before;
// English, or a language whose translations are not installed, leaves the
// toolkit's own English texts. Returns whether a translation was installed.
bool useQtTranslations(const QString &languageCode);
