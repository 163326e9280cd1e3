// The ATMega image keeps the base layout: nothing to override.
#include "device/vorloATMega.h"
