#pragma once
// The functions library the module answers with: the same functions, rules texts and built-in
// region data as the SQL functions, so that every answer equals idcard's.
#include "velmora/sql/EmbeddedData.h"
#include "velmora/sql/IdcardFunctions.h"

namespace velmora::python {

namespace functions = velmora::sql;

}  // namespace velmora::python
