// A notice over the running scene when the save stops taking writes (a full disk): shown once, at
// the top, for a few seconds, so the player knows before quitting that progress may be lost.
#pragma once

namespace engine {
class Scene;
}

void showSaveFailedNotice(engine::Scene& scene);
