// The string table.
#include "velmora/app/Resource.h"

namespace velmora {

const char* LoadResourceString(int id)
{
    switch (id) {
    case IDS_ABOUTBOX: return "关于 Velmora(&A)...";
    }
    return "";
}

}  // namespace velmora
