#include "bosses/Boss.h"

// Boss adds only its virtual Begin; each boss defines it.
