// A window toolkit in the form logic, which both windows share.
#include <QString>
// Allowed: the standard library, and a lower layer.
#include <queue>
#include "export/exporters.h"
