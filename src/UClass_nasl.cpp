/*
 * Derives the intersection of two sets from the set type's product operator.
 */
#include "UClass_nasl.h"

TElementSet TMnoj_nasl::Intersection(TElementSet A, TElementSet B) const
{
    return A * B;
}
