#pragma once
// A consumer's own idnumber/NumberFields.h, first on its include path. The installed headers include
// theirs as "velmora/idnumber/NumberFields.h", so this one is never reached.
#error "an installed Velmora header reached the consumer's own idnumber/NumberFields.h"
