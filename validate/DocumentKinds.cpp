/*
 * Finds a document kind by exact, case-sensitive name, returning a pointer into the constant
 * table.
 */
#include "velmora/validate/DocumentKinds.h"

namespace velmora {

const DocumentKind* DocumentKindNamed(std::string_view name)
{
    for (const DocumentKind& kind : DocumentKinds)
        if (name == kind.name)
            return &kind;
    return nullptr;
}

}  // namespace velmora
