#ifndef UCLASS_NASL_H
#define UCLASS_NASL_H

#include "UClass.h"

class TMnoj_nasl : public TMnoj
{
public:
    TElementSet Intersection(TElementSet A, TElementSet B) const;
};

#endif // UCLASS_NASL_H
