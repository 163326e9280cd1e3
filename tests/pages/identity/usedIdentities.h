#pragma once
// Identities with addresses 1000 + n, the first `used` valid.
#include "device/identite.h"
#include "device/vorlo.h"

#include <memory>

namespace jovtest {

inline void setUsedIdentities(TVorloE2P &e, int used)
{
    for (int n = 0; n < e.nbreIdentites(); ++n) {
        std::unique_ptr<TIdentite> ident = e.getIdentite(n);
        ident->identity = quint32(1000 + n);
        ident->valide = n < used;
        e.setIdentite(n, *ident);
    }
    e.setUsedIdents(quint8(used));
}

} // namespace jovtest
