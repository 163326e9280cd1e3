#pragma once
// State of an item (menu item, list item) while its owner draws it.
enum TOwnerDrawStateFlag : int {
    odSelected = 0x1,
    odGrayed = 0x2,
    odDisabled = 0x4,
    odChecked = 0x8,
    odFocus = 0x10,
    odDefault = 0x20,
    odHotLight = 0x40,
    odInactive = 0x80,
};
using TOwnerDrawState = int;
