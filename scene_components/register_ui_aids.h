#pragma once
// The interface animation aids: fades, movers, typers, pops and the multiplier pointer.
void RegisterUiAidTypes();
