/*
 * Defines the shared switches, all false at first; the production flag is read afresh on each
 * call.
 */
#include "switches.h"

std::array<bool, 21> descriptorPluginFlags {};
std::array<bool, 11> globalOptions {};
bool serialLogSwitch = false;
bool expertMode = false;
bool testMode = false;
bool productionPluginFlag = false;

bool JOVprodPluginOk()
{
    return productionPluginFlag;
}
