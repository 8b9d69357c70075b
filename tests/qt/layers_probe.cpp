// SPDX-License-Identifier: MIT
// A file of the window unit's layer, built by the layers tests with the window unit's
// usage requirements alone: as it stands it compiles; with a toolkit's header or a
// port's it must not.
#include "Unit4.h"

#if defined(SETCLASS_PROBE_TOOLKIT)
#include <QWidget>
#elif defined(SETCLASS_PROBE_PORT)
#include "NativeForm.h"
#endif
