// An include upward: the operating-system layer may not see the engine.
#include "search/search_engine.h"
