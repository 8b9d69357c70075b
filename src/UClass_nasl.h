// SPDX-License-Identifier: MIT
#ifndef UCLASS_NASL_H
#define UCLASS_NASL_H

#include "UClass.h"

class TMnoj_nasl : public TMnoj
{
public:
    // Inline for the same reason as Union.
    TElementSet Intersection(TElementSet A, TElementSet B) const { return A * B; }
};

#endif // UCLASS_NASL_H
