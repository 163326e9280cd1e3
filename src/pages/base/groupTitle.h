#pragma once
// The title of a page that stands under a group of the page tree: the
// group's name, " : ", then the page's own title (the title alone while the
// group has no name).
#include "pages/base/pageHost.h"

#include <QString>

inline QString titleUnderGroup(const TPageHost &host, int groupSlot, const QString &text)
{
    const QString group = host.pageName(groupSlot);
    return group.isEmpty() ? text : group + QStringLiteral(" : ") + text;
}
