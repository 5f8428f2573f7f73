#pragma once
// A consumer's own region/RegionIndex.h, first on its include path. The installed headers include
// theirs as "velmora/region/RegionIndex.h", so this one is never reached.
#error "an installed Velmora header reached the consumer's own region/RegionIndex.h"
