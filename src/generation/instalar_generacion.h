// The regular building's installer: its commands (the new-building wizard,
// the floor groups, the joist-zone tool), the plan's clicks it takes, the
// slabs the plan draws, and the bar activation and property copy that the
// views and the bar editor call.
#pragma once

namespace generation {

void InstalarGeneracion();

}  // namespace generation
