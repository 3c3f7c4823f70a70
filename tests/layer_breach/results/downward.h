// Allowed: a lower layer.
#include "platform/file_system.h"
#include "base/utf8.h"
