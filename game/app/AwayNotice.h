// The word "Paused" over a game held while the player is away (another window took the focus, or
// the window was minimised), so a held game never looks frozen.
#pragma once

namespace engine {
class Scene;
}

// Shows the notice over the scene, or takes it away.
void showAwayNotice(engine::Scene& scene, bool shown);
