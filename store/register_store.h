#pragma once
// The rod store, the tackle shop, the gameplay rod holder and the horse dressing types.
void RegisterStoreTypes();
