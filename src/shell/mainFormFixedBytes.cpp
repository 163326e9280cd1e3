// The main window's side of the model-specific fixed bytes: the rules run
// on the current image with the program's options, and the warnings go to
// the user when asked for.
#include "mainForm.h"

#include "fixedVorloBytes.h"

#include "device/vorlo.h"
#include "link/vorlo.h"
#include "pages/base/messageForm.h"

#include <QAction>

void TmainForm::setFixedVorloBytes(bool displayOptionsCompatibility, bool imageGoesOut)
{
    if (!Vorlo)
        return;
    TVorloE2P &image = *Vorlo->EEPROM();
    const TSoftMode model = image.softMode();
    TfixedBytesSetup setup = TfixedBytesSetup::current(model);
    setup.modelName = FDataModule.vorloName(int(model));
    const auto caption = [this](const char *name) {
        QAction *command = FDataModule.action(QLatin1String(name));
        return command ? command->text().remove(u'&') : QString();
    };
    setup.fastGroupCallCaption = caption("fastGroupCallHandlerAction");
    setup.textFiltersCaption = caption("textFiltersHandlerAction");
    setup.profilesCaption = caption("profilesHandlerAction");
    setup.serialTransCaption = caption("serialTransHandlerAction");
    setup.geofencingCaption = caption("geofencingAction");
    setup.gpsPageName = sheetsNames.value(14);
    setup.keepUnusedRecordData = imageGoesOut;
    const TfixedBytesResult result = applyFixedVorloBytes(image, setup, displayOptionsCompatibility);
    if (!displayOptionsCompatibility)
        return;
    if (result.frenchFiremenConflict)
        showMessageForm(frenchFiremenWarning(), mtWarning);
    if (!result.disabled.isEmpty())
        showMessageForm(disabledSettingsWarning(result.disabled), mtWarning);
}
