#include "ai/register_animals.h"

void RegisterAnimalTypes() {}
