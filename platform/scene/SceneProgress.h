// Advancing the animated nodes of a scene by one frame's time.
#pragma once

namespace scene {

class Node;

// Calls DoProgress(deltaSeconds) on every actor in root's subtree, root included, hidden ones too
// (hiding stops the drawing, not the clock).
void ProgressScene(Node& root, double deltaSeconds);

}  // namespace scene
