/*
 * Forward declarations let headers name UI types by pointer or reference without their
 * definitions.
 */
#pragma once

namespace engine {

class Button;
class Image;
struct PointerEvent;
class Text;
class UIRect;
class UISystem;

}  // namespace engine
