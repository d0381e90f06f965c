/*
 * Declares the physics types for headers needing only pointers or references.
 */
#pragma once

namespace engine {

class Collider2D;
class CircleCollider2D;
class BoxCollider2D;
class PhysicsWorld;
struct Shape2D;

}  // namespace engine
