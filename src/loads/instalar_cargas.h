// The loads subsystem's installer: its menu commands, the editors the
// command resets unload, its tool pairs, the plan's rubber band of the zone
// editor, and its dialogs in the pick hand-over.
#pragma once

namespace loads {

void InstalarCargas();

}  // namespace loads
