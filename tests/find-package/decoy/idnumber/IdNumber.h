#pragma once
// A consumer's own idnumber/IdNumber.h, first on its include path. The installed headers include
// theirs as "velmora/idnumber/IdNumber.h", so this one is never reached.
#error "an installed Velmora header reached the consumer's own idnumber/IdNumber.h"
