// An include sideways: the engine may not see the result table.
#include "results/result_table.h"
