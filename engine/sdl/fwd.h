/*
 * Lets headers refer to these types without including their definitions.
 */
#pragma once

namespace engine {

class AdOverlay;
struct PlatformEvent;
class SceneDrawer;
class SdlEventPump;
class SdlWindow;
class TextCache;
class TextureCache;

}  // namespace engine
