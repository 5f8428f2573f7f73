#pragma once
// Qt's messages on standard error, less the ones that are no news to the user.

namespace velmora {

// Drops Qt's note that XDG_RUNTIME_DIR is not set (so on every start outside a login
// session, as in a container or over su) and passes every other message on. Call before
// the application object is made.
void InstallQuietMessageFilter();

}  // namespace velmora
