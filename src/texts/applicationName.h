#pragma once
// The program's name as captions and messages show it. "JOVpagers" until the
// shell replaces it (distributor branding).
#include <QString>

extern QString applicationName;
