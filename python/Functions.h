#pragma once
// The functions library the module answers with: the same functions, rules texts and built-in
// region data as the SQL functions and every other host, so that every answer equals idcard's.
#include "velmora/functions/EmbeddedData.h"
#include "velmora/functions/IdcardFunctions.h"

namespace velmora::python {

namespace functions = velmora::functions;

}  // namespace velmora::python
