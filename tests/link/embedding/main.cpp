// A headless program on the pager link alone.
#include "link/RXFctMachine.h"

int main()
{
    TRXFctMachine machine;
    return machine.etat() == ERepos ? 0 : 1;
}
