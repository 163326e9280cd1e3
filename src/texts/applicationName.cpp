/*
 * Defines the shared, writable program name with its initial value.
 */
#include "applicationName.h"

QString applicationName = QStringLiteral("JOVpagers");
